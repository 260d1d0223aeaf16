#pragma once
// What one change proxy will do when it is committed: the records as they
// will be (an overlay on the workspace database), the steps on disk and the
// calls to the server, in order. Recording an operation only checks it and
// adds to the plan; nothing reaches the disk, the database or the server
// before CCommitWriter carries the plan out.

#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBFolderRecord.h"
#include "VRWFileResult.h"
#include "VRWHeldFolder.h"
#include "VRWLocalChanges.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CCommitPlan
{
public:
  struct TDiskStep
  {
    enum TKind
    {
      kWritable,
      kReadOnly,
      kRemove,
      kRename,
      kMakeFolder,
      kRemoveFolder,
      kRestore
    };
    TKind eKind;
    std::string strPath;
    std::string strOther;
    std::string strSHA1;
    mode_t nMode = 0444;
    time_t nTime = 0;
  };
  struct TServerStep
  {
    enum TKind
    {
      kLock,
      kUnlock,
      kChanging,
      kNotChanging
    };
    TServerStep(TKind eKindIn, uint32_t nFileIDIn, uint32_t nChangeIDIn = 0,
                const VCM::CString& strChangeIn = VCM::CString())
      : eKind(eKindIn), nFileID(nFileIDIn), nChangeID(nChangeIDIn), strChange(strChangeIn)
    {
    }
    TKind eKind;
    uint32_t nFileID;
    // For a file marked as being changed: the local changeset it is
    // changed in, by its number and name, which the server's held
    // changeset of the workspace takes.
    uint32_t nChangeID;
    VCM::CString strChange;
  };
  // Bytes of a file on disk that go to the content store under the digest.
  struct TStore
  {
    std::string strPath;
    VCM::CString strSHA1;
    uint64_t nSize;
  };

  explicit CCommitPlan(CWorkspace& workspace);

  TFileResult Edit(const VCM::CString& strPath, unsigned int nOptions, const VCM::CString& strChangeset);
  TFileResult Add(const VCM::CString& strPath, const VCM::CString& strChangeset);
  TFileResult AddFolder(const VCM::CString& strPath, const VCM::CString& strChangeset);
  TFileResult Checkin(const VCM::CString& strPath, bool bKeepCheckedOut);
  TFileResult Undo(const VCM::CString& strPath);
  TFileResult Revert(const VCM::CString& strPath, bool bDeleteAdded);
  TFileResult RevertFolder(const VCM::CString& strPath, bool bDeleteAdded);
  TFileResult Delete(const VCM::CString& strPath, const VCM::CString& strChangeset, bool bDeleteLocal);
  TFileResult DeleteFolder(const VCM::CString& strPath, const VCM::CString& strChangeset, bool bDeleteLocal);
  // A file or folder not yet in a changeset joins the one named.
  // bAtTarget: the file was moved on disk already (its bytes lie at the
  // target and nothing lies at the source), so only the records move.
  TFileResult Move(const VCM::CString& strFrom, const VCM::CString& strTo, const VCM::CString& strChangeset,
                   bool bAtTarget = false);
  TFileResult MoveFolder(const VCM::CString& strFrom, const VCM::CString& strTo, const VCM::CString& strChangeset);
  TFileResult Reinstate(uint32_t nFileID, const VCM::CString& strChangeset);
  TFileResult ReinstateFolder(uint32_t nFolderID, bool bContents);
  TFileResult Lock(uint32_t nFileID, bool bLock);
  TFileResult SetFileType(uint32_t nFileID, const VCM::CString& strType);

  // The records as the plan leaves them.
  bool FileAt(const VCM::CString& strPath, VDB::TFileRecord& file);
  std::optional<VDB::TChangeItemRecord> ItemOf(uint32_t nItemID);

  bool IsEmpty() const;
  const std::vector<TDiskStep>& DiskSteps() const { return m_aDisk; }
  const std::vector<TServerStep>& ServerSteps() const { return m_aServer; }
  const std::vector<TStore>& Stores() const { return m_aStores; }
  const std::map<uint32_t, std::optional<VDB::TFileRecord>>& Files() const { return m_mapFiles; }
  const std::map<uint32_t, std::optional<VDB::TFolderRecord>>& Folders() const { return m_mapFolders; }
  const std::map<uint32_t, std::optional<VDB::TChangeItemRecord>>& Items() const { return m_mapItems; }
  // The items handed over once the plan is written: it is done with.
  std::map<uint32_t, std::optional<VDB::TChangeItemRecord>> TakeItems() { return std::move(m_mapItems); }
  // An item the plan made, which the database does not hold yet.
  bool IsNewItem(const VDB::TChangeItemRecord& item) const { return item.nID >= m_nFirstItemRow; }
  const std::vector<VDB::TChangeRecord>& NewChanges() const { return m_aNewChanges; }
  const std::vector<VDB::TFileRevRecord>& NewRevisions() const { return m_aRevisions; }
  // Files whose local revisions go with a revert.
  const std::vector<uint32_t>& DroppedRevisions() const { return m_aDroppedRevisions; }

private:
  bool FolderAt(const VCM::CString& strPath, VDB::TFolderRecord& folder);
  std::optional<VDB::TFolderRecord> FolderOf(uint32_t nFolderID);
  std::optional<VDB::TFileRecord> FileOf(uint32_t nFileID);
  bool PathOf(const VDB::TFileRecord& file, VCM::CString& strPath);
  // Every change of a file or folder record goes through these, so that
  // the plan finds its own records by name.
  void PutFile(const VDB::TFileRecord& file);
  void DropFile(uint32_t nFileID);
  void PutFolder(const VDB::TFolderRecord& folder);
  void DropFolder(uint32_t nFolderID);
  void PutItem(const VDB::TChangeItemRecord& item) { m_mapItems[item.nItemID] = item; }
  template <class TRecord, class TMatch>
  static const TRecord* Planned(const std::multimap<std::pair<uint32_t, VCM::CString>, uint32_t>& mapNames,
                                const std::map<uint32_t, std::optional<TRecord>>& mapRecords, uint32_t nParentID,
                                const VCM::CString& strName, TMatch fnMatch);
  // What the database holds, read once.
  uint32_t RootID();
  std::optional<VDB::TFolderRecord> StoredChild(uint32_t nParentID, const VCM::CString& strName);
  bool StoredFile(uint32_t nFolderID, const VCM::CString& strName, VDB::TFileRecord& file);
  // The changeset of the identifier text, made when it is missing.
  uint32_t ChangeFor(const VCM::CString& strText);
  static TServerStep ChangingStep(uint32_t nFileID, uint32_t nChangeID, const VCM::CString& strChangeset);
  VDB::TChangeItemRecord NewItem(const VCM::CString& strPath, uint32_t nType, uint32_t nItemID,
                                 const VCM::CString& strChangeset);
  std::string Local(const VCM::CString& strPath) const;
  // lstat of a local path, and whether it is a plain file, through the
  // folder last asked about, held open.
  bool IsFileThere(const std::string& strLocal, struct stat& info);
  // Brings a file back to its downloaded revision.
  void RestoreDownloaded(const VDB::TFileRecord& file, const std::string& strLocal);
  // The items below a folder path (the folder's own included).
  std::vector<VDB::TChangeItemRecord> ItemsBelow(const VCM::CString& strFolder);
  bool IsLockedByOther(uint32_t nFileID);

  // The database's records as the plan read them; a copy of the plan
  // shares them, since the database does not change before the commit.
  struct TStored
  {
    bool bRootKnown = false;
    uint32_t nRootID = 0;
    std::map<uint32_t, std::optional<VDB::TFolderRecord>> mapFolders;
    std::map<std::pair<uint32_t, VCM::CString>, std::optional<VDB::TFolderRecord>> mapChildren;
    // The folders whose files were read whole, and how often the others
    // were asked for one file.
    std::map<uint32_t, std::map<VCM::CString, VDB::TFileRecord>> mapFolderFiles;
    std::map<uint32_t, unsigned int> mapFileLookups;
    bool bAllItems = false;
    unsigned int nItemLookups = 0;
    std::map<uint32_t, VDB::TChangeItemRecord> mapItems;
    // The changesets found by their identifier text ("" the default).
    std::map<VCM::CString, uint32_t> mapChanges;
  };

  CWorkspace& m_workspace;
  CLocalChanges m_changes;
  // The workspace folder's local path.
  std::string m_strRoot;
  std::shared_ptr<CHeldFolder> m_pFolder = std::make_shared<CHeldFolder>();
  std::shared_ptr<TStored> m_pStored = std::make_shared<TStored>();
  std::multimap<std::pair<uint32_t, VCM::CString>, uint32_t> m_mapFileNames;
  std::multimap<std::pair<uint32_t, VCM::CString>, uint32_t> m_mapFolderNames;
  std::map<uint32_t, std::optional<VDB::TFileRecord>> m_mapFiles;
  std::map<uint32_t, std::optional<VDB::TFolderRecord>> m_mapFolders;
  std::map<uint32_t, std::optional<VDB::TChangeItemRecord>> m_mapItems;
  std::vector<VDB::TChangeRecord> m_aNewChanges;
  std::vector<VDB::TFileRevRecord> m_aRevisions;
  std::vector<uint32_t> m_aDroppedRevisions;
  std::vector<TDiskStep> m_aDisk;
  std::vector<TServerStep> m_aServer;
  std::vector<TStore> m_aStores;
  uint32_t m_nNextLocalID = 0;
  uint32_t m_nFirstItemRow = 0;
  uint32_t m_nNextItemRow = 0;
  uint32_t m_nNextChange = 0;
};

} // namespace VRW
} // namespace KOLVEX
