// Node types and typed handles: the table of handles against the list of
// node classes and numbers, and the one conversion rule every handle keeps.

#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXGettingStartedProjectNode.h"
#include "VWXGettingStartedStreamNode.h"
#include "VWXGettingStartedWSNode.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"
#include "VWXTypedNodePtr.h"

#include "VCMDebugTrace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace KOLVEX {
namespace VWX {
namespace {

// Test classes in the shape of the client's: a base and a class derived
// from it with numbers of their own, two classes sharing one number, and a
// base of several classes that is tied to the number of no node.
class CTasksTestNode : public CNode
{
public:
  // The public constructor delegates to the protected one, so a plain tasks node reports 160 while
  // a derived class can put its own number in the same base.
  CTasksTestNode() : CTasksTestNode(static_cast<TNodeType>(160)) {}

protected:
  // Protected, so that a number other than 160 can come only from a derived class. The number is
  // handed on to CNode when the node is built.
  explicit CTasksTestNode(TNodeType nType)
    : CNode(nType, nullptr, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"tasks"), 0)
  {
  }
};

// A CTasksTestNode to the compiler but numbered 164, not 160. The difference shows whether a
// handle goes by the number or accepts any derived class.
class CWorkTestNode : public CTasksTestNode
{
public:
  CWorkTestNode() : CTasksTestNode(static_cast<TNodeType>(164)) {}
};

// Base that takes its number from the caller. It has no TNodeHandleType entry below, so no handle
// is made for it; only the classes derived from it are tied.
class CNumberedTestNode : public CNode
{
public:
  explicit CNumberedTestNode(int nType)
    : CNode(static_cast<TNodeType>(nType), nullptr, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(), 0)
  {
  }
};

// This class and CLinkedTasksTestNode are siblings with neighbouring numbers, 70 and 71. Neither
// derives from the other, so a node of one must never end up in the other's handle.
class CMyTasksTestNode : public CNumberedTestNode
{
public:
  CMyTasksTestNode() : CNumberedTestNode(70) {}
};

class CLinkedTasksTestNode : public CNumberedTestNode
{
public:
  CLinkedTasksTestNode() : CNumberedTestNode(71) {}
};

class CItemTestNode : public CNumberedTestNode
{
public:
  CItemTestNode() : CNumberedTestNode(155) {}
};

// It has no constructor of its own, so the implicit one runs CItemTestNode() and the node reports
// 155 like its base. The number alone therefore cannot tell the two classes apart.
class CFeatureTestNode : public CItemTestNode
{
};

// The inherited constructor lets a test choose the node's number freely, while the handle stays
// tied to 186. Number and tie can thus differ here, unlike in the other test classes.
class CSortTestNode : public CNumberedTestNode
{
public:
  using CNumberedTestNode::CNumberedTestNode;
};

} // namespace

// Specializes TNodeHandleType for a test class. A specialization has to stand in a namespace that
// encloses the template, which is why the unnamed namespace is closed before this point and
// reopened after it. It must also come before the first use that would instantiate the template
// for that class, so the ties precede the handle aliases.
#define KOLVEX_TEST_TIE(NodeClass, nType)                                   \
  template <>                                                               \
  struct TNodeHandleType<NodeClass>                                         \
  {                                                                         \
    static constexpr TNodeType value = static_cast<TNodeType>(nType);       \
  };
// Apart from CSortTestNode, each number repeats the one the class passes to its constructor, and
// the two must be changed together. If CWorkTestNode were tied to 165 while its nodes still report
// 164, its handle would refuse its own nodes. CItemTestNode and CFeatureTestNode share 155 on
// purpose.
KOLVEX_TEST_TIE(CTasksTestNode, 160)
KOLVEX_TEST_TIE(CWorkTestNode, 164)
KOLVEX_TEST_TIE(CMyTasksTestNode, 70)
KOLVEX_TEST_TIE(CLinkedTasksTestNode, 71)
KOLVEX_TEST_TIE(CItemTestNode, 155)
KOLVEX_TEST_TIE(CFeatureTestNode, 155)
KOLVEX_TEST_TIE(CSortTestNode, 186)
#undef KOLVEX_TEST_TIE

namespace {

using CTasksTestNodePtr = TTypedNodePtr<CTasksTestNode>;
using CWorkTestNodePtr = TTypedNodePtr<CWorkTestNode>;
using CMyTasksTestNodePtr = TTypedNodePtr<CMyTasksTestNode>;
using CLinkedTasksTestNodePtr = TTypedNodePtr<CLinkedTasksTestNode>;
using CItemTestNodePtr = TTypedNodePtr<CItemTestNode>;
using CFeatureTestNodePtr = TTypedNodePtr<CFeatureTestNode>;
using CSortTestNodePtr = TTypedNodePtr<CSortTestNode>;

// Reads a typed handle by way of the generic one, so the tests can compare plain CNode addresses
// whatever the handle's class, and the typed-to-generic conversion is exercised on the way. An
// empty handle comes out as null. The pointer outlives the temporary CNodePtr, because the nodes
// tested with it are locals of the test.
template <class THandle>
CNode* HeldNode(const THandle& handle)
{
  return static_cast<CNode*>(CNodePtr(handle));
}

// One expected row. The names are kept as text, since the test compares them with the strings in
// s_aNodeHandleRows and needs no definition of the class named.
struct TExpectedRow
{
  const char* pszHandleClass;
  const char* pszNodeClass;
  int nType;
};

// The handles and numbers of the node classes, as the client's classes
// will carry them.
const TExpectedRow s_aExpected[] = {
    {"CRootNodePtr", "CRootNode", 0},
    {"CConnectionNodePtr", "CConnectionNode", 1},
    {"CConnectingNodePtr", "CConnectingNode", 2},
    {"CGroupsNodePtr", "CGroupsNode", 3},
    {"CGroupNodePtr", "CGroupNode", 4},
    {"CUsersNodePtr", "CUsersNode", 5},
    {"CUserNodePtr", "CUserNode", 6},
    {"CUsersAndGroupsNodePtr", "CUsersAndGroupsNode", 7},
    {"CReposNodePtr", "CReposNode", 8},
    {"CMappingFileNodePtr", "CMappingFileNode", 10},
    {"CMappingFolderNodePtr", "CMappingFolderNode", 11},
    {"CMappingClientFileNodePtr", "CMappingClientFileNode", 12},
    {"CMappingClientFolderNodePtr", "CMappingClientFolderNode", 13},
    {"CMappingDelFileNodePtr", "CMappingDelFileNode", 14},
    {"CMappingDelFolderNodePtr", "CMappingDelFolderNode", 15},
    {"CMyChangesetsNodePtr", "CMyChangesetsNode", 16},
    {"CArchivedChangesetsNodePtr", "CArchivedChangesetsNode", 17},
    {"CArchivedChangesetsAllNodePtr", "CArchivedChangesetsAllNode", 18},
    {"CIntegChangesetsNodePtr", "CIntegChangesetsNode", 19},
    {"CPendingChangesetsNodePtr", "CPendingChangesetsNode", 20},
    {"CAnnotateHistoryNodePtr", "CAnnotateHistoryNode", 21},
    {"CStreamsNodePtr", "CStreamsNode", 22},
    {"CStreamHierarchyNodePtr", "CStreamHierarchyNode", 23},
    {"CStreamCompareNodePtr", "CStreamCompareNode", 24},
    {"CStreamNodePtr", "CStreamNode", 25},
    {"CStreamPlaceholderNodePtr", "CStreamPlaceholderNode", 26},
    {"CStreamFileNodePtr", "CStreamFileNode", 27},
    {"CStreamDelFileNodePtr", "CStreamDelFileNode", 28},
    {"CStreamFileHistoryNodePtr", "CStreamFileHistoryNode", 29},
    {"CWSFileHistoryNodePtr", "CWSFileHistoryNode", 30},
    {"CWSChangesetDlgNodePtr", "CWSChangesetDlgNode", 31},
    {"CStreamChangesetDlgNodePtr", "CStreamChangesetDlgNode", 32},
    {"CReviewChangesetDlgNodePtr", "CReviewChangesetDlgNode", 33},
    {"CViewShelvesetChangesetDlgNodePtr", "CViewShelvesetChangesetDlgNode", 34},
    {"CStreamFolderNodePtr", "CStreamFolderNode", 35},
    {"CStreamDelFolderNodePtr", "CStreamDelFolderNode", 36},
    {"CChangesetNodePtr", "CChangesetNode", 37},
    {"CCurrentChangesetNodePtr", "CCurrentChangesetNode", 38},
    {"CIntegChangesetNodePtr", "CIntegChangesetNode", 39},
    {"CPendingChangesetNodePtr", "CPendingChangesetNode", 40},
    {"CChangesetItemNodePtr", "CChangesetItemNode", 41},
    {"CCurrentChangesetFileItemNodePtr", "CCurrentChangesetFileItemNode", 42},
    {"CCurrentChangesetDelFileItemNodePtr", "CCurrentChangesetDelFileItemNode", 43},
    {"CCurrentChangesetFolderItemNodePtr", "CCurrentChangesetFolderItemNode", 44},
    {"CCurrentChangesetDelFolderItemNodePtr", "CCurrentChangesetDelFolderItemNode", 45},
    {"CIntegChangesetItemNodePtr", "CIntegChangesetItemNode", 46},
    {"CPendingChangesetItemNodePtr", "CPendingChangesetItemNode", 47},
    {"CIssueAdminNodePtr", "CIssueAdminNode", 48},
    {"CIssueAdminTypeNodePtr", "CIssueAdminTypeNode", 49},
    {"CIssueAdminFieldsNodePtr", "CIssueAdminFieldsNode", 50},
    {"CIssueAdminStatesNodePtr", "CIssueAdminStatesNode", 51},
    {"CIssueAdminActionsNodePtr", "CIssueAdminActionsNode", 52},
    {"CIssueAdminSTMNodePtr", "CIssueAdminSTMNode", 53},
    {"CIssueAdminFormEditorNodePtr", "CIssueAdminFormEditorNode", 54},
    {"CIssueAdminFieldNodePtr", "CIssueAdminFieldNode", 55},
    {"CIssueAdminStateNodePtr", "CIssueAdminStateNode", 56},
    {"CIssueAdminActionNodePtr", "CIssueAdminActionNode", 57},
    {"CIssueViewsNodePtr", "CIssueViewsNode", 58},
    {"CIssueViewNodePtr", "CIssueViewNode", 59},
    {"CIssueViewFolderNodePtr", "CIssueViewFolderNode", 60},
    {"CIssueFindResultNodePtr", "CIssueFindResultNode", 61},
    {"CIssueNodePtr", "CIssueNode", 62},
    {"CIssueFileNodePtr", "CIssueFileNode", 63},
    {"CIssueFilesNodePtr", "CIssueFilesNode", 64},
    {"CMyIssueNodePtr", "CMyIssueNode", 65},
    {"CMyIssuesNodePtr", "CMyIssuesNode", 66},
    {"CActiveIssuesNodePtr", "CActiveIssuesNode", 67},
    {"CWorkspaceChangesNodePtr", "CWorkspaceChangesNode", 68},
    {"CWorkspaceIssuesNodePtr", "CWorkspaceIssuesNode", 69},
    {"CChangesetMyTasksNodePtr", "CChangesetMyTasksNode", 70},
    {"CChangesetLinkedTasksNodePtr", "CChangesetLinkedTasksNode", 71},
    {"CEventLogNodePtr", "CEventLogNode", 72},
    {"CEventNodePtr", "CEventNode", 73},
    {"CPolicySetsNodePtr", "CPolicySetsNode", 74},
    {"CPolicySetNodePtr", "CPolicySetNode", 75},
    {"CMIMEAdminNodePtr", "CMIMEAdminNode", 76},
    {"CMIMENodePtr", "CMIMENode", 77},
    {"CScriptsNodePtr", "CScriptsNode", 80},
    {"CScriptNodePtr", "CScriptNode", 81},
    {"CReposScriptsNodePtr", "CReposScriptsNode", 82},
    {"CReposScriptNodePtr", "CReposScriptNode", 83},
    {"CReviewChangesetsNodePtr", "CReviewChangesetsNode", 86},
    {"CReviewChangesetNodePtr", "CReviewChangesetNode", 87},
    {"CReviewChangesetItemNodePtr", "CReviewChangesetItemNode", 88},
    {"CMyReviewsNodePtr", "CMyReviewsNode", 89},
    {"CMyReviewNodePtr", "CMyReviewNode", 90},
    {"CReportsNodePtr", "CReportsNode", 93},
    {"CReportNodePtr", "CReportNode", 94},
    {"CReportFolderNodePtr", "CReportFolderNode", 95},
    {"CMergeChangesetsNodePtr", "CMergeChangesetsNode", 96},
    {"CSlowMergeChangesetNodePtr", "CSlowMergeChangesetNode", 97},
    {"CUnshelveChangesetsNodePtr", "CUnshelveChangesetsNode", 98},
    {"CUnshelveStreamsNodePtr", "CUnshelveStreamsNode", 99},
    {"CMergeIssuesNodePtr", "CMergeIssuesNode", 100},
    {"CServerCurrentChangesetsNodePtr", "CServerCurrentChangesetsNode", 101},
    {"CServerCurrentChangesetNodePtr", "CServerCurrentChangesetNode", 102},
    {"CServerCurrentChangesetItemNodePtr", "CServerCurrentChangesetItemNode", 103},
    {"CShelveChangesetsNodePtr", "CShelveChangesetsNode", 104},
    {"CShelveChangesetNodePtr", "CShelveChangesetNode", 105},
    {"CShelveChangesetItemNodePtr", "CShelveChangesetItemNode", 106},
    {"CConsistencyResultsNodePtr", "CConsistencyResultsNode", 107},
    {"CConsistencyResultFileNodePtr", "CConsistencyResultFileNode", 108},
    {"CConsistencyResultFolderNodePtr", "CConsistencyResultFolderNode", 109},
    {"CConsistencyRenamedResultsNodePtr", "CConsistencyRenamedResultsNode", 110},
    {"CConsistencyResultRenamedFileNodePtr", "CConsistencyResultRenamedFileNode", 111},
    {"CMyWorkspacesNodePtr", "CMyWorkspacesNode", 112},
    {"CMyReviewsRootNodePtr", "CMyReviewsRootNode", 113},
    {"CMyShelvesetsNodePtr", "CMyShelvesetsNode", 114},
    {"CMyShelvesetNodePtr", "CMyShelvesetNode", 115},
    {"CFileHistoryRevNodePtr", "CFileHistoryRevNode", 117},
    {"CFileHistoryParentStreamNodePtr", "CFileHistoryParentStreamNode", 118},
    {"CFileHistoryChildStreamNodePtr", "CFileHistoryChildStreamNode", 119},
    {"CWSFileHistorySubmittedRevNodePtr", "CWSFileHistorySubmittedRevNode", 120},
    {"CWSFileHistoryLocalRevNodePtr", "CWSFileHistoryLocalRevNode", 121},
    {"CIssuesNodePtr", "CIssuesNode", 122},
    {"CComponentsNodePtr", "CComponentsNode", 123},
    {"CManageComponentsNodePtr", "CManageComponentsNode", 124},
    {"CComponentNodePtr", "CComponentNode", 125},
    {"CLinkedComponentNodePtr", "CLinkedComponentNode", 126},
    {"CLinkedFoldersComponentNodePtr", "CLinkedFoldersComponentNode", 127},
    {"CLinkedFolderComponentNodePtr", "CLinkedFolderComponentNode", 128},
    {"CNavRootNodePtr", "CNavRootNode", 129},
    {"CNavConnectionNodePtr", "CNavConnectionNode", 130},
    {"CNavReposNodePtr", "CNavReposNode", 131},
    {"CNavWorkspacesNodePtr", "CNavWorkspacesNode", 132},
    {"CNavWorkspaceNodePtr", "CNavWorkspaceNode", 133},
    {"CMergePathsNodePtr", "CMergePathsNode", 134},
    {"CMergePathNodePtr", "CMergePathNode", 135},
    {"CComponentsAdminNodePtr", "CComponentsAdminNode", 136},
    {"CMergePathMergedChangesetsNodePtr", "CMergePathMergedChangesetsNode", 137},
    {"CMergePathUnmergedChangesetsNodePtr", "CMergePathUnmergedChangesetsNode", 138},
    {"CMergePathPendingChangesetsNodePtr", "CMergePathPendingChangesetsNode", 139},
    {"CMergePathExcludedChangesetsNodePtr", "CMergePathExcludedChangesetsNode", 140},
    {"CMergePathInProgressChangesetsNodePtr", "CMergePathInProgressChangesetsNode", 141},
    {"CMergePathPartialChangesetsNodePtr", "CMergePathPartialChangesetsNode", 142},
    {"CMergePathChangesetNodePtr", "CMergePathChangesetNode", 143},
    {"CMergesNodePtr", "CMergesNode", 144},
    {"CAllPendingMergeChangesetsNodePtr", "CAllPendingMergeChangesetsNode", 145},
    {"CStreamPendingMergesNodePtr", "CStreamPendingMergesNode", 146},
    {"CSrcMergeRulesNodePtr", "CSrcMergeRulesNode", 147},
    {"CDstMergeRulesNodePtr", "CDstMergeRulesNode", 148},
    {"CGettingStartedWSNodePtr", "CGettingStartedWSNode", 149},
    {"CGettingStartedStreamNodePtr", "CGettingStartedStreamNode", 150},
    {"CGettingStartedMergeNodePtr", "CGettingStartedMergeNode", 151},
    {"CGettingStartedProjectNodePtr", "CGettingStartedProjectNode", 152},
    {"CProjectsNodePtr", "CProjectsNode", 153},
    {"CProjectBacklogNodePtr", "CProjectBacklogNode", 154},
    {"CStreamTypeNodePtr", "CStreamTypeNode", 155},
    {"CFeatureNodePtr", "CFeatureNode", 155},
    {"CStreamTypeListNodePtr", "CStreamTypeListNode", 156},
    {"CStreamTypeFilesNodePtr", "CStreamTypeFilesNode", 157},
    {"CStreamTypeChangesetsNodePtr", "CStreamTypeChangesetsNode", 158},
    {"CStreamDataCreationHierarchyNodePtr", "CStreamDataCreationHierarchyNode", 159},
    {"CMyTasksNodePtr", "CMyTasksNode", 160},
    {"CMyTaskNodePtr", "CMyTaskNode", 161},
    {"CStreamDataHistoryNodePtr", "CStreamDataHistoryNode", 162},
    {"CStreamDataHistoryItemNodePtr", "CStreamDataHistoryItemNode", 163},
    {"CMyWorkNodePtr", "CMyWorkNode", 164},
    {"CMyTaskPendingMergeNodePtr", "CMyTaskPendingMergeNode", 165},
    {"CStreamAssignTasksNodePtr", "CStreamAssignTasksNode", 166},
    {"CStreamTypeChangesetNodePtr", "CStreamTypeChangesetNode", 167},
    {"CMyGroupTaskNodePtr", "CMyGroupTaskNode", 168},
    {"CStreamDataHistoryActivityNodePtr", "CStreamDataHistoryActivityNode", 169},
    {"CClobberChangesetDlgNodePtr", "CClobberChangesetDlgNode", 170},
    {"CClobberChangesetNodePtr", "CClobberChangesetNode", 171},
    {"CClobberChangesetItemNodePtr", "CClobberChangesetItemNode", 172},
    {"CStreamTypeReleasesNodePtr", "CStreamTypeReleasesNode", 173},
    {"CStreamTypeChildReleasesNodePtr", "CStreamTypeChildReleasesNode", 174},
    {"CStreamTypeReleaseNodePtr", "CStreamTypeReleaseNode", 175},
    {"CStreamTypeChildFeaturesNodePtr", "CStreamTypeChildFeaturesNode", 176},
    {"CPluginsNodePtr", "CPluginsNode", 177},
    {"CPluginNodePtr", "CPluginNode", 178},
    {"CCreateProjectStreamViewNodePtr", "CCreateProjectStreamViewNode", 179},
    {"CVersionReportNodePtr", "CVersionReportNode", 180},
    {"CProjectReportNodePtr", "CProjectReportNode", 181},
    {"CStreamSearchNodePtr", "CStreamSearchNode", 182},
    {"CStreamSearchResultsNodePtr", "CStreamSearchResultsNode", 183},
    {"CStreamSearchResultFileNodePtr", "CStreamSearchResultFileNode", 184},
    {"CStreamSearchResultFileLineNodePtr", "CStreamSearchResultFileLineNode", 185},
    {"CMyTaskSortInterfaceNodePtr", "CMyTaskSortInterfaceNode", 186},
};

// Checks the table twice: at run time the strings and numbers of s_aNodeHandleRows, and at compile
// time the aliases and ties that KOLVEX_VWX_NODE_HANDLES produces. Rows are matched by position,
// so a new handle needs its expected row at the same index; a row put in the wrong place makes the
// rows after it fail as well.
TEST(NodeTypes, EveryHandleIsTiedToItsClassAndNumber)
{
  // This has to be an ASSERT: the loop indexes both tables with one counter, and going on with
  // unequal sizes could read past the end of the shorter one.
  ASSERT_EQ(std::size(s_aNodeHandleRows), std::size(s_aExpected));
  for (size_t i = 0; i < std::size(s_aExpected); ++i)
  {
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two const char* would compare addresses,
    // which may differ for equal text.
    EXPECT_STREQ(s_aNodeHandleRows[i].pszHandleClass, s_aExpected[i].pszHandleClass) << "row " << i;
    EXPECT_STREQ(s_aNodeHandleRows[i].pszNodeClass, s_aExpected[i].pszNodeClass) << "row " << i;
    EXPECT_EQ(s_aNodeHandleRows[i].nType, s_aExpected[i].nType) << s_aExpected[i].pszHandleClass;
  }
// Each alias is the template on its class, with the number of its row.
#define KOLVEX_TEST_HANDLE_ROW(NodeClass, HandleClass, nType)                         \
  static_assert(std::is_same_v<HandleClass, TTypedNodePtr<NodeClass>>, #HandleClass); \
  static_assert(TNodeHandleType<NodeClass>::value == (nType), #HandleClass);
  // The list macro calls the row macro with class, handle and number, in that order, whereas the
  // expected rows start with the handle. A wrong alias or number stops the build with the handle's
  // name as the message. Naming TTypedNodePtr<NodeClass> inside is_same does not instantiate it,
  // so this check needs no complete node class.
  KOLVEX_VWX_NODE_HANDLES(KOLVEX_TEST_HANDLE_ROW)
#undef KOLVEX_TEST_HANDLE_ROW
}

// Works on s_aExpected, which the test above holds equal to the real table. The loop finds numbers
// missing from the range or wrongly present in a gap, and the size check finds those outside it.
TEST(NodeTypes, TheNumbersOfTheEnumeration)
{
  // Every number from 0 to 186 but the eight that name no class.
  const std::set<int> aGaps = {9, 78, 79, 84, 85, 91, 92, 116};
  // A set, because 155 stands in two rows, for CStreamTypeNode and CFeatureNode, and must count
  // once.
  std::set<int> aTable;
  for (const TExpectedRow& row : s_aExpected)
    aTable.insert(row.nType);
  // Both sides are bools: a number is in the table exactly when it is not a gap. For 78 both are
  // false, for 80 both are true.
  for (int n = 0; n <= 186; ++n)
    EXPECT_EQ(aTable.count(n) == 1, aGaps.count(n) == 0) << n;
  // 0 to 186 makes 187 numbers, and without the 8 gaps 179 remain. A stray row numbered 187 would
  // pass the loop unseen but raise this count to 180.
  EXPECT_EQ(aTable.size(), 179u);
  // These tie named enumerators to fixed numbers at both ends of the range and in between, since
  // the table itself holds bare integers and would not show that a name had moved.
  EXPECT_EQ(NODE_TYPE_ROOT, 0);
  EXPECT_EQ(NODE_TYPE_REPOSITORY, 8);
  EXPECT_EQ(NODE_TYPE_COMPONENT, 125);
  EXPECT_EQ(NODE_TYPE_LINKED_COMPONENT, 126);
  EXPECT_EQ(NODE_TYPE_STREAM_TYPE_ITEM, 155);
  EXPECT_EQ(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, 185);
  // NODE_TYPE_NONE has the same value as the table's last row, CMyTaskSortInterfaceNodePtr. That
  // handle is thus tied to the number an empty generic handle reports, a case the conversion tests
  // cover with CSortTestNodePtr.
  EXPECT_EQ(NODE_TYPE_NONE, 186);
}

TEST(NodeTypes, AConstructedNodeAnswersItsNumber)
{
  // The factory is declared before the node that receives its address. Locals are destroyed in
  // reverse order, so the node goes first.
  CReposNodeFactory tFactory(nullptr, nullptr);
  CReposNode repos(&tFactory);
  EXPECT_EQ(CNodePtr(&repos).GetType(), 8);
  // The braces matter. With parentheses, CNodePtr(&repos) could be read as a parameter named
  // repos, and the line would declare a function instead of a handle.
  CReposNodePtr typed{CNodePtr(&repos)};
  EXPECT_EQ(static_cast<CReposNode*>(typed), &repos);
  EXPECT_EQ(CNodePtr(typed).GetType(), 8);
  // An empty generic handle answers NODE_TYPE_NONE, so its type can be asked without testing for
  // null first.
  EXPECT_EQ(CNodePtr().GetType(), NODE_TYPE_NONE);
}

TEST(TypedHandleConversion, AnEmptyGenericHandleGivesAnEmptyHandle)
{
  // Calling operator->() by name yields the stored pointer without going through it, which makes
  // it usable on an empty handle.
  EXPECT_EQ(CRootNodePtr(CNodePtr()).operator->(), nullptr);
  // Here the numbers do agree: the empty handle reports 186 and CSortTestNodePtr is tied to 186.
  // The result must still be null, as there is no node to hold.
  EXPECT_EQ(CSortTestNodePtr(CNodePtr()).operator->(), nullptr) << "186 is no node's number either";
  EXPECT_EQ(HeldNode(CWorkTestNodePtr()), nullptr);
}

// Pairs of nodes are tried in both directions where possible: a node in its own handle keeps its
// address, and in the handle of another number it gives null. The numbers must be equal;
// inheritance does not stand in for a match.
TEST(TypedHandleConversion, ANodeConvertsOnlyToTheHandleOfItsNumber)
{
  CServerNodeFactory tServers;
  CNodePtr root = CNodePtr(tServers.GetRootNode());
  // The typed pointer converts to CNode* for the comparison, so this checks that the same node is
  // held and not merely that some node is.
  EXPECT_EQ(CRootNodePtr(root).operator->(), static_cast<CNode*>(root));
  EXPECT_EQ(CConnectionNodePtr(root).operator->(), nullptr);

  CConnectionNodeFactory tConnection(&tServers);
  // The connection is given its factory's address, and that factory the address of tServers, so
  // the declarations run from the outermost object inwards and are undone in reverse.
  CConnectionNode connection(&tConnection, VRM::CServerInfo());
  EXPECT_EQ(HeldNode(CConnectionNodePtr(CNodePtr(&connection))), &connection);
  EXPECT_EQ(CRootNodePtr(CNodePtr(&connection)).operator->(), nullptr);

  CMyTasksTestNode myTasks;
  CLinkedTasksTestNode linkedTasks;
  EXPECT_EQ(HeldNode(CMyTasksTestNodePtr(CNodePtr(&myTasks))), &myTasks);
  // 70 against 71: the number differs, so the handle stays empty although both classes share the
  // base CNumberedTestNode.
  EXPECT_EQ(HeldNode(CLinkedTasksTestNodePtr(CNodePtr(&myTasks))), nullptr);
  EXPECT_EQ(HeldNode(CLinkedTasksTestNodePtr(CNodePtr(&linkedTasks))), &linkedTasks);
  EXPECT_EQ(HeldNode(CMyTasksTestNodePtr(CNodePtr(&linkedTasks))), nullptr);

  CWorkTestNode work;
  CTasksTestNode tasks;
  EXPECT_EQ(HeldNode(CWorkTestNodePtr(CNodePtr(&work))), &work);
  // C++ would convert a CWorkTestNode* to its base without a cast, but the handle compares 164
  // with 160 and refuses. Code that wants both kinds of node has to try both handles.
  EXPECT_EQ(HeldNode(CTasksTestNodePtr(CNodePtr(&work))), nullptr) << "not to the handle of its base class";
  EXPECT_EQ(HeldNode(CTasksTestNodePtr(CNodePtr(&tasks))), &tasks);
  EXPECT_EQ(HeldNode(CWorkTestNodePtr(CNodePtr(&tasks))), nullptr);

  CItemTestNode item;
  CFeatureTestNode feature;
  EXPECT_EQ(HeldNode(CItemTestNodePtr(CNodePtr(&item))), &item);
  // Both conditions hold here: the feature node reports 155 and is a CItemTestNode by inheritance.
  // The opposite direction fails on the class and has a test of its own below.
  EXPECT_EQ(HeldNode(CItemTestNodePtr(CNodePtr(&feature))), &feature);
  EXPECT_EQ(HeldNode(CFeatureTestNodePtr(CNodePtr(&feature))), &feature);

  // The class is exactly the handle's, but the node reports 161 and the handle wants 186. A
  // matching class is therefore not enough without the number.
  CSortTestNode sortable(161);
  EXPECT_EQ(HeldNode(CSortTestNodePtr(CNodePtr(&sortable))), nullptr) << "a handle tied to 186 never holds a node";
}

// Returns a reference to one list for the whole process, so that the sink, a lambda that captures
// nothing, and the test see the same lines. It is created on the first call.
std::vector<std::string>& TracedLines()
{
  static std::vector<std::string> s_aLines;
  return s_aLines;
}

// Two classes share 155: a node of the base class under the derived
// class's handle is not of its class, whatever its number says.
TEST(TypedHandleConversion, ANodeOfAnotherClassSharingTheNumberGivesAnEmptyHandleAndATraceLine)
{
  // The list outlives the test. Without this, a repeated run in the same process would find four
  // lines instead of two.
  TracedLines().clear();
  // The trace mask and the sink are shared by the whole process, so the old mask is kept here to
  // be put back. Both are set before the first conversion, whose line would otherwise be missed.
  const uint32_t nMask = KOLVEX::VCM::CDebugTrace::GetTraceMask();
  KOLVEX::VCM::CDebugTrace::SetTraceMask(32);
  KOLVEX::VCM::CDebugTrace::SetSink([](const std::string& strLine) { TracedLines().push_back(strLine); });
  CItemTestNode item;
  CFeatureTestNode feature;
  // The number matches, 155 on both sides, so it is the class check that empties the handle. This
  // gives the first trace line.
  EXPECT_EQ(HeldNode(CFeatureTestNodePtr(CNodePtr(&item))), nullptr);
  // The handle starts out holding a valid node, so the null after the assignment shows that the
  // old node was dropped. The assignment gives the second trace line.
  CFeatureTestNodePtr handle(&feature);
  handle = CNodePtr(&item);
  EXPECT_EQ(handle.operator->(), nullptr) << "an assignment checks the class too";
  // This conversion and the next succeed and must trace nothing; a line from either would push the
  // count below past two.
  EXPECT_EQ(HeldNode(CFeatureTestNodePtr(CNodePtr(&feature))), &feature);
  EXPECT_EQ(HeldNode(CItemTestNodePtr(CNodePtr(&feature))), &feature) << "a derived node is of its base's class";
  // Sink and mask are reset before the ASSERT, because a failing ASSERT leaves the function at
  // once and would otherwise leave both in place for later tests.
  KOLVEX::VCM::CDebugTrace::SetSink(nullptr);
  KOLVEX::VCM::CDebugTrace::SetTraceMask(nMask);
  // One line for the refused construction and one for the refused assignment. It is an ASSERT
  // since the next checks index element 0, which an empty vector does not have.
  ASSERT_EQ(TracedLines().size(), 2u);
  // Only these two fragments of the text are fixed, and only in the first line; the rest of the
  // wording can change without breaking the test.
  EXPECT_NE(TracedLines()[0].find("type 155"), std::string::npos) << TracedLines()[0];
  EXPECT_NE(TracedLines()[0].find("empty handle"), std::string::npos) << TracedLines()[0];
}

// Takes one handle through a series of assignments. Each must replace what was held, so a refused
// node leaves null behind and not the previous node.
TEST(TypedHandleConversion, AssigningAMismatchEmptiesTheHandle)
{
  CWorkTestNode work;
  CTasksTestNode tasks;
  CWorkTestNodePtr handle(&work);
  // 160 does not match the handle's 164. The handle must not go on pointing at work.
  handle = CNodePtr(&tasks);
  EXPECT_EQ(handle.operator->(), nullptr);
  // A handle emptied by a mismatch is not spoiled: the next matching node fills it again.
  handle = CNodePtr(&work);
  EXPECT_EQ(handle.operator->(), &work);
  handle = CNodePtr();
  EXPECT_EQ(handle.operator->(), nullptr);
  handle = &work;
  // The alias names handle itself, so the next line is a self-assignment. An operator that emptied
  // its target before reading the source would lose the node here. Going through a reference also
  // avoids the warning some compilers give for a plain handle = handle.
  CWorkTestNodePtr& alias = handle;
  handle = alias;
  EXPECT_EQ(handle.operator->(), &work);
}

TEST(TypedHandleConversion, TypedToGenericAndBackKeepsTheNode)
{
  CMyTasksTestNode myTasks;
  CWorkTestNode work;
  CItemTestNode item;
  // Braces again, since with parentheses CMyTasksTestNodePtr(&myTasks) could be taken for a
  // parameter declaration.
  const CNodePtr fromMyTasks{CMyTasksTestNodePtr(&myTasks)};
  const CNodePtr fromWork{CWorkTestNodePtr(&work)};
  // Despite its name this does not come from item, but from a feature handle built on null. The
  // cast gives the null pointer the handle's own pointer type, where a bare nullptr would fit any
  // pointer.
  const CNodePtr fromItem{CFeatureTestNodePtr(static_cast<CFeatureTestNode*>(nullptr))};
  EXPECT_EQ(fromMyTasks.GetType(), 70);
  EXPECT_EQ(fromWork.GetType(), 164);
  EXPECT_EQ(fromItem.GetType(), NODE_TYPE_NONE) << "an empty typed handle gives an empty generic one";
  // The way back runs the number check again, 70 against 70, and must return the very node that
  // went in.
  EXPECT_EQ(CMyTasksTestNodePtr(fromMyTasks).operator->(), &myTasks);
  EXPECT_EQ(CWorkTestNodePtr(fromWork).operator->(), &work);
  EXPECT_EQ(static_cast<CWorkTestNode*>(CWorkTestNodePtr(fromWork)), &work);
  // One handle went through the typed form and the other was made straight from the pointer;
  // holding the same node, they must compare equal.
  EXPECT_TRUE(CNodePtr(CItemTestNodePtr(&item)) == CNodePtr(&item));
}

// 186 must stay free for the meaning "no node". A real node that reported it could not be told
// from an empty handle by GetType().
TEST(TypedHandleConversion, NoConstructedNodeAnswersTheNumberOfNoNode)
{
  // Each factory takes the address of the one before it, and the nodes take the address of their
  // factory, so this order keeps whatever is pointed at alive longer than what points to it.
  CServerNodeFactory tServers;
  CConnectionNodeFactory tConnection(&tServers);
  CReposNodeFactory tRepos(&tConnection, nullptr);
  CConnectionNode connection(&tConnection, VRM::CServerInfo());
  CReposNode repos(&tRepos);
  CMyTasksTestNode myTasks;
  CWorkTestNode work;
  // The order counts: the checks after the loop read entries 1 to 4 as the four getting-started
  // nodes. A new entry belongs at the end, or those indices have to move.
  const CNodePtr aNodes[] = {CNodePtr(tServers.GetRootNode()),
                             CNodePtr(tServers.GetGettingStartedWSNode()),
                             CNodePtr(tServers.GetGettingStartedStreamNode()),
                             CNodePtr(tServers.GetGettingStartedMergeNode()),
                             CNodePtr(tServers.GetGettingStartedProjectNode()),
                             CNodePtr(&connection),
                             CNodePtr(&repos),
                             CNodePtr(&myTasks),
                             CNodePtr(&work)};
  for (const CNodePtr& node : aNodes)
    EXPECT_NE(node.GetType(), NODE_TYPE_NONE) << node->GetName().utf8_string();
  // The same numbers as in the rows of s_aExpected, 149 to 152, now taken from nodes that the
  // factory supplies.
  EXPECT_EQ(aNodes[1].GetType(), 149);
  EXPECT_EQ(aNodes[2].GetType(), 150);
  EXPECT_EQ(aNodes[3].GetType(), 151);
  EXPECT_EQ(aNodes[4].GetType(), 152);
}

} // namespace
} // namespace VWX
} // namespace KOLVEX
