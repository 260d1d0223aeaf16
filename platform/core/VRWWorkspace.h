#pragma once
// A local workspace. Held through TObjectRef, which counts in m_nRefCount and
// frees the object with plain delete when the last reference goes.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VROChange.h"
#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class wxWindow;

namespace KOLVEX {
namespace VCM {
class CWorkerPool;
} // namespace VCM
namespace VWX {
class CPerspectivePtr;
} // namespace VWX
namespace VDB {
class CTransaction;
class TFileRecord;
class TFileRevRecord;
class TMappingRecord;
} // namespace VDB
namespace VRM {
class CConnectionProxyBase;
class IConnectionProxyBase;
} // namespace VRM
namespace VDB {
class TMIMERecord;
}
namespace VRO {
class CChangeEnum;
class CFileEnum;
class CReposView;
class CReposViewProxy;
struct TFile;
} // namespace VRO

namespace VRW {

class CChangeEnum;
class CChangeItemProxy;
class CChangeProxy;
class CFileEnumPrefetch;
class CFile;
class CLockProxy;
class CServerFileStatus;
class CWSDatabase;
class CTakenInChanges;
class CWorkspacePtr;

class CWorkspace
{
public:
  CWorkspace();
  // A workspace over the local folder at the root path.
  explicit CWorkspace(const VCM::CFilePath& root);
  CWorkspace(const CWorkspace&) = delete;
  CWorkspace& operator=(const CWorkspace&) = delete;
  virtual ~CWorkspace();

  // Whether the local path lies in the workspace's folder; pServerPath and
  // pRelative, when given, receive the path on the server (the stand-in has
  // none: it stays empty) and the path below the workspace root.
  virtual bool ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServerPath, VCM::CFilePath* pRelative);
  // The record of the file at the path below the root, false when the
  // workspace holds none; its ID, name, revision and the head as last
  // heard. May raise EWorkspaceNotInitialised.
  virtual bool GetFileDetails(const VCM::CFilePath& relative, unsigned int& nID, VRO::TFile& file);

  // The change proxy through which one operation records its changes; an
  // empty reference when the workspace has no database.
  virtual TObjectInvokeRef<CChangeProxy> GetChangeProxy(VDB::CTransaction* pTransaction, bool bCreate);
  // Who locks or changes the workspace's files.
  TObjectInvokeRef<CLockProxy> GetLockProxy(VDB::CTransaction* pTransaction);
  // The local changesets and their items.
  TObjectInvokeRef<CChangeItemProxy> GetChangeItemProxy();
  // The local changesets in the order made, the default one flagged, each
  // with its item count as property 4.
  TObjectInvokeRef<CChangeEnum> GetLocalChanges();
  // The submitted changesets an update held back because they change files
  // being changed here, each with its items in conflict: the item count as
  // property 4, whether a merge left it to be integrated as property 5.
  TObjectInvokeRef<CChangeEnum> GetPendingChanges();
  // The local changeset of that number alone, current in its list; an
  // empty reference when the workspace has none of that number.
  TObjectInvokeRef<CChangeEnum> GetLocalChange(uint32_t nChangeID);
  // The submitted changesets the workspace has taken in, oldest first, from
  // the server; empty when it cannot be asked.
  TObjectInvokeRef<VRO::CChangeEnum> GetIntegChanges();
  // What the server last said of locks and of files others change.
  // The project item whose linked stream is the workspace's stream; 0 for
  // none or offline.
  uint32_t GetStreamDataID();
  // The submitted changeset of that ID text, whether the workspace took it
  // in or the stream holds it later, as a list of that one; empty for an
  // unknown text or offline.
  TObjectInvokeRef<VRO::CChangeEnum> GetChangeByID(const VCM::CString& strID);
  // The submitted changeset an own revision names by its change key, from
  // what the workspace keeps (so also offline), as a list of that one;
  // empty when the workspace keeps no changeset of that key.
  TObjectInvokeRef<VRO::CChangeEnum> GetChangeByRef(uint32_t nChangeKey);
  CServerFileStatus& GetServerFileStatus();
  // The threads a folder's listing hands its reads of the disk to (the
  // look at its files, the read of its directory), kept while the
  // workspace lives instead of started for each folder listed.
  VCM::CWorkerPool& GetListingPool() { return *m_pListingPool; }
  // Test seam: the next GetChangeProxy of any workspace answers empty.
  static void GiveNoChangeProxyOnce();

  // Locks (true) or unlocks the workspace's stream on the server: while
  // locked, other users' submits to it are refused. 0 when done, else the
  // server's status (1 when there is no connection).
  int LockStream(bool bLock);
  // Rebuilds the workspace database from the server and brings the files
  // to the head: of another stream with bFirst (the workspace switches to
  // it), of its own with bFirst false. The local changesets and the bytes
  // of their files are carried with bKeepChanges, and always on servers
  // from 2010.1.4; otherwise they are dropped and their files take the
  // server's bytes. True when it failed (nothing changed then, or, when the
  // failure came after the switch, the database as far as it got).
  bool RebaseToStream(uint32_t nStreamID, bool bFirst, bool bKeepChanges);
  // Moves the workspace to another local folder (empty or missing): the
  // files it holds, the local ones and its ".kolvex" folder are carried,
  // never following a link and never writing outside the target, and map
  // 0's destination becomes the target on the server, in the local
  // mapping table and here. True when it failed.
  bool Move(const VCM::CFilePath& target);
  // Tells the server the workspace works on the task; true when done.
  bool AssociateTask(uint32_t nTaskID);
  // The task the server last took for the workspace, 0 for none.
  uint32_t GetAssociatedTask() const { return m_nTaskID; }
  bool DiffFileRevWithLocal(uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path);
  // Writes the bytes of one kept revision of a file (its file ID, stream
  // key and revision) to the target: a temporary file beside it first,
  // renamed over it, so a failure leaves the target as it was and nothing
  // beside it. The target keeps its permissions; a new one gets 0644.
  // False when the revision's bytes cannot be had or written.
  bool GenerateFileRevision(const VDB::TFileRevRecord& revision, const VCM::CFilePath& path,
                            const VCM::CFilePath& target);
  // The bytes of one kept revision (stream key 2: an own revision); false
  // when the workspace keeps none of that number.
  bool ReadFileRevision(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision, std::string& strBytes);
  // Compares the local file with a read-only temporary copy of one of its
  // kept revisions, on the workspace's connection: kind 1 the revision last
  // downloaded (nRevision 0: the one the workspace holds), kind 2 the last
  // local revision, else the downloaded one. Built into the client's
  // library (VWXWorkspaceDiff.cpp), which owns the comparison windows and
  // the temporary directory.
  void DiffFileRevWithLocal(wxWindow* pParent, VWX::CPerspectivePtr perspective, int nKind, uint32_t nFileID,
                            const VCM::CFilePath& path, uint32_t nRevision, const CWorkspacePtr& workspace,
                            bool bPreferred);
  // A read-only temporary copy of one kept revision (file ID, stream key,
  // revision of the record) in a new folder below the temporary directory,
  // opened in the file type's default editor (bDefault) or one the user
  // picks, titled "Revision N of 'name'". Built into the client's library
  // (VWXWorkspaceRevisions.cpp) beside the comparison with the local file.
  void ViewFileRevInEditor(VWX::CPerspectivePtr perspective, const VDB::TFileRevRecord& revision,
                           const VCM::CFilePath& path, bool bDefault, const VCM::CString& strTempDir, int32_t nImage);
  // Two kept revisions of a file side by side, A on the left, each a
  // read-only temporary copy, in the default diff application (bPreferred)
  // or one the user picks.
  void DiffFileRevs(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nFileID, uint32_t nKeyA,
                    uint32_t nRevA, uint32_t nKeyB, uint32_t nRevB, const VCM::CFilePath& path,
                    const CWorkspacePtr& workspace, bool bPreferred);
  void DiffOwnRevWithLocal(wxWindow* pParent, VWX::CPerspectivePtr perspective, VRM::CConnectionProxyBase& proxy,
                           const VDB::TFileRecord& file, const VCM::CFilePath& path, uint32_t nRevision,
                           bool bPreferred);
  // The file at the path below the root; an empty reference when the
  // workspace lists none there; it knows where it was found,
  // for its revisions.
  virtual TObjectInvokeRef<CFile> GetFile(const VCM::CFilePath& relative);

  const VCM::CFilePath& GetRoot() const { return m_tRoot; }
  uint32_t GetReposID() const { return m_nReposID; }
  uint32_t GetConnectionID() const { return m_nConnectionID; }
  // The friendly name when there is one, else the name.
  VCM::CString GetDisplayName() const;
  // The stream's path as the server shows it ("/demo/demo_dev"), and its
  // kind (0: a stream of the repository).
  const VCM::CString& GetDisplayStreamPath() const { return m_strStreamPath; }
  int GetDisplayStreamType() const { return 0; }
  // What AddWorkspace or UpdateWorkspace stored (VRWWorkspaceSettings.cpp);
  // the defaults when the database cannot be read.
  int GetLineEnding();
  bool IsMonitor();
  bool IsDownloadHistoric();
  // The time of the last submit made from this workspace; unset before the
  // first. A submit from another workspace leaves it.
  VCM::CTimestamp GetRecentSubmitTime() const { return m_tRecentSubmit; }
  // A submit from this workspace made the changeset: its time, as the
  // server keeps it, goes here and into the mapping row.
  void NoteSubmitted(uint32_t nChangesetID);
  bool IsMultiUser() const { return (m_nFlags & FLAG_MULTI_USER) != 0; }
  bool IsReadOnly() const { return (m_nFlags & FLAG_READ_ONLY) != 0; }
  uint32_t GetFlags() const { return m_nFlags; }
  void SetFlags(uint32_t nFlags) { m_nFlags = nFlags; }
  // Whether an issue active in this workspace is of a type the stream's
  // issue requirements ask of the user; false offline or without any.
  bool HasRequiredIssueType();

  // Map n's stream path (empty: the stream's root) and local folder.
  const VCM::CFilePath& GetPathMapSource(int nMap) const { return m_aStreamPaths[nMap]; }
  const VCM::CFilePath& GetPathMapDest(int nMap) const { return m_aLocalPaths[nMap]; }

  // Where the workspace database lies: in the root's ".kolvex" folder, or,
  // when the workspace keeps it at home, in the folder its mapping row
  // names (the built-in "$HOME/.kolvex/workspaces" for older rows).
  bool IsWorkspaceStoredInHomeDir() const { return m_bDBInHome; }
  // The folder new home-kept databases are made in: the options' database
  // folder, read once per process (a change takes effect at the next start)
  // and again only for another HOME.
  static VCM::CString GetHomeDatabaseFolder();
  // What the next process would read; for tests that restart the client.
  static void ForgetHomeDatabaseFolder();
  // Marks the record kept at home or not, naming the folder a new home-kept
  // database goes in.
  static void PlaceDatabase(VDB::TMappingRecord& record, bool bInHome);
  VCM::CString GetDBPath() const;
  // The database file's name without ".db" for a workspace of that record.
  static VCM::CString GetDBPath(const VDB::TMappingRecord& record);
  static std::string GetDBFile(const VDB::TMappingRecord& record);
  static std::string GetDBFile(const VDB::TMappingRecord& record, const VCM::CArray<VCM::CFilePath>& aLocal);
  // The calling thread's connection to the workspace database, opened on
  // first use; throws EDatabaseError when it cannot be opened, and
  // EWorkspaceRootMissing when it lies in the local root and the root is
  // gone (a connection opened before stays usable). The first
  // connection of the object repairs a commit that was cut short
  // (CCommitRepair).
  CWSDatabase* GetDB();
  // Whether the database lies in the local root and the root is not there
  // (no longer a folder): no new connection to the database opens then.
  bool IsRootHoldingDBGone() const;
  // Lets go of every thread's connection (before the file goes).
  void CloseDB();
  // Lets go of the calling thread's connection, before the thread ends.
  void CloseThreadDB();
  // How many threads hold a connection to the database now.
  size_t GetThreadDBCount() const;

  // The local disk path of a path below the workspace (items joined by
  // '/', no leading '/'; "" is the root). Throws EInvalidWorkspacePath for
  // an item that is empty, "." or "..", holds '/' or NUL, or names the
  // workspace's own folder.
  VCM::CFilePath MakeExternalPath(const VCM::CString& strRelative) const;
  VCM::CFilePath MakeExternalPath(const VCM::CFilePath& relative) const;
  // The same as UTF-8 text, for the file system calls.
  std::string MakeLocalPath(const VCM::CString& strRelative) const;
  // Whether a folder below the workspace ("" the root) may receive what an
  // operation writes: its items are safe and its real path lies inside the
  // real path of one of the maps' local folders, so that no link leads out.
  bool IsFolderInsideMaps(const VCM::CFilePath& folder) const;
  // Whether a stream path lies in one of the maps; pLocal, when given,
  // receives its local path.
  bool ManagesPathSrc(const VCM::CFilePath& streamPath, VCM::CFilePath* pLocal) const;

  // The root folder's ID and the changeset the workspace was last brought
  // to (0 until the first update).
  uint32_t GetRootFolderID();
  uint32_t GetRootSyncChangesetRef();
  // Asks the server for the stream's head; true when it answered. The
  // head is kept for IsOutOfDate and the listings' state bits. With bForce
  // the owners of locks and who else changes which file come too.
  bool RefreshServerStatus(bool bForce);
  // Sends the name and flags changed while offline, once the server can be
  // reached; true when nothing is left unsent.
  bool SendUnsentChange(VRO::CReposView& view);
  // Keeps in the database the changesets taken in since the last kept, so
  // that GetIntegChanges can list them offline.
  void KeepTakenInChanges();
  // Keeps the record of a changeset this workspace submitted, as the server
  // lists it (one request); a failure leaves it unkept.
  void KeepSubmittedChangeset(uint32_t nChangeset);
  // Keeps the stream's head and the last revisions of the files the server
  // named as changed since the workspace's changeset.
  void NoteServerHeads(uint32_t nHead, const std::vector<WIRE::TFileItemRecord>& aItems);
  // Whether the server's head, as last asked, is newer than the workspace.
  bool IsOutOfDate();

  // The listing of a folder below the workspace ("" the root) from the
  // workspace database: its folders, files and, with bWithDeleted, its
  // deleted folders and files. nMode 3 computes the modified bit (256) of
  // each file against the disk, 2 leaves it; the out-of-date bit (128)
  // follows the heads RefreshServerStatus brought. Names that break the
  // path rules are never listed. Empty when the folder is not known.
  // While a CFileEnumPrefetch of this workspace lives, the thread that made
  // it is handed the listings it holds.
  VRW::TObjectInvokeRef<VRO::CFileEnum> GetFileEnum(const VCM::CString& strPath, bool bWithDeleted, int nMode);
  // One revision of a file of the stream written read-only into the
  // temporary folder under the path's last item: from the content store
  // when the workspace has its bytes, else from the server, SHA-1 checked.
  // out receives the file written and mime the file's type; false, with
  // nothing written, when the server refuses or the bytes do not match.
  bool GetFileRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                           VCM::CFilePath& out, const VCM::CFilePath& tempDir, VDB::TMIMERecord& mime, bool bFlag);
  // The same without the file type, which the caller does not want.
  bool WriteRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                         VCM::CFilePath& out, const VCM::CFilePath& tempDir);
  // The MIME type the database holds for the file.
  VCM::CString GetMIMETypeOfFile(uint32_t nFileID, uint32_t nRevision);

  static constexpr uint32_t FLAG_READ_ONLY = 0x1;
  static constexpr uint32_t FLAG_MULTI_USER = 0x2;
  static constexpr uint32_t FLAG_MONITOR = 0x4;
  static constexpr uint32_t FLAG_HISTORIC = 0x8;
  // Kept in the local stream record only, never sent: a name or flag
  // changed while offline that the server has still to hear of.
  static constexpr uint32_t FLAG_UNSENT = 0x80000000;
  // The ID of the workspace's record in the local workspace database; 0
  // for one that has none.
  uint32_t GetWorkspaceID() const { return m_nWorkspaceID; }
  void SetWorkspaceID(uint32_t nID) { m_nWorkspaceID = nID; }
  uint32_t GetStreamID() const { return m_nStreamID; }
  // Takes another stream: the workspace's own fields (the database is the
  // caller's).
  void SetStream(uint32_t nStreamID, const VCM::CString& strPath)
  {
    m_nStreamID = nStreamID;
    m_strStreamPath = strPath;
  }
  const VCM::CString& GetName() const { return m_strName; }
  const VCM::CString& GetFriendlyName() const { return m_strFriendlyName; }
  bool IsStreamLocked() const { return m_bStreamLocked; }
  // One map, of the stream's root: the workspace is the stream as a whole
  // in one local folder. Any other workspace is a multipath one.
  bool IsSimpleWorkspace() const;
  int GetPathMapCount() const { return m_aLocalPaths.GetCount(); }
  // Map n's local folder and stream path; map 0's folder is the root.
  const VCM::CFilePath& GetPathMapLocal(int nMap) const { return m_aLocalPaths[nMap]; }
  const VCM::CFilePath& GetPathMapStream(int nMap) const { return m_aStreamPaths[nMap]; }
  // Takes the names, stream and maps of the record; the root follows map 0.
  void SetFromRecord(const VDB::TMappingRecord& record);

  // The server connection and the repository view through which the
  // workspace's server calls go; null once the view that handed the
  // workspace out has gone. Neither is owned.
  VRM::IConnectionProxyBase* GetConnection() const { return m_pConnection; }
  VRO::CReposViewProxy* GetReposViewProxy() const { return m_pReposView; }
  // The repository view online, empty when there is none or it cannot be
  // had (VRWWorkspaceStream.cpp).
  TObjectInvokeRef<VRO::CReposView> OnlineView();
  void SetReposViewProxy(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection);
  // Test seam: while on, the next switch of any workspace to another view
  // is made and then raises VRM::EServerDisconnected, as a connection gone
  // right after; that switch turns it off.
  static void DropAfterNextViewSwitch(bool bOn);

  // Lets go of the workspace's files and records while an outside program
  // may change them, and takes them up again afterwards.
  virtual void Detach() { m_bDetached = true; }
  virtual void Attach() { m_bDetached = false; }
  bool IsDetached() const { return m_bDetached; }

  std::atomic<int32_t> m_nRefCount;

private:
  // The listed live file of the path below the root, with the listing's mode.
  bool FindFile(const VCM::CFilePath& relative, int nMode, VRO::CFileEnum::TEntry& entry);

  VCM::CFilePath m_tRoot;
  uint32_t m_nReposID = 0;
  uint32_t m_nConnectionID = 0;
  VCM::CString m_strStreamPath;
  // Read when any thread's connection opens.
  std::atomic<uint32_t> m_nFlags{0};
  bool m_bDBInHome = false;
  VCM::CString m_strDBName;
  CWSDatabase* OpenDB();
  mutable std::mutex m_dbMutex;
  std::atomic<bool> m_bRepairChecked{false};
  // A connection with the thread that opened it: the system gives the ID of
  // a thread that ended to the next thread it starts.
  struct TThreadDB
  {
    uint64_t nThreadSerial = 0;
    std::unique_ptr<CWSDatabase> pDB;
  };
  std::map<std::thread::id, TThreadDB> m_mapDBs;
  bool m_bDetached = false;
  uint32_t m_nWorkspaceID = 0;
  uint32_t m_nStreamID = 0;
  VCM::CString m_strName;
  VCM::CString m_strFriendlyName;
  bool m_bStreamLocked = false;
  VCM::CTimestamp m_tRecentSubmit;
  // The mapping row the workspace was last set from.
  std::unique_ptr<VDB::TMappingRecord> m_pRecord;
  uint32_t m_nTaskID = 0;
  VCM::CArray<VCM::CFilePath> m_aStreamPaths;
  VCM::CArray<VCM::CFilePath> m_aLocalPaths;
  VRO::CReposViewProxy* m_pReposView = nullptr;
  VRM::IConnectionProxyBase* m_pConnection = nullptr;
  std::unique_ptr<CServerFileStatus> m_pServerStatus;
  // The listings made ahead, while a prefetch lives; its own thread only.
  friend class CFileEnumPrefetch;
  CFileEnumPrefetch* m_pPrefetch = nullptr;
  // Asks the server who locks and changes the stream's files.
  bool RefreshLockStatus(VRO::CReposView& view);
  // Keeps the stream, its path and the maps' folders in the local mapping
  // table's row of the workspace.
  void PutMappingRow();
  // The stream's submitted changesets, oldest first; false offline or
  // when the server refuses.
  bool StreamChangesets(std::vector<WIRE::TChangesetSummaryRecord>& aRecords, uint32_t nAfter = 0);
  VRO::TChange SubmittedChange(const WIRE::TChangesetSummaryRecord& record) const;
  void KeepTakenIn(CTakenInChanges& kept, const std::vector<WIRE::TChangesetSummaryRecord>& aRecords, uint32_t nSync);
  static bool SameRow(const VDB::TMappingRecord& a, const VDB::TMappingRecord& b);
  // The stream record's flags, read from the database once it opens.
  uint32_t StoredFlags();
  // Last, so that its threads end before anything else of the workspace
  // goes.
  std::unique_ptr<VCM::CWorkerPool> m_pListingPool;
};

} // namespace VRW
} // namespace KOLVEX
