#pragma once
// The nodes of one repository of a server: every node that belongs to the
// repository as a whole, kept in caches by what identifies it, the node
// factory of each of its streams and of each of its workspaces, and the
// repository's view. It owns the nodes and the sub-factories and holds a
// counted reference to the view.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VWXLoaderSession.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXReposNodePtr.h"
#include "VWXTypedNodePtr.h"

class wxWindow;

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
struct TTaskRecord;
} // namespace VDB
namespace VRO {
struct TFile;
struct TFolder;
class CReposViewProxy;
struct TChange;
struct TCustomAction;
struct TFileSearchInfo;
struct TIssue;
struct TIssueFile;
struct TIssueView;
struct TMergePath;
struct TReport;
struct TStream;
struct TStreamData;
struct TStreamDataHistory;
struct TUserIssue;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWA {
class CFileData;
} // namespace VWA

namespace VWX {

class CConnectionNodeFactory;
class CMappingNodeFactory;
class CStreamNodeFactory;
struct TMergeWorkerParams;

// The order of the merge's changesets: ascending by changeset number.
int SortChanges(const VRO::TChange* a, const VRO::TChange* b);

class CReposNodeFactory : public CNodeFactory
{
public:
  // The view may be null: the factory then has none until SetRepos.
  CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory, VRO::CReposViewProxy* pRepos);
  CReposNodeFactory(const CReposNodeFactory&) = delete;
  CReposNodeFactory& operator=(const CReposNodeFactory&) = delete;
  ~CReposNodeFactory() override;

  // Takes the node out of its cache and deletes it; the repository node
  // stays, a project item is retired, a list member is deleted only when
  // it is listed.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return m_pConnectionFactory; }

  // The session the repository's windows load over off the GUI thread;
  // GUI thread only.
  CLoaderSession& GetLoaderSession() { return m_tLoaderSession; }

  // The repository's view, whose flag word tells which perspective kinds
  // the repository offers; null when there is none.
  VRO::CReposViewProxy* GetReposView() const;

  // --- single nodes: made on first use, then the same node ---
  CReposNodePtr GetReposNode();
  CStreamsNodePtr GetStreamsNode();
  // The same node as a plain handle, for the windows that root a tree there.
  CNodePtr GetStreamsRoot();
  CProjectsNodePtr GetProjectsNode();
  CMyTasksNodePtr GetMyTasksNode();
  CMyWorkNodePtr GetMyWorkNode();
  CMyWorkspacesNodePtr GetMyWorkspacesNode();
  CStreamHierarchyNodePtr GetStreamHierarchyNode();
  CIssueViewsNodePtr GetIssueViewsNode();
  CIssueFindResultNodePtr GetIssueFindResultNode();
  CMyIssuesNodePtr GetMyIssuesNode();
  CIssuesNodePtr GetIssuesNode();
  CMyReviewsNodePtr GetMyReviewsNode();
  CMyShelvesetsNodePtr GetMyShelvesetsNode();
  CMIMEAdminNodePtr GetMIMEAdminNode();
  CReposScriptsNodePtr GetReposScriptsNode();
  CReportsNodePtr GetReportsNode();
  CMergePathsNodePtr GetMergePathsNode();
  CComponentsAdminNodePtr GetComponentsAdminNode();
  CAllPendingMergeChangesetsNodePtr GetAllPendingMergeChangesetsNode();
  CMergeChangesetsNodePtr GetMergeChangesetsNode();
  CUnshelveChangesetsNodePtr GetUnshelveChangesetsNode();
  CUnshelveStreamsNodePtr GetUnshelveStreamsNode();
  CMergesNodePtr GetMergesNode();
  CMergeIssuesNodePtr GetMergeIssuesNode();
  CArchivedChangesetsAllNodePtr GetArchivedChangesetsAllNode();
  // The repository in the navigation tree.
  CNavReposNodePtr GetNavReposNode();
  // The repository's workspaces in the navigation tree.
  CNavWorkspacesNodePtr GetNavWorkspacesNode();

  // --- keyed nodes: made on first use of the key, brought up to date on
  // later ones ---
  CStreamPlaceholderNodePtr GetStreamPlaceholderNode(const VRO::TChange& change);
  CIssueViewNodePtr GetIssueViewNode(const VRO::TIssueView& view);
  CIssueViewFolderNodePtr GetIssueViewFolderNode(const VRO::TIssueView& view);
  CIssueNodePtr GetIssueNode(const VRO::TIssue& issue);
  // The same, for a caller asking for many issues in the order of their
  // IDs: nHint, -1 at first, keeps where the last one was found.
  CIssueNodePtr GetIssueNode(const VRO::TIssue& issue, int& nHint);
  CIssueFileNodePtr GetIssueFileNode(const VRO::TIssueFile& file, bool bFirst, bool bSecond);
  CMyIssueNodePtr GetMyIssueNode(const VRO::TUserIssue& record);
  CMIMENodePtr GetMIMENode(const VDB::TMIMERecord& record);
  // A cached script keeps the name it was made with.
  CReposScriptNodePtr GetReposScriptNode(unsigned short nScriptID, const wchar_t* pszName);
  CMyReviewNodePtr GetMyReviewNode(const VRO::TIssue& review, const VRO::TChange& change);
  CMyShelvesetNodePtr GetMyShelvesetNode(const VRO::TChange& change);
  CReportNodePtr GetReportNode(const VRO::TReport& report, const VCM::CString& strXSLT,
                               const VCM::CString& strIntermediateXSLT);
  CReportFolderNodePtr GetReportFolderNode(const VRO::TReport& report);
  CMergePathNodePtr GetMergePathNode(const VRO::TMergePath& path);
  CMergePathMergedChangesetsNodePtr GetMergePathMergedChangesetsNode(const VRO::TMergePath& path);
  CMergePathUnmergedChangesetsNodePtr GetMergePathUnmergedChangesetsNode(const VRO::TMergePath& path);
  CMergePathPartialChangesetsNodePtr GetMergePathPartialChangesetsNode(const VRO::TMergePath& path);
  CMergePathPendingChangesetsNodePtr GetMergePathPendingChangesetsNode(const VRO::TMergePath& path);
  CMergePathExcludedChangesetsNodePtr GetMergePathExcludedChangesetsNode(const VRO::TMergePath& path);
  CMergePathInProgressChangesetsNodePtr GetMergePathInProgressChangesetsNode(const VRO::TMergePath& path);
  CStreamDataHistoryNodePtr GetStreamDataHistoryNode(const VRO::TStreamData& item);
  CStreamDataHistoryActivityNodePtr GetStreamDataHistoryActivityNode(const VRO::TStreamData& item);
  CStreamDataHistoryItemNodePtr GetStreamDataHistoryItemNode(const VRO::TStreamDataHistory& entry);
  CStreamDataCreationHierarchyNodePtr GetStreamDataCreationHierarchyNode(const VRO::TStreamData& item);
  CMyTaskNodePtr GetMyTaskNode(const VDB::TTaskRecord& task);
  CMyTaskPendingMergeNodePtr GetMyTaskPendingMergeNode(const unsigned int& nItemID);
  CMyGroupTaskNodePtr GetMyGroupTaskNode(const unsigned int& nItemID);
  CProjectBacklogNodePtr GetProjectBacklogNode(unsigned int nProjectID);
  CChangesetLinkedTasksNodePtr GetChangesetLinkedTasksNode(const unsigned int& nChangesetID);
  CStreamAssignTasksNodePtr GetStreamAssignTasksNode(const unsigned int& nStreamID);
  CStreamTypeChangesetNodePtr GetStreamTypeChangesetNode(const VRO::TStreamData& item, bool bFlag);
  CStreamTypeChildReleasesNodePtr GetStreamTypeChildReleasesNode(unsigned int nItemID);
  CStreamTypeChildFeaturesNodePtr GetStreamTypeChildFeaturesNode(unsigned int nItemID);
  CStreamTypeReleaseNodePtr GetStreamTypeReleaseNode(const VRO::TStreamData& item);
  CProjectReportNodePtr GetProjectReportNode(const VRO::TStreamData& item);
  CVersionReportNodePtr GetVersionReportNode(const VRO::TStreamData& item);

  // --- list nodes: a new node on every call ---
  CStreamCompareNodePtr GetStreamCompareNode(const VCM::CString& strFirst, const VCM::CString& strSecond);
  CStreamSearchNodePtr GetStreamSearchNode(VCM::CString strStreamName, const VCM::CFilePath& folder);
  CStreamSearchResultsNodePtr GetStreamSearchResultsNode();
  CStreamSearchResultFileNodePtr GetStreamSearchResultFileNode(unsigned int nStreamID, VCM::CString strPath,
                                                               const VRO::TFileSearchInfo& info);
  CStreamSearchResultFileLineNodePtr GetStreamSearchResultFileLineNode(unsigned int nStreamID, unsigned int nFileID,
                                                                       const VCM::CFilePath& path, unsigned int nLine,
                                                                       VCM::CString strLine, unsigned int nColumn,
                                                                       VCM::CString strMatch);
  CAnnotateHistoryNodePtr GetAnnotateHistoryNode(const VCM::CFilePath& path, const VWA::CFileData* pFileData);
  CIssueFilesNodePtr GetIssueFilesNode(unsigned int nIssueID, bool bFirst, bool bSecond);
  // An issue not yet saved: a node of its own for each New, kept in no
  // cache, until its window lets it go or the factory goes.
  CIssueNodePtr GetNewIssueNode(unsigned int nIssueTypeID, unsigned int nSecond, const VCM::CString& strTypeName,
                                unsigned int nFourth);
  // The window that showed a new issue closed: its node goes at the next
  // idle pass. Looked up by address, so a node that is no new issue of this
  // factory's (or is already gone) is never touched.
  void ReleaseNewIssueNode(const CNode* pNode);

  // --- project items ---
  // The node of the item's kind (0 to 5), made or brought up to date; an
  // unknown kind gives an empty handle and is not cached.
  CStreamTypeNodePtr GetStreamDataNode(const VRO::TStreamData& item);
  // A cached item without a refetch asks no server; otherwise the online
  // view is asked for the item. Empty for ID 0, offline, or an item the
  // server lacks.
  CStreamTypeNodePtr GetStreamDataNode(unsigned int nItemID, bool bRefetch);
  // One node for every task, renamed for each later task.
  CStreamTypeReleasesNodePtr GetStreamTypeReleasesNode(const VRO::TStreamData& task);
  CStreamTypeFilesNodePtr GetStreamTypeFilesNode(CStreamTypeNodePtr item);
  CStreamTypeListNodePtr GetStreamTypeListNode(CStreamTypeNodePtr item);

  // --- streams and workspaces ---
  CStreamNodePtr GetStreamNode(const VRO::TStream& stream);
  // A known stream asks no server; an unknown one is searched for in the
  // online view's streams, fetched once more when not found.
  CStreamNodePtr GetStreamNode(unsigned int nStreamID);
  // The workspace's root folder node, through its workspace factory.
  CMappingFolderNodePtr GetMappingNode(VRW::TObjectRef<VRW::CWorkspace> workspace);
  // The root folder of each of the repository's workspaces on this
  // machine, appended in the order the workspace list gives them.
  void AppendWorkspaceRoots(VCM::CArray<CNodePtr>& aChildren);
  const VCM::CMap<unsigned int, CMappingNodeFactory*>& GetMappingFactories() const { return m_mapMappingFactories; }
  const VCM::CMap<unsigned int, CStreamNodeFactory*>& GetStreamFactories() const { return m_mapStreamFactories; }
  // Forget a sub-factory without deleting it: the caller owns it.
  void RemoveStreamFactory(const CStreamNodeFactory* pFactory);
  void RemoveMappingFactory(const CMappingNodeFactory* pFactory);
  // Takes the factory of a workspace, replacing (and deleting) one under
  // that ID: for whoever builds a workspace's factory of another class.
  void SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory);

  // Takes another view object of the repository and fetches every
  // workspace factory's workspace anew through it.
  void SetRepos(VRO::CReposViewProxy* pView);

  // --- merges between streams ---
  // Asks how unless the caller chose, then merges on a worker: on the
  // server changeset by changeset, or loaded into the source stream's
  // interactive merge, which opens in a modal window of its own. False
  // when the repository is offline or its server cannot merge changesets;
  // true when the merge started or the user cancelled. The changes are
  // copied, not changed.
  bool MergeChangesets(const unsigned int& nSrcStreamID, const unsigned int& nDstStreamID,
                       VCM::CArray<VRO::TChange>& aChanges, bool bChoicePreset, bool bAutomatic, bool bMergeOption);
  // The worker's task and its completion, which destroys the record.
  void OnMergeWorker(void* pData);
  void OnMergeWorkerCompleted(void* pData);
  // The nodes that show merge state, those made so far, refreshed.
  void RefreshAfterMerge(unsigned int nDstStreamID);

  // --- rollback and synchronisation ---
  // Loads an interactive merge of the changeset back out of its own stream
  // and shows it in a modal floating frame, where the user checks and
  // submits the reversing changes; false, after saying why, when it could
  // not, and false without a word offline.
  bool RollbackChangeset(const unsigned int& nStreamID, const VRO::TChange& change);
  // Makes the target stream's folder (empty: the whole stream) identical
  // to a source the user picks and confirms, as one new changeset; what
  // fails is written to the log pane.
  void SynchroniseStream(CPerspectivePtr perspective, unsigned int nTargetStreamID, const VCM::CFilePath& targetPath);
  // The property sheet of a folder of a stream, on the main frame; true
  // when the user left it with OK.
  bool EditStreamFolderProperties(const VRO::TStream& stream, const VCM::CFilePath& path, const VRO::TFolder& folder);
  // The property sheet of a stream or stream folder, on the main frame;
  // true when the user left it with OK.
  bool EditStreamProperties(const VRO::TStream& stream);
  // The Move/Rename dialog of a stream or stream folder, on the main frame;
  // true when the server moved it.
  bool MoveStream(const VRO::TStream& stream);
  // Opens the repository's streams window in the perspective.
  void ShowStreamHierarchy(CPerspectivePtr perspective);
  // The same for a file of a stream; true for OK.
  bool EditStreamFileProperties(const VRO::TStream& stream, const VCM::CFilePath& path, const VRO::TFile& file);
  // The question before a stream (an empty name: several streams) is
  // deleted for good, on the main frame; true for OK.
  bool ConfirmStreamDelete(const VCM::CString& strStreamName);
  // A new workspace of the stream in the workspace property sheet.
  void CreateWorkspaceForStream(wxWindow* pParent, unsigned int nStreamID);
  // "Select Action" over the stream's actions, performed on the server.
  void LaunchStreamCustomActions(const VCM::CArray<VRO::TCustomAction>& aActions, unsigned int nStreamID);

  // --- refreshes and resets ---
  void ResetCustomActions();
  void ResetMappingCustomActions();
  void RefreshPendingMerges();
  void RefreshTasks();
  // The pending counts of the merge rules that have nodes, summed.
  unsigned int GetPendingMergeCount() const;

  // The page an issue type's form opened on last; 0 when none was stored.
  int GetIssueXRCInitPage(unsigned int nIssueTypeID) const;
  void SetIssueXRCInitPage(unsigned int nIssueTypeID, int nPage);

  // The project items taken out through RemoveNode, alive until the
  // factory goes.
  const VCM::CArray<CNode*>& GetRetiredNodes() const { return m_aRetired; }

private:
  void MergeOnServer(TMergeWorkerParams& tParams, VCM::CArray<VRO::TChange>& aRemaining);
  void LoadInteractiveMerge(TMergeWorkerParams& tParams, const VCM::CArray<VRO::TChange>& aRemaining);

  template <class T>
  T* GetSingle(T*& pSlot);
  // Clears the single-node member that holds the node; false when none.
  bool ClearSingle(CNode* pNode);
  bool RemoveFromList(CNode* pNode);
  void RemoveKeyed(CNode* pNode);
  void RemoveMergeListOrItemEntry(CNode* pNode);
  void RemoveItemEntry(CNode* pNode);
  void RetireStreamData(CNode* pNode);
  void DeleteCaches();
  void DeleteSingles();

  // 1-13
  VCM::CMap<unsigned int, CIssueViewNode*> m_mapIssueViews;
  VCM::CMap<unsigned int, CIssueViewFolderNode*> m_mapIssueViewFolders;
  VCM::CMap<unsigned int, CIssueNode*> m_mapIssues;
  VCM::CMap<unsigned int, CIssueFileNode*> m_mapIssueFiles;
  VCM::CMap<unsigned int, CIssueFileNode*> m_mapIssueFilesFirst;
  VCM::CMap<unsigned int, CMyIssueNode*> m_mapMyIssues;
  VCM::CMap<VCM::CString, CMIMENode*> m_mapMIMETypes;
  VCM::CMap<unsigned int, CMyReviewNode*> m_mapMyReviews;
  VCM::CMap<unsigned int, CReportNode*> m_mapReports;
  VCM::CMap<unsigned int, CReportFolderNode*> m_mapReportFolders;
  VCM::CMap<unsigned int, CMergePathNode*> m_mapMergePaths;
  VCM::CMap<unsigned short, CReposScriptNode*> m_mapReposScripts;
  VCM::CMap<VCM::CString, CMyShelvesetNode*> m_mapMyShelvesets;
  // 14-21
  VCM::CArray<CIssueFilesNode*> m_aIssueFilesLists;
  VCM::CArray<CIssueNode*> m_aNewIssues;
  VCM::CArray<CIssueFilesNode*> m_aIssueFilesListsFirst;
  VCM::CArray<CStreamCompareNode*> m_aStreamCompares;
  VCM::CArray<CStreamSearchNode*> m_aStreamSearches;
  VCM::CArray<CStreamSearchResultsNode*> m_aSearchResults;
  VCM::CArray<CStreamSearchResultFileNode*> m_aSearchResultFiles;
  VCM::CArray<CStreamSearchResultFileLineNode*> m_aSearchResultLines;
  VCM::CArray<CAnnotateHistoryNode*> m_aAnnotates;
  // 22-27
  VCM::CMap<unsigned int, CMergePathMergedChangesetsNode*> m_mapMergedChangesets;
  VCM::CMap<unsigned int, CMergePathUnmergedChangesetsNode*> m_mapUnmergedChangesets;
  VCM::CMap<unsigned int, CMergePathPartialChangesetsNode*> m_mapPartialChangesets;
  VCM::CMap<unsigned int, CMergePathPendingChangesetsNode*> m_mapPendingChangesets;
  VCM::CMap<unsigned int, CMergePathExcludedChangesetsNode*> m_mapExcludedChangesets;
  VCM::CMap<unsigned int, CMergePathInProgressChangesetsNode*> m_mapInProgressChangesets;
  // 28-44
  VCM::CMap<unsigned int, CStreamTypeNode*> m_mapStreamData;
  VCM::CMap<unsigned int, CStreamDataHistoryNode*> m_mapStreamDataHistory;
  VCM::CMap<VCM::CString, CStreamDataHistoryActivityNode*> m_mapStreamDataActivity;
  VCM::CMap<unsigned int, CStreamDataHistoryItemNode*> m_mapStreamDataHistoryItems;
  VCM::CMap<unsigned int, CStreamDataCreationHierarchyNode*> m_mapCreationHierarchies;
  VCM::CMap<unsigned int, CMyTaskNode*> m_mapMyTasks;
  VCM::CMap<unsigned int, CMyTaskPendingMergeNode*> m_mapMyTaskPendingMerges;
  VCM::CMap<unsigned int, CMyGroupTaskNode*> m_mapMyGroupTasks;
  VCM::CMap<unsigned int, CProjectBacklogNode*> m_mapProjectBacklogs;
  VCM::CMap<unsigned int, CStreamTypeFilesNode*> m_mapStreamTypeFiles;
  VCM::CMap<unsigned int, CStreamTypeListNode*> m_mapStreamTypeLists;
  VCM::CMap<unsigned int, CChangesetLinkedTasksNode*> m_mapChangesetLinkedTasks;
  VCM::CMap<unsigned int, CStreamAssignTasksNode*> m_mapStreamAssignTasks;
  VCM::CMap<VCM::CString, CStreamTypeChangesetNode*> m_mapStreamTypeChangesets;
  VCM::CMap<unsigned int, CStreamTypeReleaseNode*> m_mapStreamTypeReleases;
  VCM::CMap<unsigned int, CProjectReportNode*> m_mapProjectReports;
  VCM::CMap<unsigned int, CVersionReportNode*> m_mapVersionReports;
  // 45-50
  CReposNode* m_pReposNode;
  CStreamsNode* m_pStreamsNode;
  CProjectsNode* m_pProjectsNode;
  CMyTasksNode* m_pMyTasksNode;
  CMyWorkNode* m_pMyWorkNode;
  CMyWorkspacesNode* m_pMyWorkspacesNode;
  // 51
  VCM::CMap<unsigned int, CStreamPlaceholderNode*> m_mapStreamPlaceholders;
  // 52-72
  CIssueFindResultNode* m_pIssueFindResultNode;
  CIssueViewsNode* m_pIssueViewsNode;
  CMyIssuesNode* m_pMyIssuesNode;
  CIssuesNode* m_pIssuesNode;
  CStreamHierarchyNode* m_pStreamHierarchyNode;
  CMIMEAdminNode* m_pMIMEAdminNode;
  CMyReviewsNode* m_pMyReviewsNode;
  CReportsNode* m_pReportsNode;
  CMergePathsNode* m_pMergePathsNode;
  CComponentsAdminNode* m_pComponentsAdminNode;
  CAllPendingMergeChangesetsNode* m_pAllPendingMergesNode;
  CMergeChangesetsNode* m_pMergeChangesetsNode;
  CUnshelveChangesetsNode* m_pUnshelveChangesetsNode;
  CUnshelveStreamsNode* m_pUnshelveStreamsNode;
  CMergeIssuesNode* m_pMergeIssuesNode;
  CReposScriptsNode* m_pReposScriptsNode;
  CMyShelvesetsNode* m_pMyShelvesetsNode;
  CNavReposNode* m_pNavReposNode;
  CNavWorkspacesNode* m_pNavWorkspacesNode;
  CMergesNode* m_pMergesNode;
  CStreamTypeReleasesNode* m_pStreamTypeReleasesNode;
  // 73-75
  VCM::CMap<unsigned int, CStreamTypeChildReleasesNode*> m_mapChildReleases;
  VCM::CMap<unsigned int, CStreamTypeChildFeaturesNode*> m_mapChildFeatures;
  CArchivedChangesetsAllNode* m_pArchivedChangesetsAllNode;
  // 76-81
  VCM::CMap<unsigned int, CMappingNodeFactory*> m_mapMappingFactories;
  VCM::CMap<unsigned int, CStreamNodeFactory*> m_mapStreamFactories;
  VCM::CMap<unsigned int, int> m_mapIssueXRCInitPages;
  VCM::CArray<CNode*> m_aRetired;
  CConnectionNodeFactory* m_pConnectionFactory;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tReposView;
  CLoaderSession m_tLoaderSession;
};

} // namespace VWX
} // namespace KOLVEX
