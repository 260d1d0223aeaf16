/*
 * Owns the nodes of one repository and decides how each leaves the client. A node sits in one of
 * three kinds of store: a single pointer, a map under its own key, or a plain list. RemoveNode
 * uses the node's type to find the store, takes the node out and then deletes it, except that
 * project items are moved to a retired list and live until the destructor. Keyed types pass
 * through a chain of three switches, each handing on what it does not know. The destructor empties
 * the stores in a fixed order that ends with the repository node, and sub-factories can also be
 * forgotten without being deleted.
 */
#include "VWXReposNodeFactory.h"

#include "VROChange.h"
#include "VROReposViewProxy.h"
#include "VWXGuiThreadCheck.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactoryNodes.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// Compares instead of subtracting, so large IDs cannot wrap to the wrong sign. IDs 7 and 12 give
// -1, 12 and 7 give 1, and equal IDs give 0.
int SortChanges(const VRO::TChange* a, const VRO::TChange* b)
{
  if (a->nID < b->nID)
    return -1;
  return a->nID > b->nID ? 1 : 0;
}

// Makes no nodes. A null pointer marks a single node that has not been asked for yet, so a new
// single-node member must be set to null here as well.
CReposNodeFactory::CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory, VRO::CReposViewProxy* pRepos)
  : m_pReposNode(nullptr), m_pStreamsNode(nullptr), m_pProjectsNode(nullptr), m_pMyTasksNode(nullptr),
    m_pMyWorkNode(nullptr), m_pMyWorkspacesNode(nullptr), m_pIssueFindResultNode(nullptr), m_pIssueViewsNode(nullptr),
    m_pMyIssuesNode(nullptr), m_pIssuesNode(nullptr), m_pStreamHierarchyNode(nullptr), m_pMIMEAdminNode(nullptr),
    m_pMyReviewsNode(nullptr), m_pReportsNode(nullptr), m_pMergePathsNode(nullptr), m_pComponentsAdminNode(nullptr),
    m_pAllPendingMergesNode(nullptr), m_pMergeChangesetsNode(nullptr), m_pUnshelveChangesetsNode(nullptr),
    m_pUnshelveStreamsNode(nullptr), m_pMergeIssuesNode(nullptr), m_pReposScriptsNode(nullptr),
    m_pMyShelvesetsNode(nullptr), m_pNavReposNode(nullptr), m_pNavWorkspacesNode(nullptr), m_pMergesNode(nullptr),
    m_pStreamTypeReleasesNode(nullptr), m_pArchivedChangesetsAllNode(nullptr), m_pConnectionFactory(pConnectionFactory),
    m_tReposView(pRepos)
{
}

// Sub-factories first, as their nodes may hang below the repository's; the
// repository node last, as every other node of the repository may name it.
CReposNodeFactory::~CReposNodeFactory()
{
  // Deletes the sub-factories the maps still hold. One that was taken out through
  // RemoveMappingFactory or RemoveStreamFactory is its caller's to delete and is not touched.
  DeleteValues(m_mapMappingFactories);
  DeleteValues(m_mapStreamFactories);
  DeleteCaches();
  // The lists hold nodes that no map knows, so each list needs its own line here or its nodes
  // would leak.
  DeleteValues(m_aIssueFilesLists);
  DeleteValues(m_aIssueFilesListsFirst);
  DeleteValues(m_aNewIssues);
  DeleteValues(m_aStreamCompares);
  DeleteValues(m_aStreamSearches);
  DeleteValues(m_aSearchResults);
  DeleteValues(m_aSearchResultFiles);
  DeleteValues(m_aSearchResultLines);
  DeleteValues(m_aAnnotates);
  DeleteSingles();
  // Retired items go after the caches and the other single nodes, so they are still alive while
  // nodes that may refer to them are being deleted.
  DeleteValues(m_aRetired);
  // This node and the next are not covered by DeleteSingles, so they have to be deleted here.
  DeleteSingle(m_pStreamTypeReleasesNode);
  DeleteSingle(m_pArchivedChangesetsAllNode);
  DeleteSingle(m_pReposNode);
}

// Covers every keyed node map except the stream placeholders, which DeleteSingles empties. A new
// map needs a line here and a case in the removal switches; without the first its nodes leak,
// without the second a removed node leaves a dangling entry.
void CReposNodeFactory::DeleteCaches()
{
  DeleteValues(m_mapIssueViews);
  DeleteValues(m_mapIssueViewFolders);
  DeleteValues(m_mapIssueFiles);
  DeleteValues(m_mapIssueFilesFirst);
  DeleteValues(m_mapMyIssues);
  DeleteValues(m_mapIssues);
  DeleteValues(m_mapMIMETypes);
  DeleteValues(m_mapMyReviews);
  DeleteValues(m_mapReports);
  DeleteValues(m_mapReportFolders);
  DeleteValues(m_mapMergePaths);
  DeleteValues(m_mapReposScripts);
  DeleteValues(m_mapMyShelvesets);
  DeleteValues(m_mapMergedChangesets);
  DeleteValues(m_mapUnmergedChangesets);
  DeleteValues(m_mapPartialChangesets);
  DeleteValues(m_mapPendingChangesets);
  DeleteValues(m_mapExcludedChangesets);
  DeleteValues(m_mapInProgressChangesets);
  DeleteValues(m_mapStreamData);
  DeleteValues(m_mapStreamDataHistory);
  DeleteValues(m_mapStreamDataActivity);
  DeleteValues(m_mapStreamDataHistoryItems);
  DeleteValues(m_mapCreationHierarchies);
  DeleteValues(m_mapMyTasks);
  DeleteValues(m_mapMyTaskPendingMerges);
  DeleteValues(m_mapMyGroupTasks);
  DeleteValues(m_mapProjectBacklogs);
  DeleteValues(m_mapStreamTypeFiles);
  DeleteValues(m_mapStreamTypeLists);
  DeleteValues(m_mapChangesetLinkedTasks);
  DeleteValues(m_mapStreamAssignTasks);
  DeleteValues(m_mapStreamTypeChangesets);
  DeleteValues(m_mapStreamTypeReleases);
  DeleteValues(m_mapChildReleases);
  DeleteValues(m_mapChildFeatures);
  DeleteValues(m_mapProjectReports);
  DeleteValues(m_mapVersionReports);
}

// Three single nodes are left to the destructor: the repository node, the releases node and the
// node of all archived changesets.
void CReposNodeFactory::DeleteSingles()
{
  DeleteSingle(m_pIssueFindResultNode);
  DeleteSingle(m_pIssueViewsNode);
  DeleteSingle(m_pMyIssuesNode);
  DeleteSingle(m_pIssuesNode);
  DeleteSingle(m_pStreamsNode);
  DeleteSingle(m_pProjectsNode);
  DeleteSingle(m_pMyTasksNode);
  DeleteSingle(m_pMyWorkNode);
  DeleteSingle(m_pMyWorkspacesNode);
  DeleteSingle(m_pStreamHierarchyNode);
  // The one map in this method, emptied right after the stream hierarchy node has gone.
  DeleteValues(m_mapStreamPlaceholders);
  DeleteSingle(m_pMIMEAdminNode);
  DeleteSingle(m_pMyReviewsNode);
  DeleteSingle(m_pReportsNode);
  DeleteSingle(m_pMergePathsNode);
  DeleteSingle(m_pComponentsAdminNode);
  DeleteSingle(m_pAllPendingMergesNode);
  DeleteSingle(m_pMergeChangesetsNode);
  DeleteSingle(m_pUnshelveChangesetsNode);
  DeleteSingle(m_pUnshelveStreamsNode);
  DeleteSingle(m_pMergeIssuesNode);
  DeleteSingle(m_pReposScriptsNode);
  DeleteSingle(m_pMyShelvesetsNode);
  DeleteSingle(m_pNavReposNode);
  DeleteSingle(m_pNavWorkspacesNode);
  DeleteSingle(m_pMergesNode);
}

// --- removal ------------------------------------------------------------------------------------

void CReposNodeFactory::RemoveNode(CNode* pNode)
{
  // The stores are changed without a lock, so removal belongs to the GUI thread alone.
  AssertGuiThread();
  // The repository node lives as long as the factory; only the destructor deletes it.
  if (pNode == nullptr || pNode->GetType() == NODE_TYPE_REPOSITORY)
    return;
  // Must return before the deleting branches below: a project item may still be referred to after
  // its removal, so it is retired and its memory stays valid.
  if (pNode->GetType() == NODE_TYPE_STREAM_TYPE_ITEM)
  {
    RetireStreamData(pNode);
    return;
  }
  // The member is cleared before the delete, so it never points at a freed node and the next
  // request for that node starts from null.
  if (ClearSingle(pNode))
  {
    delete pNode;
    return;
  }
  // A new issue's node is listed, not keyed: it has no issue ID yet.
  if (pNode->GetType() == NODE_TYPE_ISSUE && RemoveListed(m_aNewIssues, pNode))
  {
    delete pNode;
    return;
  }
  // A saved issue has the same type as a new one but is not in the new-issue list, so it comes
  // down here and leaves through the default branch.
  switch (pNode->GetType())
  {
  case NODE_TYPE_ANNOTATE_HISTORY:
  case NODE_TYPE_STREAM_COMPARE:
  case NODE_TYPE_ISSUE_FILES:
  case NODE_TYPE_STREAM_SEARCH:
  case NODE_TYPE_STREAM_SEARCH_RESULTS:
  case NODE_TYPE_STREAM_SEARCH_RESULT_FILE:
  case NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE:
    // A list member that is not listed is no node of this factory's.
    if (RemoveFromList(pNode))
      delete pNode;
    return;
  default:
    // The key is read from the node, so the entry has to go before the delete. The delete follows
    // whether or not an entry was found.
    RemoveKeyed(pNode);
    delete pNode;
  }
}

// The type picks the one member that could hold the node. False, for a type without such a member
// or a node that is not the one held, sends RemoveNode on to its next step.
bool CReposNodeFactory::ClearSingle(CNode* pNode)
{
  switch (pNode->GetType())
  {
  case NODE_TYPE_ARCHIVED_CHANGESETS_ALL: return ClearIfHeld(m_pArchivedChangesetsAllNode, pNode);
  case NODE_TYPE_STREAMS: return ClearIfHeld(m_pStreamsNode, pNode);
  case NODE_TYPE_STREAM_HIERARCHY: return ClearIfHeld(m_pStreamHierarchyNode, pNode);
  case NODE_TYPE_ISSUE_VIEWS: return ClearIfHeld(m_pIssueViewsNode, pNode);
  case NODE_TYPE_ISSUE_FIND_RESULT: return ClearIfHeld(m_pIssueFindResultNode, pNode);
  case NODE_TYPE_MY_ISSUES: return ClearIfHeld(m_pMyIssuesNode, pNode);
  case NODE_TYPE_MIME_ADMIN: return ClearIfHeld(m_pMIMEAdminNode, pNode);
  case NODE_TYPE_REPOS_SCRIPTS: return ClearIfHeld(m_pReposScriptsNode, pNode);
  case NODE_TYPE_MY_REVIEWS: return ClearIfHeld(m_pMyReviewsNode, pNode);
  case NODE_TYPE_REPORTS: return ClearIfHeld(m_pReportsNode, pNode);
  case NODE_TYPE_MERGE_CHANGESETS: return ClearIfHeld(m_pMergeChangesetsNode, pNode);
  case NODE_TYPE_UNSHELVE_CHANGESETS: return ClearIfHeld(m_pUnshelveChangesetsNode, pNode);
  case NODE_TYPE_UNSHELVE_STREAMS: return ClearIfHeld(m_pUnshelveStreamsNode, pNode);
  case NODE_TYPE_MERGE_ISSUES: return ClearIfHeld(m_pMergeIssuesNode, pNode);
  case NODE_TYPE_MY_WORKSPACES: return ClearIfHeld(m_pMyWorkspacesNode, pNode);
  case NODE_TYPE_MY_SHELVESETS: return ClearIfHeld(m_pMyShelvesetsNode, pNode);
  case NODE_TYPE_ISSUES: return ClearIfHeld(m_pIssuesNode, pNode);
  case NODE_TYPE_NAV_REPOS: return ClearIfHeld(m_pNavReposNode, pNode);
  case NODE_TYPE_NAV_WORKSPACES: return ClearIfHeld(m_pNavWorkspacesNode, pNode);
  case NODE_TYPE_MERGE_PATHS: return ClearIfHeld(m_pMergePathsNode, pNode);
  case NODE_TYPE_COMPONENTS_ADMIN: return ClearIfHeld(m_pComponentsAdminNode, pNode);
  case NODE_TYPE_MERGES: return ClearIfHeld(m_pMergesNode, pNode);
  case NODE_TYPE_ALL_PENDING_MERGE_CHANGESETS: return ClearIfHeld(m_pAllPendingMergesNode, pNode);
  case NODE_TYPE_PROJECTS: return ClearIfHeld(m_pProjectsNode, pNode);
  case NODE_TYPE_MY_TASKS: return ClearIfHeld(m_pMyTasksNode, pNode);
  case NODE_TYPE_MY_WORK: return ClearIfHeld(m_pMyWorkNode, pNode);
  case NODE_TYPE_STREAM_TYPE_RELEASES: return ClearIfHeld(m_pStreamTypeReleasesNode, pNode);
  default: return false;
  }
}

// The cases must match the list types in RemoveNode. A type present only here would be deleted
// through the default branch with its list entry left behind; one present only there would never
// be deleted.
bool CReposNodeFactory::RemoveFromList(CNode* pNode)
{
  switch (pNode->GetType())
  {
  case NODE_TYPE_ANNOTATE_HISTORY: return RemoveListed(m_aAnnotates, pNode);
  case NODE_TYPE_STREAM_COMPARE: return RemoveListed(m_aStreamCompares, pNode);
  case NODE_TYPE_ISSUE_FILES:
    // Issue file lists are kept in two arrays, and the node's own first flag tells which one it
    // was added to. Searching the other would find nothing and RemoveNode would leave the node
    // alive.
    return RemoveListed(static_cast<CIssueFilesNode*>(pNode)->GetFirstFlag() ? m_aIssueFilesListsFirst
                                                                             : m_aIssueFilesLists,
                        pNode);
  case NODE_TYPE_STREAM_SEARCH: return RemoveListed(m_aStreamSearches, pNode);
  case NODE_TYPE_STREAM_SEARCH_RESULTS: return RemoveListed(m_aSearchResults, pNode);
  case NODE_TYPE_STREAM_SEARCH_RESULT_FILE: return RemoveListed(m_aSearchResultFiles, pNode);
  case NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE: return RemoveListed(m_aSearchResultLines, pNode);
  default: return false;
  }
}

void CReposNodeFactory::RetireStreamData(CNode* pNode)
{
  CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(pNode);
  // With the entry gone, a later request for the same ID makes a new node instead of returning the
  // retired one.
  RemoveEntry(m_mapStreamData, pItem->GetStreamData().nId, pNode);
  // Runs after the entry is out of the map, so the refreshed task nodes no longer find the item
  // there.
  RefreshTasks();
  // From here the list owns the node, and the destructor frees it. Retired nodes add up for as
  // long as the factory lives.
  m_aRetired.Add(pNode);
}

namespace {

// An unchecked cast: it is correct only inside a case that has already matched the node's type to
// T.
template <class T>
const T* As(const CNode* pNode)
{
  return static_cast<const T*>(pNode);
}

} // namespace

// Each node keeps the key its getter stored it under.
void CReposNodeFactory::RemoveKeyed(CNode* pNode)
{
  switch (pNode->GetType())
  {
  case NODE_TYPE_STREAM_PLACEHOLDER:
    // The placeholder is keyed by its stream's ID, not by the ID of the change it was made from.
    RemoveEntry(m_mapStreamPlaceholders, As<CStreamPlaceholderNode>(pNode)->GetRecord().nStreamID, pNode);
    break;
  case NODE_TYPE_ISSUE_VIEW: RemoveEntry(m_mapIssueViews, As<CIssueViewNode>(pNode)->GetRecord().nID, pNode); break;
  case NODE_TYPE_ISSUE_VIEW_FOLDER:
    RemoveEntry(m_mapIssueViewFolders, As<CIssueViewFolderNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_ISSUE: RemoveEntry(m_mapIssues, As<CIssueNode>(pNode)->GetIssue().nId, pNode); break;
  case NODE_TYPE_ISSUE_FILE:
  {
    const CIssueFileNode* pFile = As<CIssueFileNode>(pNode);
    // The same file ID can have a node in both maps, one for each value of the first flag, so the
    // flag must choose the map.
    RemoveEntry(pFile->GetFirstFlag() ? m_mapIssueFilesFirst : m_mapIssueFiles, pFile->GetRecord().nId, pNode);
    break;
  }
  case NODE_TYPE_MY_ISSUE: RemoveEntry(m_mapMyIssues, As<CMyIssueNode>(pNode)->GetUserIssue().nId, pNode); break;
  case NODE_TYPE_CHANGESET_LINKED_TASKS:
    RemoveEntry(m_mapChangesetLinkedTasks, As<CChangesetLinkedTasksNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_MIME: RemoveEntry(m_mapMIMETypes, As<CMIMENode>(pNode)->GetKey(), pNode); break;
  case NODE_TYPE_REPOS_SCRIPT:
    RemoveEntry(m_mapReposScripts, As<CReposScriptNode>(pNode)->GetScriptID(), pNode);
    break;
  case NODE_TYPE_MY_REVIEW: RemoveEntry(m_mapMyReviews, As<CMyReviewNode>(pNode)->GetReview().nId, pNode); break;
  case NODE_TYPE_REPORT: RemoveEntry(m_mapReports, As<CReportNode>(pNode)->GetRecord().nID, pNode); break;
  case NODE_TYPE_REPORT_FOLDER:
    RemoveEntry(m_mapReportFolders, As<CReportFolderNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MY_SHELVESET:
    // The map is keyed by string, so the change's ID is turned into one before the lookup.
    RemoveEntry(m_mapMyShelvesets, As<CMyShelvesetNode>(pNode)->GetChange().pszID.ToString(), pNode);
    break;
  case NODE_TYPE_MERGE_PATH: RemoveEntry(m_mapMergePaths, As<CMergePathNode>(pNode)->GetRecord().nID, pNode); break;
  // Not an error: the type may belong to one of the next two switches.
  default: RemoveMergeListOrItemEntry(pNode);
  }
}

void CReposNodeFactory::RemoveMergeListOrItemEntry(CNode* pNode)
{
  // A merge path can have a node in each of these maps under the same path ID, besides its own in
  // m_mapMergePaths. Removing the merged list of path 12 therefore leaves the pending list of path
  // 12 in place.
  switch (pNode->GetType())
  {
  case NODE_TYPE_MERGE_PATH_MERGED_CHANGESETS:
    RemoveEntry(m_mapMergedChangesets, As<CMergePathMergedChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS:
    RemoveEntry(m_mapUnmergedChangesets, As<CMergePathUnmergedChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MERGE_PATH_PARTIAL_CHANGESETS:
    RemoveEntry(m_mapPartialChangesets, As<CMergePathPartialChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS:
    RemoveEntry(m_mapPendingChangesets, As<CMergePathPendingChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS:
    RemoveEntry(m_mapExcludedChangesets, As<CMergePathExcludedChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS:
    RemoveEntry(m_mapInProgressChangesets, As<CMergePathInProgressChangesetsNode>(pNode)->GetRecord().nID, pNode);
    break;
  default: RemoveItemEntry(pNode);
  }
}

void CReposNodeFactory::RemoveItemEntry(CNode* pNode)
{
  switch (pNode->GetType())
  {
  case NODE_TYPE_PROJECT_BACKLOG:
    RemoveEntry(m_mapProjectBacklogs, As<CProjectBacklogNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_LIST:
    RemoveEntry(m_mapStreamTypeLists, As<CStreamTypeListNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_FILES:
  {
    // Its item outlives it (a removed item is retired, not deleted): the
    // item's next dirty mark must not refresh a deleted node.
    const CStreamTypeFilesNode* pFiles = As<CStreamTypeFilesNode>(pNode);
    if (CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(pFiles->GetItem()))
      pItem->RemoveLink(pNode);
    RemoveEntry(m_mapStreamTypeFiles, pFiles->GetKey(), pNode);
    break;
  }
  case NODE_TYPE_STREAM_DATA_CREATION_HIERARCHY:
    RemoveEntry(m_mapCreationHierarchies, As<CStreamDataCreationHierarchyNode>(pNode)->GetRecord().nId, pNode);
    break;
  // The key is the ID of the project item behind the task, as held in the task's record.
  case NODE_TYPE_MY_TASK: RemoveEntry(m_mapMyTasks, As<CMyTaskNode>(pNode)->GetRecord().nStreamDataId, pNode); break;
  case NODE_TYPE_STREAM_DATA_HISTORY:
    RemoveEntry(m_mapStreamDataHistory, As<CStreamDataHistoryNode>(pNode)->GetRecord().nId, pNode);
    break;
  case NODE_TYPE_STREAM_DATA_HISTORY_ITEM:
    RemoveEntry(m_mapStreamDataHistoryItems, As<CStreamDataHistoryItemNode>(pNode)->GetRecord().nID, pNode);
    break;
  case NODE_TYPE_MY_TASK_PENDING_MERGE:
    RemoveEntry(m_mapMyTaskPendingMerges, As<CMyTaskPendingMergeNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_STREAM_ASSIGN_TASKS:
    RemoveEntry(m_mapStreamAssignTasks, As<CStreamAssignTasksNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_CHANGESET:
    // A string key that the record builds itself. The activity nodes below use another key
    // function of their record, and the two must not be exchanged.
    RemoveEntry(m_mapStreamTypeChangesets, As<CStreamTypeChangesetNode>(pNode)->GetRecord().GetChangesetNodeKey(),
                pNode);
    break;
  case NODE_TYPE_MY_GROUP_TASK: RemoveEntry(m_mapMyGroupTasks, As<CMyGroupTaskNode>(pNode)->GetKey(), pNode); break;
  case NODE_TYPE_STREAM_DATA_HISTORY_ACTIVITY:
    RemoveEntry(m_mapStreamDataActivity,
                As<CStreamDataHistoryActivityNode>(pNode)->GetRecord().GetProjectVersionNodeKey(), pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_CHILD_RELEASES:
    RemoveEntry(m_mapChildReleases, As<CStreamTypeChildReleasesNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_RELEASE:
    RemoveEntry(m_mapStreamTypeReleases, As<CStreamTypeReleaseNode>(pNode)->GetRecord().nId, pNode);
    break;
  case NODE_TYPE_STREAM_TYPE_CHILD_FEATURES:
    RemoveEntry(m_mapChildFeatures, As<CStreamTypeChildFeaturesNode>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_VERSION_REPORT:
    RemoveEntry(m_mapVersionReports, As<CVersionReportNode>(pNode)->GetRecord().nId, pNode);
    break;
  case NODE_TYPE_PROJECT_REPORT:
    RemoveEntry(m_mapProjectReports, As<CProjectReportNode>(pNode)->GetRecord().nId, pNode);
    break;
  // The end of the chain: a type without a store has no entry to take out, and RemoveNode still
  // deletes the node.
  default: break;
  }
}

// --- sub-factories, the view, the issue form ----------------------------------------------------

namespace {

// Searches by address because the caller has the factory but not the ID it is stored under.
// Nothing is deleted, and a factory that is not in the map changes nothing.
template <class V>
void ForgetFirst(VCM::CMap<unsigned int, V*>& map, const V* pValue)
{
  for (int i = 0; i < map.GetCount(); ++i)
  {
    V* pHeld = nullptr;
    // Entries are walked by position but read and removed by key, so the key is fetched first.
    const unsigned int nID = map.GetKeyAt(i);
    if (map.GetAt(nID, pHeld) && pHeld == pValue)
    {
      // Removal shifts the positions the loop counts on, so the search ends at once.
      map.RemoveAt(nID);
      return;
    }
  }
}

} // namespace

void CReposNodeFactory::RemoveStreamFactory(const CStreamNodeFactory* pFactory)
{
  // Called with a factory its owner is about to manage alone; after this the destructor no longer
  // deletes it.
  ForgetFirst(m_mapStreamFactories, pFactory);
}

void CReposNodeFactory::RemoveMappingFactory(const CMappingNodeFactory* pFactory)
{
  ForgetFirst(m_mapMappingFactories, pFactory);
}

VRO::CReposViewProxy* CReposNodeFactory::GetReposView() const
{
  return m_tReposView.GetObject();
}

int CReposNodeFactory::GetIssueXRCInitPage(unsigned int nIssueTypeID) const
{
  int nPage = 0;
  // The lookup's result decides, so an issue type without a stored page opens on page 0. After
  // page 2 is stored for type 4, type 4 gives 2 and type 5 still gives 0.
  return m_mapIssueXRCInitPages.GetAt(nIssueTypeID, nPage) ? nPage : 0;
}

void CReposNodeFactory::SetIssueXRCInitPage(unsigned int nIssueTypeID, int nPage)
{
  // Kept in memory with the factory and replaced by each later call for the same type. The page
  // number is not checked against the form.
  m_mapIssueXRCInitPages.SetAt(nIssueTypeID, nPage);
}

} // namespace VWX
} // namespace KOLVEX
