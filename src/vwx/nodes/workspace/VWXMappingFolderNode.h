#pragma once
// A folder of a workspace; the one made for the workspace's root stands for
// the whole workspace: its captions (friendly name, stream path, local
// root), whether it is up to date with the server, its count of local
// changes and its menu. The repository node lists the root and the
// navigation tree shows it. It refers to the workspace's node factory,
// which owns it.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROCustomAction.h"
#include "VROFileEnum.h"
#include "VROFolder.h"
#include "VRWObjectInvokeRef.h"
#include "VWXChildListing.h"
#include "VWXCopyNodeItem.h"
#include "VWXImageFactory.h"
#include "VWXLocalDirListing.h"
#include "VWXMappingFolderItemNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXSavePathAsker.h"

#include <cstdint>
#include <functional>
#include <memory>

class wxFileDialog;
class wxString;
class wxWindow;

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
class IConnectionProxyBase;
} // namespace VRM
namespace VRO {
class CFileEnum;
class CReposViewProxy;
} // namespace VRO
} // namespace KOLVEX

namespace KOLVEX {

class EBaseException;

namespace VWX {

class CFolderListingTask;
class CListingWaiters;
class CLocalDirListing;

class CMappingFolderNode : public CMappingFolderItemNode, public IChildListing
{
public:
  // What the root knows of its workspace against the server.
  enum TServerStatus : int32_t
  {
    SERVER_STATUS_UNKNOWN = 0,
    SERVER_STATUS_UP_TO_DATE = 1,
    SERVER_STATUS_OUT_OF_DATE = 2
  };
  // The database listing a folder shows: deleted items too, and each
  // file's modified bit taken against the disk.
  static constexpr int LISTING_MODE = 3;
  // That listing looks at the controlled files on disk for their modified
  // bits and hands on what it saw: every read of a folder's local
  // directory leaves the regular files' status to it, or each file would
  // be looked at twice.
  static constexpr CLocalDirListing::ELooks LOCAL_LOOKS = CLocalDirListing::LEAVE_REGULAR_FILES;

  // The folder of the record below its parent; a record of folder ID 0 is
  // the workspace's root.
  CMappingFolderNode(CMappingNodeFactory* pFactory, const VRO::TFolder& folder, unsigned int nParentFolderID,
                     const VCM::CFilePath& path);
  ~CMappingFolderNode() override;

  // ---- Record updates ----
  // The factory met the folder again: the newer record and path are kept
  // and the local directory is looked for again.
  void UpdateFolder(const VRO::TFolder& folder, const VCM::CFilePath& path);
  // A folder still without an ID (the root before its first listing)
  // takes the workspace's root folder ID.
  void CheckFolderID();

  // ---- Queries ----
  bool IsTopLevelFolder() const { return m_bTopLevel; }
  // Whether some map of the workspace covers this folder.
  bool IsInMappedFolder() const;
  // Whether this folder is itself the source of one of the workspace's
  // maps, looking from map nIndex on; nIndex then holds that map. Asked
  // once for the node's life.
  bool IsMappedFolder(int& nIndex) const;
  // The workspace's local root, display name, stream kind, stream path
  // as shown and name; empty (0) without a workspace.
  VCM::CString GetLocalPath() const;
  VCM::CString GetFriendlyName() const;
  int GetDisplayStreamType() const;
  VCM::CString GetDisplayStreamPath() const;
  VCM::CString GetStreamPath() const;
  // The number of the workspace's changed items, shown beside the root
  // while the option to show it is on; 0 for other folders.
  int GetChangesCount() const;
  // The root's known status (TServerStatus), computed on first need.
  int GetServerStatus() const;
  // "Yes" up to date, "No" out of date, "Unknown" otherwise.
  VCM::CString GetServerStatusText() const;
  void UpdateServerStatusIfNecessary() const;
  // Computes the status from the workspace; a change from a known status
  // tells the main frame and marks the node dirty.
  void UpdateServerStatus();

  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  unsigned int GetFolderID() const { return m_tFolder.nID; }
  const VRO::TFolder& GetFolder() const { return m_tFolder; }
  // The controlled sub-folders and files the last listing found.
  unsigned int GetFolderCount() const { return m_nFolderCount; }
  unsigned int GetFileCount() const { return m_nFileCount; }
  void SetItemCounts(unsigned int nFolders, unsigned int nFiles);
  // -1 has the root count its changes again at the next display.
  void SetChangesCount(int nCount) { m_nChangesCount = nCount; }
  // The factory's number of the node's last complete listing; 0 before
  // the first.
  unsigned int GetListingNumber() const { return m_nListingNumber; }
  // Set by the delete-workspace command: from then on the node shows no
  // text, no image and no command, and lists nothing more.
  bool IsRemoved() const { return m_bDeleted; }
  void SetRemoved(bool bRemoved) { m_bDeleted = bRemoved; }

  // ---- Texts and display ----
  // Composes the root's caption; nothing for other folders or without a
  // workspace.
  void UpdateTreeText();
  VCM::CString GetStatusText() const override;
  // Folders, then files, each kind in its order; controlled files by the
  // column, every other kind by name.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  // Nothing without a workspace database or once deleted; a core failure
  // is logged and the node stays usable.
  void PerformRefresh(bool bDeferred) override;
  // Lists the folder with the database and disk read on a worker, so that
  // the windows stay usable meanwhile; the GUI thread then only makes the
  // child nodes, a slice in each idle turn, merges them as a refresh would,
  // and fnInstalled runs. The rest is dropped when the folder was removed
  // or no window waits for it any more (each gone or going, or its
  // fnWanted, when given, saying no), and the read is not used when the
  // database was written meanwhile (the folder then lists for itself).
  // Nothing starts while one is running; a window that asks through
  // ListChildrenOffThread meanwhile waits for the one running.
  void StartListing(wxWindow* pWindow, std::function<void()> fnInstalled = std::function<void()>(),
                    std::function<bool()> fnWanted = std::function<bool()>());
  bool IsListingPending() const { return !m_pRunningListing.expired(); }
  // A folder not yet listed is listed through StartListing.
  bool ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                             std::function<bool()> fnWanted) override;
  // The most items one slice of a listing made over idle turns makes; a
  // slice also ends once its time is spent. Tests make it small.
  static void SetSliceItems(size_t nItems);
  static size_t GetSliceItems();
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bExpanded) const override;
  VCM::CString GetTabTxt() override;
  int GetListItemColourEnum() override;
  // Only the root, while its workspace has changed items.
  bool IsBold() override;
  // The root in the Workspaces or My Tasks perspective opens the
  // workspace's own perspective.
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  VCM::CString GetNameColTxt() override { return GetTreeTxt(); }

  // --- the listing of the folder's children ---
  // The root's extra nodes; then, from the workspace database, the
  // controlled and deleted sub-folders, the controlled and deleted files
  // (those only where the folder shows files), then what only the local
  // disk holds: files, then folders. True when the list is complete or
  // there is nothing to list, false when the workspace could not be
  // opened.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // One local-only file node per local file (hidden ones included) that
  // no controlled file of the list names.
  void AddLocalFiles(VCM::CArray<CNodePtr>& aChildren);
  // One local-only folder node per local directory that no controlled
  // folder of the list names, the workspace's own folders aside; a link
  // to a directory is a local-only file unless a controlled file has its
  // name.
  void AddLocalFolders(VCM::CArray<CNodePtr>& aChildren);
  // Whether a local changeset of the workspace adds this folder.
  bool IsFolderBeingAdded();
  // Asks the server for the workspace's status, then takes the node's
  // status from the workspace; the core's answer, false on any failure.
  bool RefreshServerStatus(bool bForce);
  // --- paste (VWXMappingFolderNodePaste.cpp, VWXPasteCopy.cpp) ---
  // The clipboard's workspace files and folders, when every item is one;
  // a cut moves them into this folder and empties the clipboard once the
  // move succeeded. A copy writes them into this folder's local tree and
  // checks out, reinstates or adds each destination as its state needs;
  // the clipboard keeps it for another paste.
  void DoEditPaste() override;
  // Whether Paste is offered: for the clipboard's items, cut or copied.
  bool IsPasteOffered() const;
  // After an add or a reinstate the destinations are controlled files of
  // their own: each item of aFrom found again in the destination workspace
  // joins aTo with its node; one that is not found is told and left out.
  void RefindNodesForNextAction(VRW::CWorkspacePtr& workspace, const VCM::CArray<TCopyNodeItem>& aFrom,
                                VCM::CArray<TCopyNodeItem>& aTo);
  // The ID of the controlled folder at the workspace path, of this
  // folder itself or one below it; 0 when the workspace lists none there.
  unsigned int GetLandingFolderID(VRW::CWorkspacePtr& workspace, const VCM::CFilePath& folderPath);

  // The new name asked for, then the folder moved to it through one
  // committed change; its parents renewed only when it took effect
  // (VWXMappingFolderNodeRename.cpp).
  void OnRename();
  // For the root, its one local folder; empty with several maps.
  VCM::CString GetToolTipTxt() override;

  // --- update to latest and switch to another stream (the root's) ---
  // What an update carries from its start to its completion; made on the
  // GUI thread, where its end also is.
  struct TUpdateWorkspaceParams
  {
    // Begins the overall progress "Updating '%s'" (the local root, at most
    // 40 characters) and holds the log window back.
    TUpdateWorkspaceParams(CPerspectivePtr perspective, CMappingFolderNodePtr node, int nIntegType, bool bRefresh,
                           bool bOpenPerspective, unsigned int nTaskID, bool bQuiet);
    // Lets the log window come again and ends a progress still running;
    // without a completion, gives the workspace its own view back from the
    // clone the update used.
    ~TUpdateWorkspaceParams();
    TUpdateWorkspaceParams(const TUpdateWorkspaceParams&) = delete;
    TUpdateWorkspaceParams& operator=(const TUpdateWorkspaceParams&) = delete;

    CPerspectivePtr perspective;
    CMappingFolderNodePtr node;
    VRM::CConnectionProxy* pProgress;
    int nIntegType;
    unsigned int nTaskID;
    // The workspace's own view and connection, given back at the end.
    VRO::CReposViewProxy* pReposView;
    VRM::IConnectionProxyBase* pConnection;
    VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> worker;
    bool bConflicts;
    bool bRefresh;
    bool bOpenPerspective;
    bool bQuiet;
    bool bSucceeded;
    // Why it did not succeed, and whether the user cancelled it.
    VCM::CString strError;
    bool bCancelled = false;
  };
  struct TRebaseWorkspaceParams
  {
    TRebaseWorkspaceParams() = default;
    // Without a completion, gives the workspace its own view back and takes
    // the clone offline.
    ~TRebaseWorkspaceParams();
    TRebaseWorkspaceParams(const TRebaseWorkspaceParams&) = delete;
    TRebaseWorkspaceParams& operator=(const TRebaseWorkspaceParams&) = delete;

    CPerspectivePtr perspective;
    VRW::CWorkspacePtr workspace;
    unsigned int nStreamID = 0;
    bool bFailed = false;
    VRO::CReposViewProxy* pReposView = nullptr;
    VRM::IConnectionProxyBase* pConnection = nullptr;
    VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> worker;
    bool bFirst = false;
    bool bSecond = false;
  };

  // On a task of its own, after the preview unless bOpenPerspective; false
  // when the preview stopped it or nothing could be prepared.
  bool DoAsyncUpdate(CPerspectivePtr perspective, bool bRefresh, bool bOpenPerspective, unsigned int nTaskID,
                     bool bQuiet);
  // The same at once, without preview. From a worker thread the update's
  // call runs there and its preparation and completion (node refreshes,
  // the conflict dialog) on the GUI thread, the worker waiting for them;
  // false as well when the GUI thread gave them up.
  bool DoSynchronousUpdate(CPerspectivePtr perspective, bool bRefresh, bool bOpenPerspective, unsigned int nTaskID,
                           bool bQuiet);
  // How often a synchronous update was asked for.
  int GetSynchronousUpdateCount() const { return m_nSynchronousUpdates; }
  // How the last update that ended went: whether it succeeded, why not,
  // and whether the user cancelled it.
  bool GetLastUpdateSucceeded() const { return m_bLastUpdateSucceeded; }
  const VCM::CString& GetLastUpdateError() const { return m_strLastUpdateError; }
  bool WasLastUpdateCancelled() const { return m_bLastUpdateCancelled; }
  // How many updates of either kind have ended.
  int GetEndedUpdateCount() const { return m_nEndedUpdates; }
  // Whether the last update's completion ran on the GUI thread.
  bool WasLastCompletionOnGuiThread() const { return m_bLastCompletionOnGui; }
  TUpdateWorkspaceParams* DoUpdateCommon(CPerspectivePtr perspective, bool bRefresh, bool bOpenPerspective,
                                         unsigned int nTaskID, bool bSynchronous, bool bQuiet);
  void OnUpdateWorker(void* pParams);
  void OnUpdateWorkerCompleted(void* pParams);
  // Switch Workspace: checks, asks for the stream in the workspace's
  // sheet, closes the workspace's tabs and starts the switch.
  void DoRebase(CPerspectivePtr perspective);
  void DoAsyncRebase(CPerspectivePtr perspective, unsigned int nStreamID, bool bFirst, bool bSecond);
  void OnRebaseWorker(void* pParams);
  void OnRebaseWorkerCompleted(void* pParams);
  // --- the menu of the root and of mapped folders, and its commands ---
  // Other folders get the workspace items' menu.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  // The factory's commands of workspace items; what it does not handle,
  // the node framework's.
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  // A command of the menu is enabled once its action is built and the
  // state of the workspace allows it; nothing once the workspace is gone.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // What the state of the node, its workspace and its server allows, the
  // conditions taken in order and the feature word read once.
  bool IsCommandAllowed(unsigned int nCommand) const;
  bool IsActionBuilt(unsigned int nCommand) const;
  static bool IsFolderCommand(unsigned int nCommand);
  // The repository's feature word; 0 without a repository view.
  uint32_t GetReposFlags() const;

  // Locks (true) or unlocks the workspace's stream for other users'
  // submits; a refusal is shown and changes nothing.
  void LockStream(bool bLock);
  // Work On Task: the task selection sheet associates the task the user
  // picks with the workspace; after OK the local changesets are listed
  // again.
  void DoAddTask();
  // "Updating '%s'" with the local root shortened to 40 characters.
  static VCM::CString UpdateTitle(const VRW::CWorkspace& workspace);

  // Whether the workspace's custom actions were loaded; a reset of the
  // factories' custom actions has them loaded again.
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }

  // --- the commands of the root and of every folder
  // (VWXMappingFolderNodeCommands.cpp) ---
  // Submits each default local changeset of the workspace through its own
  // node. Without any local changeset, and with the option of checking
  // consistency first, a check of the whole workspace may make one.
  void DoSubmit(CPerspectivePtr perspective);
  // The automatic consistency check of the whole workspace before a
  // submit; true when it recorded changes. A failure is logged.
  bool CheckWholeWorkspace();
  // The stream's compare of the folder at the workspace's last submitted
  // changeset (strFirst) with its current state (strSecond); false, both
  // empty, without a submitted changeset, a stream or the server.
  bool GetOutstandingChangesTexts(VCM::CString& strFirst, VCM::CString& strSecond) const;
  // Opens that compare in the perspective.
  void ViewOutstandingChanges(CPerspectivePtr perspective);
  // The server's custom actions for workspaces, numbered from 20001, once
  // per connection; a connection found down has them loaded again later.
  void GetCustomActions();
  const VCM::CArray<VRO::TCustomAction>& GetCustomActionList() const { return m_aCustomActions; }
  const VCM::CArray<unsigned int>& GetCustomActionIDs() const { return m_aCustomActionCommands; }
  // Lets the user pick one of them and has the server run it.
  void LaunchCustomActions();
  // Writes the workspace database's statistics to a file the user picks,
  // or clears them.
  void SaveDBStatistics();
  void ClearDBStatistics();
  // How the save dialog of the statistics is answered: the toolkit's modal
  // loop unless a test puts its own; false for Cancel, else the chosen
  // path in strChosen. Null puts the toolkit's back.
  typedef CSavePathAsker::TAsk TAskSavePath;
  static void SetSavePathAsker(const TAskSavePath& fnAsk);
  // The workspace's property sheet; after OK the root's caption is
  // composed again and its windows redrawn.
  void EditWorkspaceProperties();
  // The merge wizards and the shelved changesets' dialog of the workspace.
  void RunMergeWizard();
  void RunMergeIssuesWizard();
  void RunUnshelveDialog();

  // --- consistency and exclusion (VWXMappingFolderNodeConsistency.cpp) ---
  // The paths Check Consistency looks at: every mapped stream path on the
  // root; on another folder the first mapped path at or below it, the
  // folder itself when the whole stream is mapped.
  VCM::CArray<VCM::CFilePath> GetConsistencyPaths() const;
  // Runs the Check Consistency Wizard over those paths; a finished wizard
  // has the folder's parents renewed.
  void DoConsistencyCheck();
  // Exclude: asked first, then, online, the folder reverted and (unless
  // being added) deleted, and only then excluded on the server.
  void DoExclude(CPerspectivePtr perspective);

  // --- the whole workspace, from its root: Fix Workspace rebuilds its
  // database on its own stream, Delete removes it from the client (and its
  // local folders as the user chooses), Move takes its files to an empty
  // folder. Other folders do nothing. ---
  void DoFixWorkspace(CPerspectivePtr perspective);
  void DoDeleteWorkspace(CPerspectivePtr perspective);
  void DoMoveWorkspace(CPerspectivePtr perspective);
  // How Move asks for a folder (the toolkit's folder dialog unless a test
  // puts its own): false for Cancel, else the chosen folder in strChosen.
  typedef std::function<bool(wxWindow* pParent, const wxString& strStart, wxString& strChosen)> TAskFolder;
  static void SetFolderAsker(const TAskFolder& fnAsk);

private:
  // Delete on this folder: the workspace from its top folder, else the
  // folder through the factory's delete.
  void DeleteFolderOrWorkspace(CPerspectivePtr perspective);
  void CompleteSucceededUpdate(TUpdateWorkspaceParams& params, CMappingNodeFactory& factory);
  // Gives the workspace back its own view and connection.
  void RestoreView(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection);
  // Whether the folder's local directory exists, asked again.
  void UpdateExistsOnClient();
  // The listing's parts, in the order they append.
  void AddRootNodes(VCM::CArray<CNodePtr>& aChildren);
  // A listing's children as they are made, all at once by a refresh or a
  // slice at a time from a worker's read (VWXMappingFolderNodeListing.cpp).
  struct TChildMaking;
  // What comes before the database items: the root's nodes.
  void BeginMaking(TChildMaking& making);
  // Lists the database itself unless the making holds the worker's read;
  // false when the workspace could not be opened.
  bool PrepareDatabaseItems(TChildMaking& making);
  // Makes what is left of the children, or (sliced) what one slice may;
  // true once every child is made.
  bool MakeChildren(TChildMaking& making, bool bSliced);
  CNodePtr ListedFileNode(const VRO::CFileEnum::TEntry& entry, unsigned int nFolderID);
  // The making of the worker's read; null when the read no longer stands.
  std::shared_ptr<TChildMaking> MakingFrom(const std::shared_ptr<CFolderListingTask>& pTask);
  // The made children of a finished making taken as the refresh's, while
  // the read still stands; false when none is held. The read itself is let
  // go of either way.
  bool TakeMadeChildren(VCM::CArray<CNodePtr>& aChildren);
  // Whether the making's children are merged and its windows not yet told.
  bool IsMakingMerged() const;
  // The worker's read once it is in, made into nodes a slice at a time.
  void InstallListing(const std::shared_ptr<CFolderListingTask>& pTask);
  // One turn's work of the listing: a slice, the merge or the telling;
  // true while more is left.
  bool MakeNextSlice();
  // One slice of the making; true once the merge is due. A making done in
  // its first slice merges at once, one that took more in the next turn.
  bool MakeSlice();
  // Merges what was made (or lists the folder itself when nothing stands)
  // and tells the windows still waiting, unless that waits for a turn.
  void FinishListing();
  // Ends a merged listing: the windows still waiting are told.
  void EndListing();
  // Ends a listing without merging anything.
  void DropListing();
  // The making goes, its read a slice at a time.
  void LetGoOfMaking();
  // Each window still waiting told that the folder is listed.
  void TellListingWaiters(const std::shared_ptr<CListingWaiters>& pWaiters);
  void AddListingWaiter(wxWindow* pWindow, std::function<void()> fnListed, std::function<bool()> fnWanted);
  // Whether a window still waits for the listing and wants it; the others
  // are let go.
  bool IsListingWanted();
  // The controlled names the local passes leave out, matched once for both
  // (and the listed file nodes given their look at the disk on the way).
  struct TListedNames;
  void AddLocalFiles(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing, const TListedNames& listed,
                     size_t nFrom, size_t nTo);
  void AddLocalFolders(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                       const TListedNames& listed, size_t nFrom, size_t nTo);
  // Reports a core failure on the workspace's connection's log (the main
  // frame's without a connection).
  void ReportFailure(const wchar_t* pszFormat, const EBaseException& e) const;
  // Whether the workspace's database opens; a root whose folder is gone
  // says so on that log, once until the database opens again.
  bool HasDatabaseOrTellRootMissing(const VRW::CWorkspacePtr& workspace);
  // A workspace whose database cannot be opened counts as one without.
  static bool HasDatabase(VRW::CWorkspace& workspace);
  // Asks until the user picks an empty folder outside every workspace (made
  // when missing) or cancels.
  bool ChooseMoveTarget(CPerspectivePtr perspective, const wxString& strStart, VCM::CFilePath& target);

  bool m_bTopLevel;
  VRO::TFolder m_tFolder;
  unsigned int m_nParentFolderID;
  VCM::CString m_strTreeText;
  mutable int32_t m_nChangesCount;
  mutable bool m_bMappedTestDone;
  mutable bool m_bIsMapped;
  mutable int32_t m_nPathMapIndex;
  bool m_bCustomActionsLoaded;
  bool m_bDeleted;
  VCM::CArray<VRO::TCustomAction> m_aCustomActions;
  VCM::CArray<unsigned int> m_aCustomActionCommands;
  unsigned int m_nFolderCount;
  unsigned int m_nFileCount;
  unsigned int m_nListingNumber = 0;
  // The worker's task while it runs, waits for its completion or its read
  // is made into nodes.
  std::weak_ptr<CFolderListingTask> m_pRunningListing;
  // The worker's read being made into nodes over idle turns.
  std::shared_ptr<TChildMaking> m_pMaking;
  // The windows waiting for the worker's listing.
  // The windows waiting for the worker's listing
  // (VWXMappingFolderNodeWorker.cpp).
  std::shared_ptr<CListingWaiters> m_pWaiters;
  mutable int32_t m_nServerStatus;
  // The root told the log that its folder is gone.
  bool m_bRootMissingTold = false;

  int m_nSynchronousUpdates;
  bool m_bLastUpdateSucceeded = false;
  bool m_bLastUpdateCancelled = false;
  int m_nEndedUpdates = 0;
  bool m_bLastCompletionOnGui = false;
  VCM::CString m_strLastUpdateError;
};

} // namespace VWX
} // namespace KOLVEX
