#pragma once
// The changes one operation makes to a workspace's files, recorded until
// Commit. Held through TObjectInvokeRef. Each operation answers at once
// whether it can be done (a TFileResult) and only records what it will do:
// nothing reaches the disk, the database or the server before Commit, and
// a proxy released without Commit leaves everything as it was. An empty
// changeset text means the workspace's default local changeset, made on
// first use.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMIdentity.h"
#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VRWFileResult.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VCM {
struct TIntegrations;
}
namespace VRM {
class CProgressBarAuto;
}
namespace VRO {
class CMergeState;
}

namespace VRW {

class CCheckinParams;
class CChangeItemProxy;
class CCommitPlan;
class CFileSnapshot;
class CWorkspace;

class CChangeProxy : public CRefCounted
{
public:
  // A proxy of no workspace records nothing: every operation fails.
  CChangeProxy();
  explicit CChangeProxy(CWorkspace* pWorkspace);
  ~CChangeProxy() override;

  // Checks the file out. Option 2 makes it writable, 8 asks the server for
  // the locks and heads first. 3 not controlled, 4 missing on disk, 5
  // already checked out, 6 locked by another user.
  virtual TFileResult EditFile(VCM::CFilePath& path, unsigned int nOptions, const VCM::TIntegrations* pIntegrations,
                               const VCM::CString& strChangeset, bool bFlag);
  // 2 already controlled or added, 4 missing on disk.
  TFileResult AddFile(VCM::CFilePath& path, bool bFlag, const VCM::TIntegrations* pIntegrations, bool bFlag2,
                      const VCM::CString& strText, const VCM::CString& strChangeset);
  TFileResult AddFolder(VCM::CFilePath& path, const VCM::CString& strChangeset, bool bFlag);
  // The file's bytes become a new local revision. 7 not checked out, 8
  // unresolved conflicts.
  TFileResult CheckinFile(VCM::CFilePath& path, const CCheckinParams& params);
  // Back to the last local revision, else to the downloaded one.
  TFileResult UndoFileCheckout(VCM::CFilePath& path, bool bFlag);
  // The downloaded revision back: an add is forgotten (its file removed
  // only with bDeleteAdded), a delete undone, a move taken back. nWhat 0
  // is the whole item.
  TFileResult RevertFile(VCM::CFilePath& path, unsigned int nWhat, bool bDeleteAdded);
  TFileResult RevertFolder(VCM::CFilePath& path, bool bWhole, bool bDeleteAdded);
  // The file listed as deleted; the local copy goes only with bDeleteLocal.
  TFileResult DeleteFile(VCM::CFilePath& path, const VCM::TIntegrations* pIntegrations,
                         const VCM::CString& strChangeset, bool bDeleteLocal);
  TFileResult DeleteFolder(VCM::CFilePath& path, const VCM::CString& strChangeset, bool bDeleteLocal);
  // Refused (1) onto an existing target; the stream's root cannot move.
  TFileResult MoveFile(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset, bool bFlag,
                       bool bFlag2);
  // The move of a file the user moved on disk already: the records follow
  // the bytes at the target, nothing on disk is touched.
  TFileResult RecordMovedFile(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset);
  TFileResult MoveFolder(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset, bool bFlag,
                         bool bFlag2);
  // A deleted file or folder back with its last revision.
  TFileResult ReinstateFile(unsigned int nFileID, VCM::CFilePath& path, const VCM::TIntegrations* pIntegrations,
                            const VCM::CString& strChangeset, bool bFlag);
  TFileResult ReinstateFolder(unsigned int nFolderID, VCM::CFilePath& path, bool bContents,
                              const VCM::CString& strChangeset);
  TFileResult AddFileLock(unsigned int nFileID, const VCM::CString& strName, bool bFlag);
  TFileResult RemoveFileLock(unsigned int nFileID, const VCM::CString& strName);
  TFileResult UpdateFileFileType(unsigned int nFileID, VCM::CFilePath& path, const VCM::CString& strType,
                                 const VCM::CString& strText);

  // 11 an added file, 9 when a local revision differs from the downloaded
  // one, else 10.
  TFileResult IsFileChangedFromServer(VCM::CFilePath& path);
  // The file on disk against its last snapshot (the last local revision,
  // else the downloaded one): type 1 by size and time, type 2 by SHA-1.
  // 10 unchanged, else 9. The snapshots are read at the first question.
  TFileResult IsFileChanged(VCM::CFilePath& path, int nType, void* pReserved);

  CWorkspace* GetWorkspace() const { return m_tWorkspace.GetObject(); }
  // The items of the workspace's local changesets.
  TObjectInvokeRef<CChangeItemProxy> GetItemProxy();

  // The edited files of the local changeset of that number whose bytes on
  // disk are those of the revision the change is based on (no move, no
  // local revision), in the changeset's item order. The progress is begun
  // through the object for a changeset that holds files; its caller ends
  // it. 0 when the question could be answered, 1 without a workspace or
  // for an unknown changeset.
  int GetUnchangedFiles(uint32_t nChangesetID, VCM::CArray<VCM::CFilePath>& aFiles, VRM::CProgressBarAuto& progress);

  // Records the deletion of the local changeset of that identifier text,
  // which Commit carries out: its items still there then join the default
  // local changeset (made when missing). 0 when recorded; 1 for an unknown
  // changeset and for the default one while it holds items, which would
  // have nowhere to go.
  int DeleteLocalChangeset(const VCM::CString& strIDText);
  // Records that Commit drops a merge's pending changeset (its number as
  // the pending list gives it) with the files still waiting for it; the
  // merge's local changeset stays. 0 when recorded; 1 for a changeset that
  // is no merge's or that the workspace does not hold.
  int DeletePendingChangeset(uint32_t nChangeID);

  // Records a new local changeset with that description, named by a fresh
  // identifier text, which strNewID receives. Made at Commit. 0 when
  // recorded; 1 without a workspace.
  int CreateLocalChangeset(const VCM::CString& strDescription, VCM::CString& strNewID, const VCM::CIdentity& identity);
  // Records moving the change items of those identifiers from one local
  // changeset into another (either may be one this proxy made). Done at
  // Commit. 0 when recorded; 1 for an unknown changeset or an item that is
  // not in the source as this proxy sees it.
  int MoveChangeItems(const VCM::CString& strTo, const VCM::CString& strFrom, const VCM::CArray<unsigned int>& aItems);
  // Sends what the local changeset holds, as this proxy sees it after its
  // own moves, to the server as a shelved changeset: each file's bytes
  // (the local file, or the one a move leads to) with its file type. 0
  // once the server stored it, its number in nNumber; 1 for an unknown or
  // empty changeset or without the server, else the server's status. With
  // bRevert the items are also recorded to be reverted, which Commit does.
  int ShelveChangeset(const VCM::CString& strIDText, const VCM::CString& strDescription, unsigned int& nNumber,
                      bool bRevert);
  // The items of a local changeset as this proxy sees them: the
  // database's, with the moves and reverts it recorded.
  std::vector<VDB::TChangeItemRecord> GetChangesetItems(const VCM::CString& strIDText);

  // Undoes one own revision of the file in the working file: its bytes
  // become the three-way merge of the working file and revision R - 1 over
  // revision R, the file checked out first when it is not. The merge is
  // made now, the bytes written at Commit. frContentsChanged when the
  // working file changed the same lines since (nothing recorded), frFailed
  // when a revision is not kept, else the checkout's answer.
  TFileResult RollbackFileRevision(uint32_t nFileID, VCM::CFilePath& path, uint32_t nRevision);
  // Takes a submitted changeset of the workspace's stream (its ID text)
  // back out of the workspace: the server's reverse merge of it becomes a
  // pending merge changeset of the workspace (property 5 set), whose
  // integration brings the files back as they were before it. The server
  // is asked now and the pending changeset written; Commit keeps it, a
  // proxy released without Commit drops it again. 0 when recorded; 1
  // without a workspace or the server, else when the server refuses or
  // finds nothing to take back. nFlags is kept for callers; none is read.
  int RollbackChange(const VCM::CString& strIDText, unsigned int nFlags);

  // Puts what was recorded into effect: false (0) when it took effect,
  // true (1) when nothing changed. With bProgress the connection shows its
  // steps. A database error is thrown once the disk and the server are
  // back as they were.
  virtual bool Commit(bool bProgress);
  // What a Commit that took effect wrote, for a caller that brings what it
  // shows up to date without reading it all back: the change item it left
  // for the file or folder of that ID (null when it wrote none for it or
  // removed it; held while the proxy lives), and whether it changed any
  // file or folder record, or a file's revisions, besides the items.
  const VDB::TChangeItemRecord* FindCommittedItem(uint32_t nItemID) const;
  bool HasCommittedRecords() const { return m_bCommittedRecords; }

  // Test seams: the next Commit of any proxy answers 1 and changes
  // nothing; the next operation of that name ("EditFile", ...) on that
  // workspace path answers the result without recording anything.
  static void FailNextCommit();
  static void ForceResult(const wchar_t* pszOperation, const VCM::CString& strPath, TFileResult nResult);
  // The next GetUnchangedFiles of any proxy throws a file error.
  static void ThrowInNextGetUnchangedFiles();
  // The next call of that changeset operation ("CreateLocalChangeset",
  // "MoveChangeItems", "ShelveChangeset", "RollbackChange") of any proxy
  // answers the result
  // and records nothing.
  static void ForceChangesetResult(const wchar_t* pszOperation, int nResult);
  // The Commits of any proxy that took effect since the process began:
  // a caller meant to write its changes at once can be counted.
  static unsigned int GetCommitCount();

private:
  // Whether the operation on the path was recorded already in this proxy:
  // a file selected twice is changed once.
  bool IsRepeat(int nKind, const VCM::CFilePath& path);
  static VCM::CString PathText(const VCM::CFilePath& path);
  // The forced result for the operation on the path, once; false when none.
  static bool TakeForced(const wchar_t* pszOperation, const VCM::CString& strPath, TFileResult& nResult);
  TFileResult Run(const wchar_t* pszOperation, const VCM::CString& strPath, int nRepeatKind,
                  const std::function<TFileResult(CCommitPlan&)>& fnRecord);

  // The local changesets made, the items moved and the changesets
  // deleted, in one transaction after the plan.
  void WriteChangesetRecords();
  // The rolled-back files' bytes; false when one could not be written.
  bool WriteRollbacks();
  void CreateRecordedChangesets();
  void MoveRecordedItems();
  void DeleteRecordedChangesets();
  static bool TakeForcedChangeset(const wchar_t* pszOperation, int& nResult);
  // The changeset of that text as this proxy sees it: one in the database
  // or one it made; false for none.
  bool FindProxyChange(const VCM::CString& strIDText, VDB::TChangeRecord& change);

  TObjectRef<CWorkspace> m_tWorkspace;
  std::vector<VCM::CString> m_aDeletedChanges;
  std::vector<uint32_t> m_aDeletedPending;
  std::vector<VDB::TChangeRecord> m_aCreatedChanges;
  // Item ID (the change item's own) to the identifier text of the local
  // changeset it moves into.
  std::map<uint32_t, VCM::CString> m_mapMovedItems;
  // Items the proxy reverts at Commit.
  std::set<uint32_t> m_setRevertedItems;
  std::unique_ptr<CCommitPlan> m_pPlan;
  std::unique_ptr<CFileSnapshot> m_pSnapshot;
  std::set<std::pair<int, VCM::CString>> m_setDone;
  bool m_bCommitted = false;
  std::map<uint32_t, std::optional<VDB::TChangeItemRecord>> m_mapCommittedItems;
  bool m_bCommittedRecords = false;
  // Rolled-back files: the local path and the bytes Commit writes there.
  std::vector<std::pair<std::string, std::string>> m_aRollbacks;
  // The reverse merges RollbackChange started, kept or dropped at the end.
  std::vector<TObjectInvokeRef<VRO::CMergeState>> m_aChangeRollbacks;
  void EndChangeRollbacks(bool bKeep);
};

} // namespace VRW
} // namespace KOLVEX
