#pragma once
// The node factory of one workspace. Every node that stands for something
// of the workspace (its root folder, its controlled, local-only and deleted
// files and folders, its local, submitted and pending changesets and their
// items, file histories, changeset windows, its pages and its node in the
// navigation tree) is made here on first request, cached under what
// identifies it and owned here; handles never own. A node leaves through
// RemoveNode, and the factory deletes itself when the last one has gone.
// The repository node factory of the workspace's repository owns it until
// then. GUI thread only.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"
#include "VRWTakenInChanges.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetDlgAction.h"
#include "VWXMappingFolderItemNode.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXTypedNodePtr.h"

#include <memory>

namespace KOLVEX {

namespace VDB {
class TChangeRecord;
class TFileRevRecord;
struct TChangeItemRecord;
} // namespace VDB

namespace VCM {
struct TIntegrations;
} // namespace VCM

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VRW {
class CChangeEnum;
class CChangeProxy;
} // namespace VRW

namespace VRO {
class CReposView;
class CSyncState;
struct TChange;
struct TChangeItem;
struct TDeletedFile;
struct TDeletedFolder;
struct TFile;
struct TFolder;
} // namespace VRO

namespace VWX {

class CChangesetDlgResolveData;
class CCommonMenu;
class CFolderListingPrefetch;
class CLocalDirListing;
class CReposNodeFactory;
class CStreamNodeFactory;

class CMappingNodeFactory : public CNodeFactory
{
public:
  // Every cache empty, no node made; takes a share of the workspace.
  CMappingNodeFactory(CReposNodeFactory* pReposFactory, const VRW::CWorkspacePtr& workspace);
  CMappingNodeFactory(const CMappingNodeFactory&) = delete;
  CMappingNodeFactory& operator=(const CMappingNodeFactory&) = delete;
  // Deletes every node still held, without RemoveNode: the changeset kinds
  // first, the workspace items, histories and tasks, then the changeset
  // windows and the single nodes; then lets go of the workspace.
  ~CMappingNodeFactory() override;

  // Takes the entry that holds this very node out of its cache, deletes
  // the node once, and the factory itself when nothing is left.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override;
  // True when no cache, list or single node holds a node.
  bool IsEmpty() const;

  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  // The server's connection; null without a connection node.
  VRM::CConnectionProxy* GetConnection() const;
  // The factory of the workspace's stream, while the repository is online
  // and knows the stream; null otherwise.
  CStreamNodeFactory* GetStreamFactory();
  const VRW::CWorkspacePtr& GetWorkspace() const { return m_tWorkspace; }
  // The workspace has gone: the factory keeps its nodes but no workspace.
  void ReleaseWorkspace() { m_tWorkspace = VRW::CWorkspacePtr(); }
  // Another object of the workspace, or none; the one held before loses
  // its count.
  void SetWorkspace(const VRW::CWorkspacePtr& workspace) { m_tWorkspace = workspace; }

  // The changeset the workspace is synchronised to; 0 is not remembered,
  // so a later call asks the workspace again.
  unsigned int GetSynchronisedChangesetRef();
  // Forgets it and has the submitted changesets redraw.
  void ResetSynchronisedChangesetRef();
  // The root folder loads the workspace's custom actions again.
  void ResetCustomActions();
  // Offers to activate issues before the workspace changes; always true.
  bool CheckActiveIssues();
  // Deepest paths first: the element count of b minus that of a.
  static int CompareFilePaths(const VCM::CFilePath* a, const VCM::CFilePath* b);

  // --- workspace items ---
  // The workspace's root folder, cached under folder key 0.
  CMappingFolderNodePtr GetMappingNode();
  // The root folder while the factory holds one; made by none.
  CMappingFolderNode* GetHeldMappingNode() const;
  // Found by the record's file ID and updated with the record and path;
  // made when there is none and bCreate is true, else an empty handle.
  virtual CMappingFileNodePtr GetMappingFileNode(const VRO::TFile& file, unsigned int nParentFolderID,
                                                 const VCM::CFilePath& path, bool bCreate);
  // Made for a file ID the caller found no node of (FindMappingFileNode).
  CMappingFileNodePtr MakeMappingFileNode(const VRO::TFile& file, unsigned int nParentFolderID,
                                          const VCM::CFilePath& path);
  CMappingFolderNodePtr GetMappingFolderNode(const VRO::TFolder& folder, unsigned int nParentFolderID,
                                             const VCM::CFilePath& path);
  CMappingClientFileNodePtr GetMappingClientFileNode(const VCM::CFilePath& path);
  CMappingClientFolderNodePtr GetMappingClientFolderNode(const VCM::CFilePath& path);
  CMappingDelFileNodePtr GetMappingDelFileNode(const VRO::TDeletedFile& file, unsigned int nParentFolderID,
                                               const VCM::CFilePath& path);
  CMappingDelFolderNodePtr GetMappingDelFolderNode(const VRO::TDeletedFolder& folder, unsigned int nParentFolderID,
                                                   const VCM::CFilePath& path);
  // The cached nodes of a file or folder ID; nothing is made.
  CNodePtr FindMappingFileNode(unsigned int nFileID) const;
  CNodePtr FindMappingFolderNode(unsigned int nFolderID) const;
  CNodePtr FindMappingDelFileNode(unsigned int nFileID) const;
  CNodePtr FindMappingDelFolderNode(unsigned int nFolderID) const;

  // --- changesets and their items ---
  CCurrentChangesetNodePtr GetCurrentChangesetNode(const VRO::TChange& change);
  CIntegChangesetNodePtr GetIntegChangesetNode(const VRO::TChange& change);
  CPendingChangesetNodePtr GetPendingChangesetNode(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData,
                                                   bool bFlag);
  // Lookups that never make a node: an empty handle for an unknown text.
  CIntegChangesetNodePtr GetIntegChangesetNode(const VCM::CString& strChangeID) const;
  CPendingChangesetNodePtr GetPendingChangesetNode(const VCM::CString& strChangeID) const;
  // The first cached local changeset, in key order, that is the default.
  CCurrentChangesetNodePtr GetCurrentChangesetNode() const;
  CCurrentChangesetFileItemNodePtr GetCurrentChangesetFileItemNode(const VRO::TChangeItem& item);
  CCurrentChangesetDelFileItemNodePtr GetCurrentChangesetDelFileItemNode(const VRO::TChangeItem& item);
  CCurrentChangesetFolderItemNodePtr GetCurrentChangesetFolderItemNode(const VRO::TChangeItem& item);
  CCurrentChangesetDelFolderItemNodePtr GetCurrentChangesetDelFolderItemNode(const VRO::TChangeItem& item);
  CIntegChangesetItemNodePtr GetIntegChangesetItemNode(const VRO::TChangeItem& item);
  CPendingChangesetItemNodePtr GetPendingChangesetItemNode(const VRO::TChangeItem& item,
                                                           CChangesetDlgResolveData* pResolveData);

  // --- histories, tasks and changeset windows: later requests of a key
  // meet the node as it was made ---
  CWSFileHistoryNodePtr GetWSFileHistoryNode(const VCM::CFilePath& path, unsigned int nFileID, EImageId nImage);
  CWSFileHistorySubmittedRevNodePtr GetFileHistorySubmittedRevNode(const VDB::TFileRevRecord& revision,
                                                                   const VCM::CFilePath& path, unsigned int nNumber,
                                                                   const VDB::TChangeRecord& change,
                                                                   const VRW::CTakenInChanges::TItem& item);
  CWSFileHistoryLocalRevNodePtr GetFileHistoryLocalRevNode(const VDB::TFileRevRecord& revision,
                                                           const VCM::CFilePath& path);
  // A new row takes the record's properties over; a cached one leaves the
  // record as it was.
  CWSFileHistoryLocalRevNodePtr GetFileHistoryLocalRevNode(VDB::TFileRevRecord&& revision, const VCM::CFilePath& path);
  CChangesetMyTasksNodePtr GetChangesetMyTasksNode(unsigned int nChangesetID);
  // A new node on every call.
  CWSChangesetDlgNodePtr GetWSChangesetDlgNode(const VRO::TChange& change, TChangesetDlgAction nAction,
                                               const VCM::CArray<unsigned int>& aItemIDs);

  // --- single nodes, made on first use and kept ---
  CMyChangesetsNodePtr GetMyChangesetsNode();
  CIntegChangesetsNodePtr GetIntegChangesetsNode();
  CPendingChangesetsNodePtr GetPendingChangesetsNode();
  CActiveIssuesNodePtr GetActiveIssuesNode();
  CWorkspaceChangesNodePtr GetWorkspaceChangesNode();
  CWorkspaceIssuesNodePtr GetWorkspaceIssuesNode();
  // The node of the stream the workspace is on, from the repository's
  // factory; empty without a stream or when the server cannot name it.
  CNodePtr GetWorkspaceStreamNode();
  // Whether the repository's feature word has the bit; clear without a
  // repository view.
  bool HasReposFeature(unsigned int nFlag) const;
  CNavWorkspaceNodePtr GetNavWorkspaceNode();

  // --- renewal after an operation ---
  // The whole workspace and the repository nodes that show it.
  virtual void Refresh(bool bIdle);
  // The nodes with their loaded descendants and their parents once each;
  // many nodes, or local changeset items other than files, renew the
  // whole workspace instead.
  virtual void RefreshParentNodes(CNodePtr node);
  virtual void RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes);
  // The same, but the nodes of aCurrent among them were brought up to
  // date in place already: only their parents are renewed.
  void RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes, const VCM::CArray<CNodePtr>& aCurrent);
  // Whether a file of the local changes at or below the folder (at the
  // path it is moved to, when it moves) really differs: first from the
  // server's view, else by size and time, then by content. Stops at the
  // first changed file; bHasAddedFiles tells whether an added file was met
  // up to there.
  bool HasFolderContentChanged(const VCM::CFilePath& folderPath, VRW::TObjectInvokeRef<VRW::CChangeProxy> changeProxy,
                               bool& bHasAddedFiles);

  // --- the context menu of workspace items ---
  void PopulateMappingItemMenu(CCommonMenu& menu);
  // Whether the command is enabled for the selection of several items.
  bool OnMappingItemMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes);

  // --- the new nodes of one listing ---
  // While one lives, the new controlled, local-only and deleted files and
  // folders, a local changeset's new item nodes and a file history's new
  // own revision rows wait, and enter their caches in one merge when the
  // last one ends, so that a large folder's, changeset's or history's first
  // listing moves each cache once instead of once per node. The getters and
  // lookups find them meanwhile.
  class CListingBatch
  {
  public:
    explicit CListingBatch(CMappingNodeFactory* pFactory);
    ~CListingBatch();
    CListingBatch(const CListingBatch&) = delete;
    CListingBatch& operator=(const CListingBatch&) = delete;

  private:
    CMappingNodeFactory* m_pFactory;
  };
  // The read of a loaded folder's local directory made ahead while the
  // whole workspace is renewed, moved into listing; false when none is
  // held.
  bool TakeLocalDirListing(const VCM::CString& strDirectory, CLocalDirListing& listing);
  // The folder listings made so far, counted: a folder node whose last
  // listing has a higher number than a count taken earlier was listed
  // since then.
  unsigned int GetListingCount() const { return m_nListings; }
  unsigned int CountListing() { return ++m_nListings; }

  // --- locks, synchronising, submitting and pending integration ---
  // Records a lock (or its removal) for each controlled file of the
  // selection in one change proxy, commits it once and renews the
  // selection; a refused commit is reported through the workspace's
  // connection.
  void FileLock(const VCM::CArray<CNodePtr>& aNodes);
  void FileUnlock(const VCM::CArray<CNodePtr>& aNodes);
  // The controlled files and workspace folders of the selection brought
  // to the latest revision, or (detailed) to a changeset, a date or the
  // latest as the changeset text or the user's choice says.
  void FileSyncLatest(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);
  void FileSyncDetailed(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, VCM::CString strChangeset);
  // Submits the selected files of the local changeset of the first
  // selected file being changed.
  void FileSubmit(CPerspectivePtr perspective, const VCM::CArray<CNodePtr>& aNodes);
  // Integrates a pending changeset (0: the first one) and synchronises the
  // workspace's top folder, on a background task unless bSynchronous.
  void IntegratePendingChanges(CPerspectivePtr perspective, unsigned int nChangeID, bool bSynchronous);
  void OnIntegratePendingWorker(void* pTask);
  // The worker's integration of the pending changeset the list stands on;
  // what the core throws reaches the completion as a warning of the
  // command that asked for it.
  void IntegrateFound(VRW::TObjectInvokeRef<VRW::CChangeEnum>& pending, unsigned int nChangeID, bool& bConflicts);
  void OnIntegratePendingWorkerComplete(void* pTask);
  // The integrate command of the pending changesets' menus.
  static constexpr unsigned int ID_INTEGRATE_COMMAND = 20131;
  // Brings the whole workspace to the stream's head after an integration;
  // any thread, through the workspace's own view.
  static void SynchroniseAfterIntegration(VRW::CWorkspacePtr workspace);
  // Tells the user that an update left conflicts and opens the first
  // pending changeset in the perspective; always 0.
  int LaunchConflictDlg(CPerspectivePtr perspective);

  // --- file properties of a selection ---
  // The controlled files among the nodes (local changeset file items by
  // their workspace file nodes): one opens its own sheet, several one sheet
  // whose chosen file type every one of them then takes, or none does.
  void OnEditProperties(const VCM::CArray<CNodePtr>& aNodes);

  // --- check out and add ---
  // The workspace paths of the selection's files: a controlled file (or a
  // local changeset's file item, through its workspace node) itself, a
  // workspace or local-only folder (or a changeset's folder item) the
  // files below it of that state, which also sets bHasFolders. With both
  // lists given, the entry of each node that gave a path is carried over,
  // once per node.
  void GetFilePaths(const VCM::CArray<CNodePtr>& aNodes, CMappingFolderItemNode::TGetState nState,
                    VCM::CArray<VCM::CFilePath>& aPaths, bool& bHasFolders,
                    const VCM::CArray<VCM::TIntegrations>* pIntegrationsIn,
                    VCM::CArray<VCM::TIntegrations>* pIntegrationsOut);
  // Checks the selection's files out in one change proxy, committed once;
  // a folder's files are offered for choosing first. A file locked by
  // another user is skipped and explained at the end; any other refusal
  // stops the call with nothing changed. True when every file was checked
  // out and the commit took effect; then, with bRefresh, the selection is
  // renewed.
  bool FileEdit(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, VCM::CArray<VCM::TIntegrations>* pIntegrations);
  // Adds the selection's local-only files in one change proxy, committed
  // once; a selected folder is handed to the consistency check instead
  // (false). With bRefresh the whole workspace is renewed, whatever the
  // result.
  bool FileAdd(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, VCM::CArray<VCM::TIntegrations>* pIntegrations);

  // --- moving and renaming items ---
  // Moves the selected controlled and local-only files and folders into
  // the destination folder (a workspace folder node), or where the user
  // chooses in the file move dialog when none is given; a single item
  // takes the destination's last item as its name, so that it can be
  // renamed. The controlled part is one committed change; local-only
  // items are renamed on disk afterwards, never onto an existing item.
  // False when nothing could be moved, the destination is no workspace
  // folder or the controlled part failed; true once it was committed, and
  // when the user cancelled the dialog.
  bool FileMove(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, CNodePtr destination);

  // --- the commands of workspace items and of local changeset items ---
  // A command on one item, as on a selection of it alone.
  bool OnMappingItemCmd(unsigned int nCommand, CNodePtr node, CPerspectivePtr perspective);
  // Runs the command's operation on the selection: true for every command
  // that has one here, whatever it made of the selection; false otherwise.
  bool OnMappingItemMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective);
  // The selection in its order, each local changeset file item replaced by
  // the workspace file node it stands for: an empty handle when the
  // workspace has not listed it. Folder items stay as they are.
  static VCM::CArray<CNodePtr> GetLinkedNodes(const VCM::CArray<CNodePtr>& aNodes);

  // --- check in, revert and undo checkout ---
  // Checks in the selection's checked-out files (a folder's after the user
  // chose among them): each one's bytes become a new local revision of its
  // change. A file that cannot be checked in is told and skipped; the
  // others are committed together, and with bRefresh the selection is
  // renewed. True when at least one file was checked in and the commit took
  // effect.
  bool FileCheckin(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);
  // Undoes the check-out of the selection's checked-out files (a folder's:
  // all below it), after asking when contents would be lost. All of them or
  // none: one that cannot be undone keeps every check-out. True when every
  // file was undone and the commit took effect; with bRefresh the
  // selection is then renewed.
  bool FileUndo(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);
  // Takes back every local change of the selected files and folders
  // (controlled, deleted, and the items of a local changeset). The user is
  // asked first when contents would be lost and whether added items leave
  // the disk; a selection holding anything else reverts nothing. The work
  // runs on a background task, or on the calling thread when bSynchronous;
  // its completion renews the selection when bRefresh. Synchronous: true
  // only when every item was reverted and the commit took effect; false
  // when refused, declined, cancelled or failed. Asynchronous: true once
  // the work has been started.
  bool FileRevert(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, bool bSynchronous);
  // The work and the completion of a revert; each takes its record
  // (TFileRevertParams), the completion frees it.
  void OnRevertFilesWorker(void* pRecord);
  void OnRevertFilesWorkerComplete(void* pRecord);

  // --- consistency and exclusion ---
  // Asks "Are you sure you want to exclude the folder '%s'?"; on Yes, while
  // the repository is online and knows the workspace's stream, the server
  // keeps the folder's contents out of the stream's workspaces, and the
  // user is offered the update that removes them here. A refusal is
  // reported in the log; offline nothing happens.
  void ExcludeFolderPath(CPerspectivePtr perspective, const VCM::CFilePath& folderPath);
  // The folder's Exclude command, in this order: the question; the online
  // view and the stream, else nothing is touched; the folder reverted at
  // once, stopping when declined or failed; deleted unless bBeingAdded (a
  // folder being added is never deleted), stopping unless done; only then
  // the server's exclusion as ExcludeFolderPath has it.
  void ExcludeFolder(CPerspectivePtr perspective, CNodePtr folder, const VCM::CFilePath& folderPath, bool bBeingAdded);

  // --- delete and reinstate ---
  // Deletes the selection's controlled files and folders (local changeset
  // items by their workspace nodes) and, when the user wants the local
  // copies gone, removes the local-only items from the disk. True when
  // anything was deleted and the commit took effect; the selection is
  // renewed after a commit when bRefresh is true.
  bool FileDelete(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);
  // Brings the selection's deleted files and folders back (folders with
  // their files when the user says so). True when anything came back and
  // the commit took effect.
  bool FileReinstate(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);

  // "%s/%d": the item's change ID text and its number.
  static VCM::CString GetItemKey(const VRO::TChangeItem& item);
  // A history row's cache key: the revision record's file ID, stream key
  // and revision. Without the file ID, two files committed together at the
  // same revision would share one row. Numbers rather than their text: a
  // refresh looks up one key a row, and making and comparing texts was most
  // of a long history's refresh.
  struct TRevisionKey
  {
    uint32_t nFileID = 0;
    uint32_t nStreamKey = 0;
    uint32_t nRevision = 0;

    bool operator<(const TRevisionKey& other) const
    {
      if (nFileID != other.nFileID)
        return nFileID < other.nFileID;
      if (nStreamKey != other.nStreamKey)
        return nStreamKey < other.nStreamKey;
      return nRevision < other.nRevision;
    }
    bool operator==(const TRevisionKey& other) const
    {
      return nFileID == other.nFileID && nStreamKey == other.nStreamKey && nRevision == other.nRevision;
    }
  };
  static TRevisionKey GetRevisionKey(const VDB::TFileRevRecord& revision);

private:
  // Where an exclusion goes: the online view and the workspace's stream.
  struct TExcludeTarget
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view;
    unsigned int nStreamID = 0;
  };
  // The folder's item path reaches the revert, the delete and the
  // server's exclude paths: a name the workspace could never hold is
  // refused with the exclusion's failure before anything is asked.
  bool CheckExcludePath(const VCM::CFilePath& folderPath);
  bool ConfirmExclude(const VCM::CFilePath& folderPath);
  bool FindExcludeTarget(TExcludeTarget& target);
  void AddExclusion(CPerspectivePtr perspective, TExcludeTarget& target, const VCM::CFilePath& folderPath);

  struct TPendingNodes;
  // Stores the waiting nodes in their caches.
  void MergePendingNodes();
  bool IsHoldingNodes() const { return m_nListingDepth > 0; }

  void DeleteNodes();
  // The folder nodes whose children are loaded, the root among them.
  VCM::CArray<CMappingFolderNode*> GetLoadedFolders() const;
  bool ForgetWorkspaceItem(CNode* pNode);
  bool ForgetChangeset(CNode* pNode);
  bool ForgetSingle(CNode* pNode);
  void ForgetHistory(CNode* pNode);
  // The path's text in the key text member.
  const VCM::CString& PathKey(const VCM::CFilePath& path);
  bool HasIssueTracking() const;

  // Check out and add: the local-only files and folders at the paths
  // added in one change proxy; true when all were and the commit took
  // effect.
  bool AddLocalFiles(const VCM::CArray<VCM::CFilePath>& aPaths, const VCM::CArray<VCM::TIntegrations>& aEntries);

  // Commits what the operation recorded and, with bRefresh, renews the
  // selection whatever came of it; whether the commit took effect.
  bool CommitAndRenew(VRW::CChangeProxy& proxy, const VCM::CArray<CNodePtr>& aNodes, bool bRefresh);
  // The dispatch's own parts: pending changeset items delete themselves,
  // and the clipboard takes what may be copied or cut.
  bool DeleteItems(const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective);
  static void PutOnClipboard(const VCM::CArray<CNodePtr>& aNodes, bool bCut);

  // Locks, synchronising and integration.
  void ChangeFileLocks(const VCM::CArray<CNodePtr>& aNodes, bool bLock);
  // The selection's controlled files and workspace folders as the items
  // of the synchronisation.
  void AddSyncItems(VRO::CSyncState& state, const VCM::CArray<CNodePtr>& aNodes);

  VCM::CMap<unsigned int, CMappingFileNode*> m_mapFileNodes;
  VCM::CMap<unsigned int, CMappingFolderNode*> m_mapFolderNodes;
  VCM::CMap<VCM::CString, CMappingClientFileNode*> m_mapClientFileNodes;
  VCM::CMap<VCM::CString, CMappingClientFolderNode*> m_mapClientFolderNodes;
  VCM::CMap<unsigned int, CMappingDelFileNode*> m_mapDelFileNodes;
  VCM::CMap<unsigned int, CMappingDelFolderNode*> m_mapDelFolderNodes;
  VCM::CMap<VCM::CString, CCurrentChangesetNode*> m_mapCurrentChangesetNodes;
  VCM::CMap<unsigned int, CCurrentChangesetFileItemNode*> m_mapCurrentFileItemNodes;
  VCM::CMap<unsigned int, CCurrentChangesetDelFileItemNode*> m_mapCurrentDelFileItemNodes;
  VCM::CMap<unsigned int, CCurrentChangesetFolderItemNode*> m_mapCurrentFolderItemNodes;
  VCM::CMap<unsigned int, CCurrentChangesetDelFolderItemNode*> m_mapCurrentDelFolderItemNodes;
  VCM::CMap<VCM::CString, CIntegChangesetNode*> m_mapIntegChangesetNodes;
  VCM::CMap<VCM::CString, CIntegChangesetItemNode*> m_mapIntegItemNodes;
  VCM::CMap<VCM::CString, CPendingChangesetNode*> m_mapPendingChangesetNodes;
  VCM::CMap<VCM::CString, CPendingChangesetItemNode*> m_mapPendingItemNodes;
  VCM::CMap<unsigned int, CWSFileHistoryNode*> m_mapFileHistoryNodes;
  VCM::CMap<TRevisionKey, CWSFileHistorySubmittedRevNode*> m_mapSubmittedRevNodes;
  VCM::CMap<TRevisionKey, CWSFileHistoryLocalRevNode*> m_mapLocalRevNodes;
  VCM::CMap<unsigned int, CChangesetMyTasksNode*> m_mapTasksNodes;
  VCM::CArray<CWSChangesetDlgNode*> m_aDlgNodes;
  CMyChangesetsNode* m_pMyChangesetsNode;
  CIntegChangesetsNode* m_pIntegChangesetsNode;
  CPendingChangesetsNode* m_pPendingChangesetsNode;
  CActiveIssuesNode* m_pActiveIssuesNode;
  CWorkspaceChangesNode* m_pWorkspaceChangesNode;
  CWorkspaceIssuesNode* m_pWorkspaceIssuesNode;
  CNavWorkspaceNode* m_pNavWorkspaceNode;
  CReposNodeFactory* m_pReposFactory;
  VRW::CWorkspacePtr m_tWorkspace;
  VCM::CString m_strKey;
  unsigned int m_nSyncChangesetRef;
  // The open listing batches and what they hold back.
  int m_nListingDepth = 0;
  std::unique_ptr<TPendingNodes> m_pPending;
  // What the running renewal of the whole workspace listed ahead.
  CFolderListingPrefetch* m_pPrefetch = nullptr;
  unsigned int m_nListings = 0;
};

} // namespace VWX
} // namespace KOLVEX
