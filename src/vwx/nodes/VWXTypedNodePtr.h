#pragma once
// Typed node handles: one checked handle per node class, each tied to its
// class's number. A typed handle is no generic handle and has no equality;
// like the generic one it never owns, counts or deletes its node. A
// conversion from a generic handle yields the node only when its type is
// the handle's number and the node is of the handle's class (or one
// derived from it), and an empty handle otherwise: a node converts only
// to the handle of its own number, never to a base class's. Two classes
// share a number (155): the number alone would hand out a pointer of the
// wrong class, so the node's class is checked too, and a mismatch leaves a
// trace line (type 32).
//
// The node classes are only declared here. A conversion's body (the cast
// between the node class and CNode) is instantiated where it is used, so a
// class must be complete only there.

#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <typeinfo>

namespace KOLVEX {
namespace VWX {

// Every typed handle: node class, handle name, number. The stream-type
// items of 155 other than the feature share the handle of their base;
// CMyTaskSortInterfaceNodePtr is tied to the number of no node, so it
// never converts from a generic handle.
#define KOLVEX_VWX_NODE_HANDLES(X) \
  X(CRootNode, CRootNodePtr, 0) \
  X(CConnectionNode, CConnectionNodePtr, 1) \
  X(CConnectingNode, CConnectingNodePtr, 2) \
  X(CGroupsNode, CGroupsNodePtr, 3) \
  X(CGroupNode, CGroupNodePtr, 4) \
  X(CUsersNode, CUsersNodePtr, 5) \
  X(CUserNode, CUserNodePtr, 6) \
  X(CUsersAndGroupsNode, CUsersAndGroupsNodePtr, 7) \
  X(CReposNode, CReposNodePtr, 8) \
  X(CMappingFileNode, CMappingFileNodePtr, 10) \
  X(CMappingFolderNode, CMappingFolderNodePtr, 11) \
  X(CMappingClientFileNode, CMappingClientFileNodePtr, 12) \
  X(CMappingClientFolderNode, CMappingClientFolderNodePtr, 13) \
  X(CMappingDelFileNode, CMappingDelFileNodePtr, 14) \
  X(CMappingDelFolderNode, CMappingDelFolderNodePtr, 15) \
  X(CMyChangesetsNode, CMyChangesetsNodePtr, 16) \
  X(CArchivedChangesetsNode, CArchivedChangesetsNodePtr, 17) \
  X(CArchivedChangesetsAllNode, CArchivedChangesetsAllNodePtr, 18) \
  X(CIntegChangesetsNode, CIntegChangesetsNodePtr, 19) \
  X(CPendingChangesetsNode, CPendingChangesetsNodePtr, 20) \
  X(CAnnotateHistoryNode, CAnnotateHistoryNodePtr, 21) \
  X(CStreamsNode, CStreamsNodePtr, 22) \
  X(CStreamHierarchyNode, CStreamHierarchyNodePtr, 23) \
  X(CStreamCompareNode, CStreamCompareNodePtr, 24) \
  X(CStreamNode, CStreamNodePtr, 25) \
  X(CStreamPlaceholderNode, CStreamPlaceholderNodePtr, 26) \
  X(CStreamFileNode, CStreamFileNodePtr, 27) \
  X(CStreamDelFileNode, CStreamDelFileNodePtr, 28) \
  X(CStreamFileHistoryNode, CStreamFileHistoryNodePtr, 29) \
  X(CWSFileHistoryNode, CWSFileHistoryNodePtr, 30) \
  X(CWSChangesetDlgNode, CWSChangesetDlgNodePtr, 31) \
  X(CStreamChangesetDlgNode, CStreamChangesetDlgNodePtr, 32) \
  X(CReviewChangesetDlgNode, CReviewChangesetDlgNodePtr, 33) \
  X(CViewShelvesetChangesetDlgNode, CViewShelvesetChangesetDlgNodePtr, 34) \
  X(CStreamFolderNode, CStreamFolderNodePtr, 35) \
  X(CStreamDelFolderNode, CStreamDelFolderNodePtr, 36) \
  X(CChangesetNode, CChangesetNodePtr, 37) \
  X(CCurrentChangesetNode, CCurrentChangesetNodePtr, 38) \
  X(CIntegChangesetNode, CIntegChangesetNodePtr, 39) \
  X(CPendingChangesetNode, CPendingChangesetNodePtr, 40) \
  X(CChangesetItemNode, CChangesetItemNodePtr, 41) \
  X(CCurrentChangesetFileItemNode, CCurrentChangesetFileItemNodePtr, 42) \
  X(CCurrentChangesetDelFileItemNode, CCurrentChangesetDelFileItemNodePtr, 43) \
  X(CCurrentChangesetFolderItemNode, CCurrentChangesetFolderItemNodePtr, 44) \
  X(CCurrentChangesetDelFolderItemNode, CCurrentChangesetDelFolderItemNodePtr, 45) \
  X(CIntegChangesetItemNode, CIntegChangesetItemNodePtr, 46) \
  X(CPendingChangesetItemNode, CPendingChangesetItemNodePtr, 47) \
  X(CIssueAdminNode, CIssueAdminNodePtr, 48) \
  X(CIssueAdminTypeNode, CIssueAdminTypeNodePtr, 49) \
  X(CIssueAdminFieldsNode, CIssueAdminFieldsNodePtr, 50) \
  X(CIssueAdminStatesNode, CIssueAdminStatesNodePtr, 51) \
  X(CIssueAdminActionsNode, CIssueAdminActionsNodePtr, 52) \
  X(CIssueAdminSTMNode, CIssueAdminSTMNodePtr, 53) \
  X(CIssueAdminFormEditorNode, CIssueAdminFormEditorNodePtr, 54) \
  X(CIssueAdminFieldNode, CIssueAdminFieldNodePtr, 55) \
  X(CIssueAdminStateNode, CIssueAdminStateNodePtr, 56) \
  X(CIssueAdminActionNode, CIssueAdminActionNodePtr, 57) \
  X(CIssueViewsNode, CIssueViewsNodePtr, 58) \
  X(CIssueViewNode, CIssueViewNodePtr, 59) \
  X(CIssueViewFolderNode, CIssueViewFolderNodePtr, 60) \
  X(CIssueFindResultNode, CIssueFindResultNodePtr, 61) \
  X(CIssueNode, CIssueNodePtr, 62) \
  X(CIssueFileNode, CIssueFileNodePtr, 63) \
  X(CIssueFilesNode, CIssueFilesNodePtr, 64) \
  X(CMyIssueNode, CMyIssueNodePtr, 65) \
  X(CMyIssuesNode, CMyIssuesNodePtr, 66) \
  X(CActiveIssuesNode, CActiveIssuesNodePtr, 67) \
  X(CWorkspaceChangesNode, CWorkspaceChangesNodePtr, 68) \
  X(CWorkspaceIssuesNode, CWorkspaceIssuesNodePtr, 69) \
  X(CChangesetMyTasksNode, CChangesetMyTasksNodePtr, 70) \
  X(CChangesetLinkedTasksNode, CChangesetLinkedTasksNodePtr, 71) \
  X(CEventLogNode, CEventLogNodePtr, 72) \
  X(CEventNode, CEventNodePtr, 73) \
  X(CPolicySetsNode, CPolicySetsNodePtr, 74) \
  X(CPolicySetNode, CPolicySetNodePtr, 75) \
  X(CMIMEAdminNode, CMIMEAdminNodePtr, 76) \
  X(CMIMENode, CMIMENodePtr, 77) \
  X(CScriptsNode, CScriptsNodePtr, 80) \
  X(CScriptNode, CScriptNodePtr, 81) \
  X(CReposScriptsNode, CReposScriptsNodePtr, 82) \
  X(CReposScriptNode, CReposScriptNodePtr, 83) \
  X(CReviewChangesetsNode, CReviewChangesetsNodePtr, 86) \
  X(CReviewChangesetNode, CReviewChangesetNodePtr, 87) \
  X(CReviewChangesetItemNode, CReviewChangesetItemNodePtr, 88) \
  X(CMyReviewsNode, CMyReviewsNodePtr, 89) \
  X(CMyReviewNode, CMyReviewNodePtr, 90) \
  X(CReportsNode, CReportsNodePtr, 93) \
  X(CReportNode, CReportNodePtr, 94) \
  X(CReportFolderNode, CReportFolderNodePtr, 95) \
  X(CMergeChangesetsNode, CMergeChangesetsNodePtr, 96) \
  X(CSlowMergeChangesetNode, CSlowMergeChangesetNodePtr, 97) \
  X(CUnshelveChangesetsNode, CUnshelveChangesetsNodePtr, 98) \
  X(CUnshelveStreamsNode, CUnshelveStreamsNodePtr, 99) \
  X(CMergeIssuesNode, CMergeIssuesNodePtr, 100) \
  X(CServerCurrentChangesetsNode, CServerCurrentChangesetsNodePtr, 101) \
  X(CServerCurrentChangesetNode, CServerCurrentChangesetNodePtr, 102) \
  X(CServerCurrentChangesetItemNode, CServerCurrentChangesetItemNodePtr, 103) \
  X(CShelveChangesetsNode, CShelveChangesetsNodePtr, 104) \
  X(CShelveChangesetNode, CShelveChangesetNodePtr, 105) \
  X(CShelveChangesetItemNode, CShelveChangesetItemNodePtr, 106) \
  X(CConsistencyResultsNode, CConsistencyResultsNodePtr, 107) \
  X(CConsistencyResultFileNode, CConsistencyResultFileNodePtr, 108) \
  X(CConsistencyResultFolderNode, CConsistencyResultFolderNodePtr, 109) \
  X(CConsistencyRenamedResultsNode, CConsistencyRenamedResultsNodePtr, 110) \
  X(CConsistencyResultRenamedFileNode, CConsistencyResultRenamedFileNodePtr, 111) \
  X(CMyWorkspacesNode, CMyWorkspacesNodePtr, 112) \
  X(CMyReviewsRootNode, CMyReviewsRootNodePtr, 113) \
  X(CMyShelvesetsNode, CMyShelvesetsNodePtr, 114) \
  X(CMyShelvesetNode, CMyShelvesetNodePtr, 115) \
  X(CFileHistoryRevNode, CFileHistoryRevNodePtr, 117) \
  X(CFileHistoryParentStreamNode, CFileHistoryParentStreamNodePtr, 118) \
  X(CFileHistoryChildStreamNode, CFileHistoryChildStreamNodePtr, 119) \
  X(CWSFileHistorySubmittedRevNode, CWSFileHistorySubmittedRevNodePtr, 120) \
  X(CWSFileHistoryLocalRevNode, CWSFileHistoryLocalRevNodePtr, 121) \
  X(CIssuesNode, CIssuesNodePtr, 122) \
  X(CComponentsNode, CComponentsNodePtr, 123) \
  X(CManageComponentsNode, CManageComponentsNodePtr, 124) \
  X(CComponentNode, CComponentNodePtr, 125) \
  X(CLinkedComponentNode, CLinkedComponentNodePtr, 126) \
  X(CLinkedFoldersComponentNode, CLinkedFoldersComponentNodePtr, 127) \
  X(CLinkedFolderComponentNode, CLinkedFolderComponentNodePtr, 128) \
  X(CNavRootNode, CNavRootNodePtr, 129) \
  X(CNavConnectionNode, CNavConnectionNodePtr, 130) \
  X(CNavReposNode, CNavReposNodePtr, 131) \
  X(CNavWorkspacesNode, CNavWorkspacesNodePtr, 132) \
  X(CNavWorkspaceNode, CNavWorkspaceNodePtr, 133) \
  X(CMergePathsNode, CMergePathsNodePtr, 134) \
  X(CMergePathNode, CMergePathNodePtr, 135) \
  X(CComponentsAdminNode, CComponentsAdminNodePtr, 136) \
  X(CMergePathMergedChangesetsNode, CMergePathMergedChangesetsNodePtr, 137) \
  X(CMergePathUnmergedChangesetsNode, CMergePathUnmergedChangesetsNodePtr, 138) \
  X(CMergePathPendingChangesetsNode, CMergePathPendingChangesetsNodePtr, 139) \
  X(CMergePathExcludedChangesetsNode, CMergePathExcludedChangesetsNodePtr, 140) \
  X(CMergePathInProgressChangesetsNode, CMergePathInProgressChangesetsNodePtr, 141) \
  X(CMergePathPartialChangesetsNode, CMergePathPartialChangesetsNodePtr, 142) \
  X(CMergePathChangesetNode, CMergePathChangesetNodePtr, 143) \
  X(CMergesNode, CMergesNodePtr, 144) \
  X(CAllPendingMergeChangesetsNode, CAllPendingMergeChangesetsNodePtr, 145) \
  X(CStreamPendingMergesNode, CStreamPendingMergesNodePtr, 146) \
  X(CSrcMergeRulesNode, CSrcMergeRulesNodePtr, 147) \
  X(CDstMergeRulesNode, CDstMergeRulesNodePtr, 148) \
  X(CGettingStartedWSNode, CGettingStartedWSNodePtr, 149) \
  X(CGettingStartedStreamNode, CGettingStartedStreamNodePtr, 150) \
  X(CGettingStartedMergeNode, CGettingStartedMergeNodePtr, 151) \
  X(CGettingStartedProjectNode, CGettingStartedProjectNodePtr, 152) \
  X(CProjectsNode, CProjectsNodePtr, 153) \
  X(CProjectBacklogNode, CProjectBacklogNodePtr, 154) \
  X(CStreamTypeNode, CStreamTypeNodePtr, 155) \
  X(CFeatureNode, CFeatureNodePtr, 155) \
  X(CStreamTypeListNode, CStreamTypeListNodePtr, 156) \
  X(CStreamTypeFilesNode, CStreamTypeFilesNodePtr, 157) \
  X(CStreamTypeChangesetsNode, CStreamTypeChangesetsNodePtr, 158) \
  X(CStreamDataCreationHierarchyNode, CStreamDataCreationHierarchyNodePtr, 159) \
  X(CMyTasksNode, CMyTasksNodePtr, 160) \
  X(CMyTaskNode, CMyTaskNodePtr, 161) \
  X(CStreamDataHistoryNode, CStreamDataHistoryNodePtr, 162) \
  X(CStreamDataHistoryItemNode, CStreamDataHistoryItemNodePtr, 163) \
  X(CMyWorkNode, CMyWorkNodePtr, 164) \
  X(CMyTaskPendingMergeNode, CMyTaskPendingMergeNodePtr, 165) \
  X(CStreamAssignTasksNode, CStreamAssignTasksNodePtr, 166) \
  X(CStreamTypeChangesetNode, CStreamTypeChangesetNodePtr, 167) \
  X(CMyGroupTaskNode, CMyGroupTaskNodePtr, 168) \
  X(CStreamDataHistoryActivityNode, CStreamDataHistoryActivityNodePtr, 169) \
  X(CClobberChangesetDlgNode, CClobberChangesetDlgNodePtr, 170) \
  X(CClobberChangesetNode, CClobberChangesetNodePtr, 171) \
  X(CClobberChangesetItemNode, CClobberChangesetItemNodePtr, 172) \
  X(CStreamTypeReleasesNode, CStreamTypeReleasesNodePtr, 173) \
  X(CStreamTypeChildReleasesNode, CStreamTypeChildReleasesNodePtr, 174) \
  X(CStreamTypeReleaseNode, CStreamTypeReleaseNodePtr, 175) \
  X(CStreamTypeChildFeaturesNode, CStreamTypeChildFeaturesNodePtr, 176) \
  X(CPluginsNode, CPluginsNodePtr, 177) \
  X(CPluginNode, CPluginNodePtr, 178) \
  X(CCreateProjectStreamViewNode, CCreateProjectStreamViewNodePtr, 179) \
  X(CVersionReportNode, CVersionReportNodePtr, 180) \
  X(CProjectReportNode, CProjectReportNodePtr, 181) \
  X(CStreamSearchNode, CStreamSearchNodePtr, 182) \
  X(CStreamSearchResultsNode, CStreamSearchResultsNodePtr, 183) \
  X(CStreamSearchResultFileNode, CStreamSearchResultFileNodePtr, 184) \
  X(CStreamSearchResultFileLineNode, CStreamSearchResultFileLineNodePtr, 185) \
  X(CMyTaskSortInterfaceNode, CMyTaskSortInterfaceNodePtr, 186)

// The number a handle of the node class is tied to.
template <class TNode>
struct TNodeHandleType;

// The trace line of a node of the handle's number but of another class.
void TraceNodeHandleMismatch(const char* pszNodeClass, const char* pszHandleClass, int nType);

template <class TNode>
class TTypedNodePtr
{
public:
  TTypedNodePtr() : m_pNode(nullptr) {}
  // No type test.
  TTypedNodePtr(TNode* pNode) : m_pNode(pNode) {}
  TTypedNodePtr(const TTypedNodePtr& other) : m_pNode(other.m_pNode) {}
  // Empty unless the generic handle's node has the handle's number and
  // class.
  TTypedNodePtr(const CNodePtr& node) : m_pNode(Checked(node)) {}
  virtual ~TTypedNodePtr() { m_pNode = nullptr; }

  TTypedNodePtr& operator=(const TTypedNodePtr& other)
  {
    m_pNode = other.m_pNode;
    return *this;
  }
  TTypedNodePtr& operator=(TNode* pNode)
  {
    m_pNode = pNode;
    return *this;
  }
  // A mismatch leaves the handle empty, not as it was.
  TTypedNodePtr& operator=(const CNodePtr& node)
  {
    m_pNode = Checked(node);
    return *this;
  }

  // Null for an empty handle: callers test it first.
  TNode* operator->() const { return m_pNode; }
  // Both conversions are asked for by name, so that two typed handles never
  // compare as raw pointers and a typed handle never passes for a generic
  // one unseen.
  explicit operator TNode*() const { return m_pNode; }
  explicit operator CNodePtr() const { return CNodePtr(static_cast<CNode*>(m_pNode)); }

private:
  static TNode* Checked(const CNodePtr& node)
  {
    CNode* pNode = static_cast<CNode*>(node);
    if (pNode == nullptr || node.GetType() != TNodeHandleType<TNode>::value)
      return nullptr;
    TNode* pTyped = dynamic_cast<TNode*>(pNode);
    if (pTyped == nullptr)
      TraceNodeHandleMismatch(typeid(*pNode).name(), typeid(TNode).name(), static_cast<int>(node.GetType()));
    return pTyped;
  }

  TNode* m_pNode;
};

#define KOLVEX_VWX_DECLARE_NODE_HANDLE(NodeClass, HandleClass, nType) \
  class NodeClass;                                                     \
  template <>                                                          \
  struct TNodeHandleType<NodeClass>                                    \
  {                                                                    \
    static constexpr TNodeType value = static_cast<TNodeType>(nType);  \
  };                                                                   \
  using HandleClass = TTypedNodePtr<NodeClass>;
KOLVEX_VWX_NODE_HANDLES(KOLVEX_VWX_DECLARE_NODE_HANDLE)
#undef KOLVEX_VWX_DECLARE_NODE_HANDLE

// The table as text, for whoever checks or shows it.
struct TNodeHandleRow
{
  const char* pszNodeClass;
  const char* pszHandleClass;
  TNodeType nType;
};

#define KOLVEX_VWX_NODE_HANDLE_ROW(NodeClass, HandleClass, nType) \
  {#NodeClass, #HandleClass, static_cast<TNodeType>(nType)},
inline constexpr TNodeHandleRow s_aNodeHandleRows[] = {KOLVEX_VWX_NODE_HANDLES(KOLVEX_VWX_NODE_HANDLE_ROW)};
#undef KOLVEX_VWX_NODE_HANDLE_ROW

} // namespace VWX
} // namespace KOLVEX
