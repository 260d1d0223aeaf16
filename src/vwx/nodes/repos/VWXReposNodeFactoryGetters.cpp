// The repository factory's single, keyed and list getters.

#include "VWXReposNodeFactory.h"

#include "VDBMIMERecord.h"
#include "VDBTaskRecord.h"
#include "VROChange.h"
#include "VROFileSearchInfo.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssueView.h"
#include "VROMergePath.h"
#include "VROReport.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROUserIssue.h"
#include "VWXReposNodeFactoryNodes.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The on-hit updates of the caches.
template <class T, class R>
auto Replace(const R& record)
{
  // Captures the record by reference, so the lambda must run while the caller's record is still
  // alive; the getters below pass it straight into the lookup call and never keep it. T has to be
  // named at the call, as it cannot be deduced from the record.
  return [&record](T* pNode) { pNode->SetRecord(record); };
}

// For nodes that also carry a dirty flag: a hit brings fresh data, so the node counts as up to
// date afterwards.
template <class T, class R>
auto ReplaceClean(const R& record)
{
  return [&record](T* pNode) {
    pNode->SetRecord(record);
    // Cleared after SetRecord, so the flag ends up false whatever storing the record does to it.
    pNode->SetDirty(false);
  };
}

// On-hit update for nodes that keep what they were built with; a later call with the same key
// leaves them as they are.
template <class T>
void Nothing(T*)
{
}

// Creates a node on every call and records it in the list without looking for an equal one, so two
// calls with the same arguments give two nodes. The list and the caller hold the same pointer.
template <class T, class... A>
T* AddTo(VCM::CArray<T*>& aList, A&&... args)
{
  T* pNode = new T(std::forward<A>(args)...);
  aList.Add(pNode);
  return pNode;
}

} // namespace

// Creates the node on first use and hands out the same one from then on. The slot is taken by
// reference so that the new pointer lands in the factory's member; T follows from the member's
// type. With m_pReposNode null, the first GetReposNode() fills it and the second only reads it.
// Each slot must therefore start out null.
template <class T>
T* CReposNodeFactory::GetSingle(T*& pSlot)
{
  if (pSlot == nullptr)
    pSlot = new T(this);
  return pSlot;
}

// --- single nodes -------------------------------------------------------------------------------

CReposNodePtr CReposNodeFactory::GetReposNode() { return CReposNodePtr(GetSingle(m_pReposNode)); }
CNavReposNodePtr CReposNodeFactory::GetNavReposNode() { return CNavReposNodePtr(GetSingle(m_pNavReposNode)); }
CNavWorkspacesNodePtr CReposNodeFactory::GetNavWorkspacesNode()
{
  return CNavWorkspacesNodePtr(GetSingle(m_pNavWorkspacesNode));
}
CStreamsNodePtr CReposNodeFactory::GetStreamsNode() { return CStreamsNodePtr(GetSingle(m_pStreamsNode)); }
// The same object as GetStreamsNode() returns, only seen through the base node pointer; no
// separate root node exists.
CNodePtr CReposNodeFactory::GetStreamsRoot() { return static_cast<CNodePtr>(GetStreamsNode()); }
CProjectsNodePtr CReposNodeFactory::GetProjectsNode() { return CProjectsNodePtr(GetSingle(m_pProjectsNode)); }
CMyTasksNodePtr CReposNodeFactory::GetMyTasksNode() { return CMyTasksNodePtr(GetSingle(m_pMyTasksNode)); }
CMyWorkNodePtr CReposNodeFactory::GetMyWorkNode() { return CMyWorkNodePtr(GetSingle(m_pMyWorkNode)); }

CMyWorkspacesNodePtr CReposNodeFactory::GetMyWorkspacesNode()
{
  return CMyWorkspacesNodePtr(GetSingle(m_pMyWorkspacesNode));
}

CStreamHierarchyNodePtr CReposNodeFactory::GetStreamHierarchyNode()
{
  return CStreamHierarchyNodePtr(GetSingle(m_pStreamHierarchyNode));
}

CIssueViewsNodePtr CReposNodeFactory::GetIssueViewsNode() { return CIssueViewsNodePtr(GetSingle(m_pIssueViewsNode)); }

CIssueFindResultNodePtr CReposNodeFactory::GetIssueFindResultNode()
{
  return CIssueFindResultNodePtr(GetSingle(m_pIssueFindResultNode));
}

CMyIssuesNodePtr CReposNodeFactory::GetMyIssuesNode() { return CMyIssuesNodePtr(GetSingle(m_pMyIssuesNode)); }
CIssuesNodePtr CReposNodeFactory::GetIssuesNode() { return CIssuesNodePtr(GetSingle(m_pIssuesNode)); }
CMyReviewsNodePtr CReposNodeFactory::GetMyReviewsNode() { return CMyReviewsNodePtr(GetSingle(m_pMyReviewsNode)); }

CMyShelvesetsNodePtr CReposNodeFactory::GetMyShelvesetsNode()
{
  return CMyShelvesetsNodePtr(GetSingle(m_pMyShelvesetsNode));
}

CMIMEAdminNodePtr CReposNodeFactory::GetMIMEAdminNode() { return CMIMEAdminNodePtr(GetSingle(m_pMIMEAdminNode)); }

CReposScriptsNodePtr CReposNodeFactory::GetReposScriptsNode()
{
  return CReposScriptsNodePtr(GetSingle(m_pReposScriptsNode));
}

CReportsNodePtr CReposNodeFactory::GetReportsNode() { return CReportsNodePtr(GetSingle(m_pReportsNode)); }
CMergePathsNodePtr CReposNodeFactory::GetMergePathsNode() { return CMergePathsNodePtr(GetSingle(m_pMergePathsNode)); }

CComponentsAdminNodePtr CReposNodeFactory::GetComponentsAdminNode()
{
  return CComponentsAdminNodePtr(GetSingle(m_pComponentsAdminNode));
}

CAllPendingMergeChangesetsNodePtr CReposNodeFactory::GetAllPendingMergeChangesetsNode()
{
  return CAllPendingMergeChangesetsNodePtr(GetSingle(m_pAllPendingMergesNode));
}

CMergeChangesetsNodePtr CReposNodeFactory::GetMergeChangesetsNode()
{
  return CMergeChangesetsNodePtr(GetSingle(m_pMergeChangesetsNode));
}

CUnshelveChangesetsNodePtr CReposNodeFactory::GetUnshelveChangesetsNode()
{
  return CUnshelveChangesetsNodePtr(GetSingle(m_pUnshelveChangesetsNode));
}

CUnshelveStreamsNodePtr CReposNodeFactory::GetUnshelveStreamsNode()
{
  return CUnshelveStreamsNodePtr(GetSingle(m_pUnshelveStreamsNode));
}

CMergesNodePtr CReposNodeFactory::GetMergesNode() { return CMergesNodePtr(GetSingle(m_pMergesNode)); }
CMergeIssuesNodePtr CReposNodeFactory::GetMergeIssuesNode() { return CMergeIssuesNodePtr(GetSingle(m_pMergeIssuesNode)); }

CArchivedChangesetsAllNodePtr CReposNodeFactory::GetArchivedChangesetsAllNode()
{
  return CArchivedChangesetsAllNodePtr(GetSingle(m_pArchivedChangesetsAllNode));
}

// --- keyed nodes --------------------------------------------------------------------------------

CStreamPlaceholderNodePtr CReposNodeFactory::GetStreamPlaceholderNode(const VRO::TChange& change)
{
  // Keyed by the stream, not by the change: two changes that both have nStreamID 7 share one
  // placeholder, which then shows the change passed last.
  return CStreamPlaceholderNodePtr(FindOrMake(
    m_mapStreamPlaceholders, change.nStreamID, [&] { return new CStreamPlaceholderNode(this, change); },
    Replace<CStreamPlaceholderNode>(change)));
}

CIssueViewNodePtr CReposNodeFactory::GetIssueViewNode(const VRO::TIssueView& view)
{
  return CIssueViewNodePtr(FindOrMake(
    m_mapIssueViews, view.nID, [&] { return new CIssueViewNode(this, view); }, Replace<CIssueViewNode>(view)));
}

CIssueViewFolderNodePtr CReposNodeFactory::GetIssueViewFolderNode(const VRO::TIssueView& view)
{
  // Uses its own map, so a folder and a view with the same nID do not displace each other,
  // although both come from a TIssueView.
  return CIssueViewFolderNodePtr(FindOrMake(
    m_mapIssueViewFolders, view.nID, [&] { return new CIssueViewFolderNode(this, view); },
    Replace<CIssueViewFolderNode>(view)));
}

CIssueNodePtr CReposNodeFactory::GetIssueNode(const VRO::TIssue& issue)
{
  // The hint parameter is a non-const reference and needs a variable. This one starts at -1 and is
  // dropped on return, so nothing about the position carries over to the next call; callers
  // fetching many issues can keep their own hint with the other overload.
  int nHint = -1;
  return GetIssueNode(issue, nHint);
}

CIssueNodePtr CReposNodeFactory::GetIssueNode(const VRO::TIssue& issue, int& nHint)
{
  // Shares m_mapIssues with the overload above, so an issue yields the same node whether or not a
  // hint is given. A cached node is refreshed through UpdateIssue rather than by replacing its
  // record directly.
  return CIssueNodePtr(FindOrMakeNear(
    m_mapIssues, issue.nId, nHint, [&] { return new CIssueNode(this, issue); },
    [&](CIssueNode* pNode) { pNode->UpdateIssue(issue); }));
}

// bFirst selects the map, so one file can have two nodes, one for each value of bFirst. bSecond is
// not part of the key: asking again with another bSecond returns the same node with the flag
// changed.
CIssueFileNodePtr CReposNodeFactory::GetIssueFileNode(const VRO::TIssueFile& file, bool bFirst, bool bSecond)
{
  return CIssueFileNodePtr(FindOrMake(
    bFirst ? m_mapIssueFilesFirst : m_mapIssueFiles, file.nId,
    [&] { return new CIssueFileNode(this, file, bFirst, bSecond); },
    [&](CIssueFileNode* pNode) {
      // bFirst needs no refresh here, since a node found in this map was built with the same
      // value; the record and the second flag can differ from the last call.
      pNode->SetRecord(file);
      pNode->SetSecondFlag(bSecond);
    }));
}

CMyIssueNodePtr CReposNodeFactory::GetMyIssueNode(const VRO::TUserIssue& record)
{
  // Kept apart from m_mapIssues: an issue with nId 12 can have a CIssueNode and a CMyIssueNode at
  // the same time, each refreshed by its own getter.
  return CMyIssueNodePtr(FindOrMake(
    m_mapMyIssues, record.nId, [&] { return new CMyIssueNode(this, record); },
    [&](CMyIssueNode* pNode) { pNode->UpdateIssue(record); }));
}

CMIMENodePtr CReposNodeFactory::GetMIMENode(const VDB::TMIMERecord& record)
{
  // The record's Type is the key, so a record whose Type has changed gets a new node instead of
  // updating the old one.
  return CMIMENodePtr(FindOrMake(
    m_mapMIMETypes, record.Type, [&] { return new CMIMENode(this, record); },
    [&](CMIMENode* pNode) { pNode->SetMIMERecord(record); }));
}

CReposScriptNodePtr CReposNodeFactory::GetReposScriptNode(unsigned short nScriptID, const wchar_t* pszName)
{
  // pszName is used only when the node is created. If script 3 is requested again under another
  // name, the cached node comes back with the name unchanged.
  return CReposScriptNodePtr(FindOrMake(
    m_mapReposScripts, nScriptID, [&] { return new CReposScriptNode(this, nScriptID, pszName); },
    Nothing<CReposScriptNode>));
}

CMyReviewNodePtr CReposNodeFactory::GetMyReviewNode(const VRO::TIssue& review, const VRO::TChange& change)
{
  // Only the review's ID is the key. The change is stored together with the review on each hit, so
  // the pair in the node always comes from a single call.
  return CMyReviewNodePtr(FindOrMake(
    m_mapMyReviews, review.nId, [&] { return new CMyReviewNode(this, review, change); },
    [&](CMyReviewNode* pNode) { pNode->SetRecords(review, change); }));
}

CMyShelvesetNodePtr CReposNodeFactory::GetMyShelvesetNode(const VRO::TChange& change)
{
  // The key is the text form of the change's ID, unlike the numeric keys of most other maps here.
  return CMyShelvesetNodePtr(FindOrMake(
    m_mapMyShelvesets, change.pszID.ToString(), [&] { return new CMyShelvesetNode(this, change); },
    [&](CMyShelvesetNode* pNode) { pNode->SetChange(change); }));
}

CReportNodePtr CReposNodeFactory::GetReportNode(const VRO::TReport& report, const VCM::CString& strXSLT,
                                                const VCM::CString& strIntermediateXSLT)
{
  // Held as a raw pointer first because one more step follows that applies to new and cached nodes
  // alike.
  CReportNode* pNode = FindOrMake(
    m_mapReports, report.nID, [&] { return new CReportNode(this, report); }, Replace<CReportNode>(report));
  // The constructor receives only the report, so the style sheets are set here on both paths.
  // Moving this into the on-hit update would leave a newly made node without them.
  pNode->SetXSLT(strXSLT, strIntermediateXSLT);
  return CReportNodePtr(pNode);
}

CReportFolderNodePtr CReposNodeFactory::GetReportFolderNode(const VRO::TReport& report)
{
  return CReportFolderNodePtr(FindOrMake(
    m_mapReportFolders, report.nID, [&] { return new CReportFolderNode(this, report); },
    Replace<CReportFolderNode>(report)));
}

CMergePathNodePtr CReposNodeFactory::GetMergePathNode(const VRO::TMergePath& path)
{
  // This is the node of the merge path itself; the changeset lists below use the same path.nID but
  // live in maps of their own.
  return CMergePathNodePtr(FindOrMake(
    m_mapMergePaths, path.nID, [&] { return new CMergePathNode(this, path); },
    [&](CMergePathNode* pNode) { pNode->UpdateMergePath(path); }));
}

namespace {

// Common body of the changeset list getters for a merge path. T is deduced from the map, so
// passing the right map also picks the node type. As every list type has its own map, path 4 can
// have a merged, an unmerged and a pending list node side by side. It is a free function, so the
// factory is handed in for the node's constructor.
template <class T>
T* MergeList(CReposNodeFactory* pFactory, VCM::CMap<unsigned int, T*>& map, const VRO::TMergePath& path)
{
  return FindOrMake(map, path.nID, [&] { return new T(pFactory, path); }, Replace<T>(path));
}

} // namespace

CMergePathMergedChangesetsNodePtr CReposNodeFactory::GetMergePathMergedChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathMergedChangesetsNodePtr(MergeList(this, m_mapMergedChangesets, path));
}

CMergePathUnmergedChangesetsNodePtr CReposNodeFactory::GetMergePathUnmergedChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathUnmergedChangesetsNodePtr(MergeList(this, m_mapUnmergedChangesets, path));
}

CMergePathPartialChangesetsNodePtr CReposNodeFactory::GetMergePathPartialChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathPartialChangesetsNodePtr(MergeList(this, m_mapPartialChangesets, path));
}

CMergePathPendingChangesetsNodePtr CReposNodeFactory::GetMergePathPendingChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathPendingChangesetsNodePtr(MergeList(this, m_mapPendingChangesets, path));
}

CMergePathExcludedChangesetsNodePtr CReposNodeFactory::GetMergePathExcludedChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathExcludedChangesetsNodePtr(MergeList(this, m_mapExcludedChangesets, path));
}

CMergePathInProgressChangesetsNodePtr
CReposNodeFactory::GetMergePathInProgressChangesetsNode(const VRO::TMergePath& path)
{
  return CMergePathInProgressChangesetsNodePtr(MergeList(this, m_mapInProgressChangesets, path));
}

CStreamDataHistoryNodePtr CReposNodeFactory::GetStreamDataHistoryNode(const VRO::TStreamData& item)
{
  // Shares the key item.nId with the creation hierarchy getter below, but not the map, so one item
  // can have both nodes.
  return CStreamDataHistoryNodePtr(FindOrMake(
    m_mapStreamDataHistory, item.nId, [&] { return new CStreamDataHistoryNode(this, item); },
    ReplaceClean<CStreamDataHistoryNode>(item)));
}

CStreamDataHistoryActivityNodePtr CReposNodeFactory::GetStreamDataHistoryActivityNode(const VRO::TStreamData& item)
{
  // The key is computed by the item instead of being its nId, so items that return the same
  // project version key share one node, which holds the item passed last.
  return CStreamDataHistoryActivityNodePtr(FindOrMake(
    m_mapStreamDataActivity, item.GetProjectVersionNodeKey(),
    [&] { return new CStreamDataHistoryActivityNode(this, item); }, ReplaceClean<CStreamDataHistoryActivityNode>(item)));
}

CStreamDataHistoryItemNodePtr CReposNodeFactory::GetStreamDataHistoryItemNode(const VRO::TStreamDataHistory& entry)
{
  // Keyed by the ID of the history entry, not of the stream data it belongs to, so several entries
  // of one item keep separate nodes.
  return CStreamDataHistoryItemNodePtr(FindOrMake(
    m_mapStreamDataHistoryItems, entry.nID, [&] { return new CStreamDataHistoryItemNode(this, entry); },
    ReplaceClean<CStreamDataHistoryItemNode>(entry)));
}

CStreamDataCreationHierarchyNodePtr
CReposNodeFactory::GetStreamDataCreationHierarchyNode(const VRO::TStreamData& item)
{
  return CStreamDataCreationHierarchyNodePtr(FindOrMake(
    m_mapCreationHierarchies, item.nId, [&] { return new CStreamDataCreationHierarchyNode(this, item); },
    ReplaceClean<CStreamDataCreationHierarchyNode>(item)));
}

CMyTaskNodePtr CReposNodeFactory::GetMyTaskNode(const VDB::TTaskRecord& task)
{
  // Task records are told apart by nStreamDataId alone; a second record with the same value
  // updates the existing node through UpdateTask.
  return CMyTaskNodePtr(FindOrMake(
    m_mapMyTasks, task.nStreamDataId, [&] { return new CMyTaskNode(this, task); },
    [&](CMyTaskNode* pNode) { pNode->UpdateTask(task); }));
}

namespace {

// For nodes built from an ID and nothing else. The ID is also the key, so a cached node has
// nothing to refresh and the on-hit update is Nothing. The ID is taken by value, which lets
// callers with a reference parameter and those with a plain one use it alike.
template <class T>
T* ByID(CReposNodeFactory* pFactory, VCM::CMap<unsigned int, T*>& map, unsigned int nID)
{
  return FindOrMake(map, nID, [&] { return new T(pFactory, nID); }, Nothing<T>);
}

} // namespace

CMyTaskPendingMergeNodePtr CReposNodeFactory::GetMyTaskPendingMergeNode(const unsigned int& nItemID)
{
  return CMyTaskPendingMergeNodePtr(ByID(this, m_mapMyTaskPendingMerges, nItemID));
}

CMyGroupTaskNodePtr CReposNodeFactory::GetMyGroupTaskNode(const unsigned int& nItemID)
{
  return CMyGroupTaskNodePtr(ByID(this, m_mapMyGroupTasks, nItemID));
}

CProjectBacklogNodePtr CReposNodeFactory::GetProjectBacklogNode(unsigned int nProjectID)
{
  return CProjectBacklogNodePtr(ByID(this, m_mapProjectBacklogs, nProjectID));
}

CChangesetLinkedTasksNodePtr CReposNodeFactory::GetChangesetLinkedTasksNode(const unsigned int& nChangesetID)
{
  return CChangesetLinkedTasksNodePtr(ByID(this, m_mapChangesetLinkedTasks, nChangesetID));
}

CStreamAssignTasksNodePtr CReposNodeFactory::GetStreamAssignTasksNode(const unsigned int& nStreamID)
{
  return CStreamAssignTasksNodePtr(ByID(this, m_mapStreamAssignTasks, nStreamID));
}

CStreamTypeChangesetNodePtr CReposNodeFactory::GetStreamTypeChangesetNode(const VRO::TStreamData& item, bool bFlag)
{
  // bFlag is not part of the key: the same item requested with true and then with false gives one
  // node, whose flag ends up false for all holders.
  return CStreamTypeChangesetNodePtr(FindOrMake(
    m_mapStreamTypeChangesets, item.GetChangesetNodeKey(),
    [&] { return new CStreamTypeChangesetNode(this, item, bFlag); },
    [&](CStreamTypeChangesetNode* pNode) {
      // Same steps as ReplaceClean, written out because the flag has to be set as well; the dirty
      // flag is again cleared last.
      pNode->SetRecord(item);
      pNode->SetFlag(bFlag);
      pNode->SetDirty(false);
    }));
}

CStreamTypeChildReleasesNodePtr CReposNodeFactory::GetStreamTypeChildReleasesNode(unsigned int nItemID)
{
  return CStreamTypeChildReleasesNodePtr(ByID(this, m_mapChildReleases, nItemID));
}

CStreamTypeChildFeaturesNodePtr CReposNodeFactory::GetStreamTypeChildFeaturesNode(unsigned int nItemID)
{
  return CStreamTypeChildFeaturesNodePtr(ByID(this, m_mapChildFeatures, nItemID));
}

CStreamTypeReleaseNodePtr CReposNodeFactory::GetStreamTypeReleaseNode(const VRO::TStreamData& item)
{
  // A hit takes over the new item and clears the dirty flag, in contrast to the report getters
  // below.
  return CStreamTypeReleaseNodePtr(FindOrMake(
    m_mapStreamTypeReleases, item.nId, [&] { return new CStreamTypeReleaseNode(this, item); },
    ReplaceClean<CStreamTypeReleaseNode>(item)));
}

CProjectReportNodePtr CReposNodeFactory::GetProjectReportNode(const VRO::TStreamData& item)
{
  // The item is read only at creation. A later item with the same nId finds the cached node and
  // its data is not passed on to it.
  return CProjectReportNodePtr(FindOrMake(
    m_mapProjectReports, item.nId, [&] { return new CProjectReportNode(this, item); }, Nothing<CProjectReportNode>));
}

CVersionReportNodePtr CReposNodeFactory::GetVersionReportNode(const VRO::TStreamData& item)
{
  // Works like the project report getter, with a separate map, so both report nodes can exist for
  // one nId.
  return CVersionReportNodePtr(FindOrMake(
    m_mapVersionReports, item.nId, [&] { return new CVersionReportNode(this, item); }, Nothing<CVersionReportNode>));
}

// --- list nodes ---------------------------------------------------------------------------------

CStreamCompareNodePtr CReposNodeFactory::GetStreamCompareNode(const VCM::CString& strFirst,
                                                              const VCM::CString& strSecond)
{
  // Not cached by the two names: comparing the same streams twice opens two independent nodes.
  return CStreamCompareNodePtr(AddTo(m_aStreamCompares, this, strFirst, strSecond));
}

CStreamSearchNodePtr CReposNodeFactory::GetStreamSearchNode(VCM::CString strStreamName, const VCM::CFilePath& folder)
{
  return CStreamSearchNodePtr(AddTo(m_aStreamSearches, this, strStreamName, folder));
}

CStreamSearchResultsNodePtr CReposNodeFactory::GetStreamSearchResultsNode()
{
  // Each search gets its own results node, so an earlier result list stays untouched by a new one.
  return CStreamSearchResultsNodePtr(AddTo(m_aSearchResults, this));
}

CStreamSearchResultFileNodePtr CReposNodeFactory::GetStreamSearchResultFileNode(unsigned int nStreamID,
                                                                                VCM::CString strPath,
                                                                                const VRO::TFileSearchInfo& info)
{
  return CStreamSearchResultFileNodePtr(AddTo(m_aSearchResultFiles, this, nStreamID, strPath, info));
}

CStreamSearchResultFileLineNodePtr
CReposNodeFactory::GetStreamSearchResultFileLineNode(unsigned int nStreamID, unsigned int nFileID,
                                                     const VCM::CFilePath& path, unsigned int nLine,
                                                     VCM::CString strLine, unsigned int nColumn, VCM::CString strMatch)
{
  return CStreamSearchResultFileLineNodePtr(
    AddTo(m_aSearchResultLines, this, nStreamID, nFileID, path, nLine, strLine, nColumn, strMatch));
}

CAnnotateHistoryNodePtr CReposNodeFactory::GetAnnotateHistoryNode(const VCM::CFilePath& path,
                                                                  const VWA::CFileData* pFileData)
{
  return CAnnotateHistoryNodePtr(AddTo(m_aAnnotates, this, path, pFileData));
}

CIssueFilesNodePtr CReposNodeFactory::GetIssueFilesNode(unsigned int nIssueID, bool bFirst, bool bSecond)
{
  // Both lists have the same type, so the conditional yields the member array itself, not a copy,
  // and AddTo appends to the list chosen by bFirst.
  return CIssueFilesNodePtr(
    AddTo(bFirst ? m_aIssueFilesListsFirst : m_aIssueFilesLists, this, nIssueID, bFirst, bSecond));
}

CIssueNodePtr CReposNodeFactory::GetNewIssueNode(unsigned int nIssueTypeID, unsigned int nSecond,
                                                 const VCM::CString& strTypeName, unsigned int nFourth)
{
  // Builds a CIssueNode from the type data rather than from a TIssue and keeps it in m_aNewIssues,
  // outside m_mapIssues. GetIssueNode therefore never finds it; ReleaseNewIssueNode is the way to
  // let go of it.
  return CIssueNodePtr(AddTo(m_aNewIssues, this, nIssueTypeID, nSecond, strTypeName, nFourth));
}

// Finds the node by identity, not by its content, and deletes at most one. A pointer that is not
// in m_aNewIssues, such as a node from GetIssueNode, runs through the loop without effect.
void CReposNodeFactory::ReleaseNewIssueNode(const CNode* pNode)
{
  for (int i = 0; i < m_aNewIssues.GetCount(); ++i)
  {
    // Compared as base pointers because the caller only has a CNode; the cast makes both sides the
    // same type.
    if (static_cast<const CNode*>(m_aNewIssues[i]) == pNode)
    {
      m_aNewIssues[i]->Delete();
      // Leaves right away, so the list is not read again after Delete().
      return;
    }
  }
}

} // namespace VWX
} // namespace KOLVEX
