#pragma once
// Brings a workspace without local changes to the stream's head: new and
// changed files are fetched together, many pieces in flight, checked
// against their SHA-1, kept in the content store and put in place
// read-only (CRevisionFetch); files deleted on the server leave the disk;
// the records and the root's sync changeset follow. An answer that names an
// unsafe path makes the update write nothing at all; a file or folder the
// disk cannot take (a name too long or not UTF-8, a folder or file of its
// name in the way, a folder that cannot be written or leads out) is left
// out with a row naming it, and the rest is written.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBFileRecord.h"
#include "VRWRevisionFetch.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VDB {
class TFileRecord;
}
namespace VRO {
class CReposView;
class CWorkspaceCalls;
}

namespace VRW {

class CWorkspace;
class CWSDatabase;

class CWorkspaceUpdater
{
public:
  CWorkspaceUpdater(CWorkspace& workspace, VRO::CReposView& view);

  // How files changed on disk without a check-out meet incoming changes:
  // mode 1 leaves them as they are, mode 2 merges the server's change into
  // them when no line was changed both ways. A file left as it is, or with
  // both ways' changes to the same lines, is named (by its stream path) in
  // the conflicts, and the workspace stays behind the head for it.
  void SetMode(int nMode, VCM::CArray<VCM::CString>* pConflicts)
  {
    m_nMode = nMode;
    m_pConflicts = pConflicts;
  }

  // Whether a file the workspace does not know yet, found on disk where the
  // stream has one, is kept (KeepExistingFile; the default) or written over:
  // a rebuild of the database knows what it put on the disk itself.
  void SetKeepUnknownFiles(bool bKeep) { m_bKeepUnknownFiles = bKeep; }

  // True when the workspace now holds the head, or all of it that does not
  // conflict with changes on disk.
  bool UpdateToLatest();
  // Fetches one revision's bytes into the content store (when missing)
  // and, when strTarget is not empty, writes them there read-only through
  // a temporary file of the same folder; false, with nothing written, when
  // the server refuses or the bytes do not match their SHA-1.
  // Of the workspace's stream, or of the stream given (a merge's source).
  bool FetchRevision(uint32_t nFileID, uint32_t nRevision, const std::string& strTarget, std::string& strSHA1,
                     uint32_t nStreamID = 0);

  // The files of the stream's state at a changeset (the answer of
  // CStreamCalls::ItemsAt, the changeset nTaken) that the choice names,
  // by their IDs or a folder's path ("" all), brought to that state, with
  // the folders they need (VRWWorkspaceUpdaterSync.cpp). A file the
  // changeset lacks leaves the disk; files being changed are left alone
  // (aHeld). The workspace's changeset follows a choice of the whole stream
  // and goes back to an older changeset, so that an update brings all
  // again. True when every chosen file not held holds its state.
  struct TSyncChoice
  {
    std::set<uint32_t> setFileIDs;
    std::set<std::string> setFolders;
  };
  bool SyncItems(const std::vector<WIRE::TFileItemRecord>& aItems, uint32_t nTaken, const TSyncChoice& choice,
                 std::vector<WIRE::TFileItemRecord>& aDone, std::vector<WIRE::TFileItemRecord>& aHeld);

  // Writes bytes of the content store to the target read-only, through a
  // temporary file of its folder.
  static bool WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget);

private:
  // Keeps the changesets the update's own revisions name (one request).
  void KeepChangesets();
  void KeepItem(const WIRE::TFileItemRecord& item, uint32_t nType);
  // Refuses the answer when one of its paths is unsafe or leads out.
  bool CheckAnswer(const std::vector<WIRE::TFileItemRecord>& aItems);
  void Refuse(const std::string& strPath);
  // An item the disk cannot take: left out with a warning row naming it
  // and why, the workspace kept behind the head so that the next update
  // tries it again; a folder's items follow it out.
  void Skip(const WIRE::TFileItemRecord& item, const VCM::CString& strWhy);
  // Skip of a file whose write failed, when this side shows why; false
  // (a failure of the update) when it does not.
  bool SkipUnwritable(const WIRE::TFileItemRecord& item, const std::string& strLocal);
  bool ApplyFolder(const WIRE::TFileItemRecord& item);
  // Whether the folder's real path lies inside the map's folder; a folder
  // found inside stays so for the update unless it removes folders.
  bool FolderInside(const std::string& strFolder, const std::string& strMapRoot);
  // Every folder of the path that exists is a real folder inside the map's
  // folder; the first one missing ends the check (what follows is made
  // later, each checked again).
  bool ExistingFoldersInside(const std::string& strMapRoot, const VCM::CArray<VCM::CString>& aItems, int nCount);
  // The files of an answer whose bytes must be downloaded, with the records
  // they will update.
  struct TPlan
  {
    std::vector<CRevisionFetch::TTarget> aTargets;
    std::vector<const WIRE::TFileItemRecord*> aItems;
    std::vector<VDB::TFileRecord> aFiles;
  };
  // Puts a file that needs its bytes in the plan, or writes it from the
  // store; false when its path is refused or the write failed.
  bool PlanFile(const WIRE::TFileItemRecord& item, TPlan& plan);
  // RecordGot of a file just written, with its time on disk as the write
  // left it.
  void RecordPlaced(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, time_t nTime,
                    const CFileStamp& stamp);
  bool ApplyDeletedFile(const WIRE::TFileItemRecord& item);
  // A new revision of a file changed on disk (VRWWorkspaceUpdaterLocal.cpp).
  bool ApplyOverLocalChange(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, const std::string& strLocal,
                            const VCM::CString& strSHA1);
  bool MergeIntoDisk(const WIRE::TFileItemRecord& item, const VDB::TFileRecord& file, const std::string& strLocal);
  // The disk's bytes met: taken as the revision (the records written), or
  // differing from it with the revision's bytes fetched into the store, or
  // the bytes could not be had.
  enum TDiskBytes
  {
    diskFailed,
    diskTaken,
    diskDiffers
  };
  TDiskBytes MeetDiskBytes(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, const std::string& strLocal,
                           const VCM::CString& strSHA1);
  // When the disk holds the revision's bytes already: the records only, and
  // the bytes for the store when it lacks them (bTaken). False when the
  // bytes could not be had.
  bool TakeDiskBytes(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, const std::string& strLocal,
                     const VCM::CString& strSHA1, bool& bTaken);
  // A file of the user's where the workspace knows none yet: equal bytes
  // are taken, other bytes are kept and the record takes the server's
  // revision, so that the file lists as changed without a check-out.
  bool KeepExistingFile(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, const std::string& strLocal,
                        const VCM::CString& strSHA1);
  void AddConflict(const std::string& strPath);
  // The file and revision records of a revision the workspace now holds;
  // nModifiedTime is the file's time as written (0: the disk holds more),
  // the stamp the file as written (empty: the disk holds more, or it
  // could not be vouched for).
  void RecordGot(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, const VCM::CString& strSHA1,
                 uint32_t nModifiedTime, const CFileStamp& stamp);
  // The local path of a stream path, through the map that holds it, with
  // the map's folder; false when no map holds it.
  // pBelow, when given, receives the items below the map's folder.
  bool LocalPath(const std::string& strStreamPath, std::string& strLocal, std::string& strMapRoot,
                 VCM::CArray<VCM::CString>* pBelow = nullptr) const;

  CWorkspace& m_workspace;
  VRO::CReposView& m_view;
  CWSDatabase* m_pDB;
  std::set<std::string> m_setRefused;
  std::set<std::pair<std::string, std::string>> m_setInside;
  // Files the database has no row of yet: their rows are added, not
  // looked for first.
  std::set<uint32_t> m_setNewFiles;
  int m_nMode = 1;
  VCM::CArray<VCM::CString>* m_pConflicts = nullptr;
  bool m_bConflicts = false;
  // A synchronisation to an older changeset keeps what the files' heads are.
  bool m_bKeepHeads = false;
  bool m_bKeepUnknownFiles = true;
  // Items with names this computer cannot spell, and folders left out.
  std::set<uint32_t> m_setUnusable;
  std::set<uint32_t> m_setSkippedFolders;
  bool m_bSkipped = false;
};

} // namespace VRW
} // namespace KOLVEX
