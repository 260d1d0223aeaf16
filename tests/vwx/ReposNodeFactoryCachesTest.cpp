// The repository factory's caches: keyed getters and what a hit changes,
// the list getters, project items by record and by ID, the releases node,
// streams and workspaces, a new view, removal by node type, the resets and
// refreshes, and the order of teardown.

#include "FakeProxy.h"
#include "TempHome.h"
#include "TestNode.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VDBMappingRecord.h"
#include "VDBTaskRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROChange.h"
#include "VROFileSearchInfo.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssueView.h"
#include "VROMergePath.h"
#include "VROReport.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROUserIssue.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposNodeFactoryNodes.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// Gives the plain pointer behind a typed handle. The conversion goes through CNodePtr by name,
// since the language chains no two user-defined conversions on its own. An empty handle comes out
// as nullptr, which the tests below compare with.
template <class TPtr>
CNode* Raw(const TPtr& node)
{
  return static_cast<CNodePtr>(node);
}

// Two calls with the same arguments give equal records, the version included: ID 13 has version
// 113 both times. The tests of cache hits need that, because a differing record would mark the
// node.
VRO::TStreamData Item(uint32_t nID, uint32_t nKind, const wchar_t* pszName = L"item")
{
  VRO::TStreamData item;
  item.nId = nID;
  item.tType = nKind;
  item.nVersionId = 100 + nID;
  item.strName = pszName;
  return item;
}

VRO::TMergePath Path(uint32_t nID, uint32_t nPending = 0)
{
  VRO::TMergePath path;
  path.nID = nID;
  path.nPendingCount = nPending;
  return path;
}

// Fits only records whose key member is spelled nID. TIssue and TUserIssue spell it nId, so their
// rows set it by hand.
template <class R>
R WithID(uint32_t nID)
{
  R record;
  record.nID = nID;
  return record;
}

// Puts one key into the changeset number, the stream number and the text, so two keys differ
// whichever of these a getter looks at.
VRO::TChange Change(uint32_t nKey)
{
  VRO::TChange change;
  change.nID = nKey;
  change.nStreamID = nKey;
  change.pszID = VCM::CString::FromUTF8Strict(std::to_string(nKey));
  return change;
}

// --- keyed getters ------------------------------------------------------------------------------

struct TKeyedRow
{
  const char* pszGetter;
  // Builds its arguments anew at each call, so getting the same node twice can only come from the
  // key and not from the address of a record.
  std::function<CNode*(CReposNodeFactory&, uint32_t)> get;
  TNodeType nType;
};

// The lambdas capture nothing and take the factory as an argument, so a row works on whichever
// factory a test hands it. The second argument of Item() is the kind that the project item test
// below spells out: 0 a project, 1 a version, 3 a task, 4 a release.
std::vector<TKeyedRow> KeyedRows()
{
  using F = CReposNodeFactory;
  return {
    {"GetStreamPlaceholderNode", [](F& f, uint32_t k) { return Raw(f.GetStreamPlaceholderNode(Change(k))); },
     NODE_TYPE_STREAM_PLACEHOLDER},
    {"GetIssueViewNode", [](F& f, uint32_t k) { return Raw(f.GetIssueViewNode(WithID<VRO::TIssueView>(k))); },
     NODE_TYPE_ISSUE_VIEW},
    {"GetIssueViewFolderNode",
     [](F& f, uint32_t k) { return Raw(f.GetIssueViewFolderNode(WithID<VRO::TIssueView>(k))); },
     NODE_TYPE_ISSUE_VIEW_FOLDER},
    {"GetIssueNode",
     [](F& f, uint32_t k) {
       VRO::TIssue issue;
       issue.nId = k;
       return Raw(f.GetIssueNode(issue));
     },
     NODE_TYPE_ISSUE},
    {"GetMyIssueNode",
     [](F& f, uint32_t k) {
       VRO::TUserIssue record;
       record.nId = k;
       return Raw(f.GetMyIssueNode(record));
     },
     NODE_TYPE_MY_ISSUE},
    {"GetMIMENode",
     [](F& f, uint32_t k) {
       VDB::TMIMERecord record;
       record.Type = VCM::CString::FromUTF8Strict("text/t" + std::to_string(k));
       return Raw(f.GetMIMENode(record));
     },
     NODE_TYPE_MIME},
    {"GetReposScriptNode", [](F& f, uint32_t k) { return Raw(f.GetReposScriptNode(k, L"script")); },
     NODE_TYPE_REPOS_SCRIPT},
    {"GetMyReviewNode",
     [](F& f, uint32_t k) {
       VRO::TIssue review;
       review.nId = k;
       return Raw(f.GetMyReviewNode(review, Change(k)));
     },
     NODE_TYPE_MY_REVIEW},
    {"GetMyShelvesetNode", [](F& f, uint32_t k) { return Raw(f.GetMyShelvesetNode(Change(k))); },
     NODE_TYPE_MY_SHELVESET},
    {"GetReportNode",
     [](F& f, uint32_t k) { return Raw(f.GetReportNode(WithID<VRO::TReport>(k), L"x", L"i")); }, NODE_TYPE_REPORT},
    {"GetReportFolderNode", [](F& f, uint32_t k) { return Raw(f.GetReportFolderNode(WithID<VRO::TReport>(k))); },
     NODE_TYPE_REPORT_FOLDER},
    {"GetMergePathNode", [](F& f, uint32_t k) { return Raw(f.GetMergePathNode(Path(k))); }, NODE_TYPE_MERGE_PATH},
    {"GetMergePathMergedChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathMergedChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_MERGED_CHANGESETS},
    {"GetMergePathUnmergedChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathUnmergedChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS},
    {"GetMergePathPartialChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathPartialChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_PARTIAL_CHANGESETS},
    {"GetMergePathPendingChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathPendingChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS},
    {"GetMergePathExcludedChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathExcludedChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS},
    {"GetMergePathInProgressChangesetsNode",
     [](F& f, uint32_t k) { return Raw(f.GetMergePathInProgressChangesetsNode(Path(k))); },
     NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS},
    {"GetStreamDataHistoryNode", [](F& f, uint32_t k) { return Raw(f.GetStreamDataHistoryNode(Item(k, 3))); },
     NODE_TYPE_STREAM_DATA_HISTORY},
    {"GetStreamDataHistoryActivityNode",
     [](F& f, uint32_t k) { return Raw(f.GetStreamDataHistoryActivityNode(Item(k, 1))); },
     NODE_TYPE_STREAM_DATA_HISTORY_ACTIVITY},
    {"GetStreamDataHistoryItemNode",
     [](F& f, uint32_t k) { return Raw(f.GetStreamDataHistoryItemNode(WithID<VRO::TStreamDataHistory>(k))); },
     NODE_TYPE_STREAM_DATA_HISTORY_ITEM},
    {"GetStreamDataCreationHierarchyNode",
     [](F& f, uint32_t k) { return Raw(f.GetStreamDataCreationHierarchyNode(Item(k, 3))); },
     NODE_TYPE_STREAM_DATA_CREATION_HIERARCHY},
    {"GetMyTaskNode",
     [](F& f, uint32_t k) {
       VDB::TTaskRecord task;
       task.nStreamDataId = k;
       return Raw(f.GetMyTaskNode(task));
     },
     NODE_TYPE_MY_TASK},
    {"GetMyTaskPendingMergeNode", [](F& f, uint32_t k) { return Raw(f.GetMyTaskPendingMergeNode(k)); },
     NODE_TYPE_MY_TASK_PENDING_MERGE},
    {"GetMyGroupTaskNode", [](F& f, uint32_t k) { return Raw(f.GetMyGroupTaskNode(k)); }, NODE_TYPE_MY_GROUP_TASK},
    {"GetProjectBacklogNode", [](F& f, uint32_t k) { return Raw(f.GetProjectBacklogNode(k)); },
     NODE_TYPE_PROJECT_BACKLOG},
    {"GetChangesetLinkedTasksNode", [](F& f, uint32_t k) { return Raw(f.GetChangesetLinkedTasksNode(k)); },
     NODE_TYPE_CHANGESET_LINKED_TASKS},
    {"GetStreamAssignTasksNode", [](F& f, uint32_t k) { return Raw(f.GetStreamAssignTasksNode(k)); },
     NODE_TYPE_STREAM_ASSIGN_TASKS},
    {"GetStreamTypeChangesetNode",
     [](F& f, uint32_t k) { return Raw(f.GetStreamTypeChangesetNode(Item(k, 3), false)); },
     NODE_TYPE_STREAM_TYPE_CHANGESET},
    {"GetStreamTypeChildReleasesNode", [](F& f, uint32_t k) { return Raw(f.GetStreamTypeChildReleasesNode(k)); },
     NODE_TYPE_STREAM_TYPE_CHILD_RELEASES},
    {"GetStreamTypeChildFeaturesNode", [](F& f, uint32_t k) { return Raw(f.GetStreamTypeChildFeaturesNode(k)); },
     NODE_TYPE_STREAM_TYPE_CHILD_FEATURES},
    {"GetStreamTypeReleaseNode", [](F& f, uint32_t k) { return Raw(f.GetStreamTypeReleaseNode(Item(k, 4))); },
     NODE_TYPE_STREAM_TYPE_RELEASE},
    {"GetProjectReportNode", [](F& f, uint32_t k) { return Raw(f.GetProjectReportNode(Item(k, 0))); },
     NODE_TYPE_PROJECT_REPORT},
    {"GetVersionReportNode", [](F& f, uint32_t k) { return Raw(f.GetVersionReportNode(Item(k, 1))); },
     NODE_TYPE_VERSION_REPORT},
    {"GetStreamDataNode", [](F& f, uint32_t k) { return Raw(f.GetStreamDataNode(Item(k, 3))); },
     NODE_TYPE_STREAM_TYPE_ITEM},
  };
}

TEST(ReposNodeFactoryCaches, SameKeySameNodeAndANewOneAfterRemoval)
{
  // One factory serves all rows, and each getter is asked for the same keys 1 and 2. Two getters
  // that shared a cache would therefore be caught by the type check. There is no repository view,
  // so everything here is made without a server.
  CReposNodeFactory tRepos(nullptr, nullptr);
  for (const TKeyedRow& row : KeyedRows())
  {
    SCOPED_TRACE(row.pszGetter);
    CNode* pFirst = row.get(tRepos, 1);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetType(), row.nType);
    EXPECT_EQ(pFirst->GetNodeFactory(), &tRepos);
    EXPECT_EQ(row.get(tRepos, 1), pFirst) << "same key, same node";
    CNode* pOther = row.get(tRepos, 2);
    ASSERT_NE(pOther, pFirst) << "another key, another node";
    // IDs are noted while the nodes live and compared afterwards in place of addresses: the
    // allocator may give the fresh node the address that the removed one had, and then comparing
    // pFresh with pFirst would prove nothing.
    const uint32_t nFirst = pFirst->GetNodeID();
    const uint32_t nOther = pOther->GetNodeID();
    pFirst->Delete();
    CNode* pFresh = row.get(tRepos, 1);
    EXPECT_NE(pFresh->GetNodeID(), nFirst) << "a new node after the removal";
    EXPECT_EQ(row.get(tRepos, 2)->GetNodeID(), nOther) << "the other key's node stays";
  }
}

TEST(ReposNodeFactoryCaches, HitsUpdateTheNodeAsEachCacheSays)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  // Attachments: the first flag chooses the cache, the second follows each request.
  VRO::TIssueFile file;
  file.nId = 5;
  CIssueFileNode* pSecondCache = static_cast<CIssueFileNode*>(Raw(tRepos.GetIssueFileNode(file, true, false)));
  CIssueFileNode* pFirstCache = static_cast<CIssueFileNode*>(Raw(tRepos.GetIssueFileNode(file, false, false)));
  EXPECT_NE(pSecondCache, pFirstCache) << "one attachment, two nodes";
  // A hit with the last argument changed from false to true updates the node in place; the node in
  // the other cache was not asked for and keeps false.
  EXPECT_EQ(Raw(tRepos.GetIssueFileNode(file, true, true)), pSecondCache);
  EXPECT_TRUE(pSecondCache->GetSecondFlag());
  EXPECT_FALSE(pFirstCache->GetSecondFlag());
  pSecondCache->Delete();
  EXPECT_EQ(Raw(tRepos.GetIssueFileNode(file, false, true)), pFirstCache) << "the other cache keeps its node";

  // A cached script keeps its first name.
  CNode* pScript = Raw(tRepos.GetReposScriptNode(7, L"first"));
  EXPECT_EQ(Raw(tRepos.GetReposScriptNode(7, L"second")), pScript);
  EXPECT_EQ(pScript->GetName(), VCM::CString(L"first"));

  // A report takes the style sheets of every request.
  VRO::TReport report = WithID<VRO::TReport>(3);
  CReportNode* pReport = static_cast<CReportNode*>(Raw(tRepos.GetReportNode(report, L"a.xsl", L"a0.xsl")));
  EXPECT_EQ(pReport->GetXSLT(), VCM::CString(L"a.xsl"));
  // Only the name changes and the ID stays 3, so the next call is a hit that has to overwrite the
  // record and both style sheets in the node held by pReport.
  report.strName = L"renamed";
  tRepos.GetReportNode(report, L"b.xsl", L"b0.xsl");
  EXPECT_EQ(pReport->GetXSLT(), VCM::CString(L"b.xsl"));
  EXPECT_EQ(pReport->GetIntermediateXSLT(), VCM::CString(L"b0.xsl"));
  EXPECT_EQ(pReport->GetRecord().strName, VCM::CString(L"renamed")) << "record replaced";

  // An issue follows its newer record and its child flag.
  VRO::TIssue issue;
  issue.nId = 9;
  issue.strRef = L"BUG-9";
  CIssueNode* pIssue = static_cast<CIssueNode*>(Raw(tRepos.GetIssueNode(issue)));
  EXPECT_TRUE(pIssue->IsTreeLeaf());
  issue.bHasChildren = true;
  tRepos.GetIssueNode(issue);
  EXPECT_FALSE(pIssue->IsTreeLeaf());
  EXPECT_TRUE(pIssue->GetIssue().bHasChildren);

  // A new issue is kept nowhere: two requests, two nodes.
  CNode* pNew = Raw(tRepos.GetNewIssueNode(4, 0, L"Bug", 0));
  CNode* pAnother = Raw(tRepos.GetNewIssueNode(4, 0, L"Bug", 0));
  EXPECT_NE(pNew, pAnother);
  EXPECT_EQ(pNew->GetName(), VCM::CString(L"New Bug"));
  pNew->Delete();
  pAnother->Delete();
}

// --- project items ------------------------------------------------------------------------------

// Counts the dirty marks an item passes on to its dirty links.
struct TDirtyWitness
{
  // Hangs a test node on the item as a dirty link. Count() searches its log for the node's name,
  // so the name given here and the one in Count() must agree. The count is a running total and is
  // not reset between checks.
  explicit TDirtyWitness(CNode* pItem) : tNode(L"witness") { pItem->AddLink(&tNode, false); }
  int Count() { return tNode.Log().Count("SetDirty witness"); }
  TEST::CTestNode tNode;
};

TEST(ReposNodeFactoryCaches, ProjectItemsOfEachKindAndWhatAHitChanges)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  struct
  {
    uint32_t nKind;
    // The node type is no help here, as each kind reports NODE_TYPE_STREAM_TYPE_ITEM; the class is
    // what differs.
    std::function<bool(CNode*)> isClass;
  } const aKinds[] = {
    {0, [](CNode* p) { return dynamic_cast<CProjectNode*>(p) != nullptr; }},
    {1, [](CNode* p) { return dynamic_cast<CVersionNode*>(p) != nullptr; }},
    {2, [](CNode* p) { return dynamic_cast<CFeatureNode*>(p) != nullptr; }},
    {3, [](CNode* p) { return dynamic_cast<CTaskNode*>(p) != nullptr; }},
    {4, [](CNode* p) { return dynamic_cast<CReleaseNode*>(p) != nullptr; }},
    {5, [](CNode* p) { return dynamic_cast<CVersionFolderNode*>(p) != nullptr; }},
  };
  for (const auto& kind : aKinds)
  {
    // Kinds 0 to 5 take IDs 10 to 15, so no two share a cache entry. ID 13 is the task that is
    // asked for again below.
    CNode* pNode = Raw(tRepos.GetStreamDataNode(Item(10 + kind.nKind, kind.nKind)));
    ASSERT_NE(pNode, nullptr) << kind.nKind;
    EXPECT_EQ(pNode->GetType(), NODE_TYPE_STREAM_TYPE_ITEM) << kind.nKind;
    EXPECT_TRUE(kind.isClass(pNode)) << kind.nKind;
  }
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(Item(30, 6))), nullptr) << "an unknown kind";
  // Without a view, a lookup by ID can only be answered from the cache. An empty entry left under
  // 30 could also stand in the way of the valid record in the next line.
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(30, false)), nullptr) << "and it was not cached";
  EXPECT_NE(Raw(tRepos.GetStreamDataNode(Item(30, 3))), nullptr) << "a known kind later makes it";

  CStreamTypeNode* pTask = static_cast<CStreamTypeNode*>(Raw(tRepos.GetStreamDataNode(Item(13, 3, L"item"))));
  TDirtyWitness witness(pTask);
  // GetPath() builds the path and keeps it, which HasPath() then reports. Without this call there
  // would be no kept path for the next request to drop.
  EXPECT_EQ(pTask->GetPath(), VCM::CString(L"item"));
  ASSERT_TRUE(pTask->HasPath());
  tRepos.GetStreamDataNode(Item(13, 3, L"item"));
  EXPECT_EQ(witness.Count(), 0) << "an equal record marks nothing";
  EXPECT_FALSE(pTask->HasPath()) << "but the path is built afresh";
  // Same ID, kind and version 113, so the name alone must count as a change. The dirty mark
  // travels over the link to the witness.
  tRepos.GetStreamDataNode(Item(13, 3, L"renamed"));
  EXPECT_EQ(witness.Count(), 1) << "a changed record marks the node";
  EXPECT_EQ(pTask->GetPath(), VCM::CString(L"renamed"));

  // Below a project item the path is the parent's and the name.
  CStreamTypeNode* pVersion = static_cast<CStreamTypeNode*>(Raw(tRepos.GetStreamDataNode(Item(40, 1, L"v1"))));
  CStreamTypeNode* pChild = static_cast<CStreamTypeNode*>(Raw(tRepos.GetStreamDataNode(Item(41, 3, L"fix"))));
  // With a parent the path is joined from both names, v1 and fix to v1/fix, at the first
  // GetPath(). Removing the parent leaves that kept text alone; only the next request for item 41
  // drops it, and the path is then just fix.
  pChild->AddParent(CNodePtr(pVersion));
  EXPECT_EQ(pChild->GetPath(), VCM::CString(L"v1/fix"));
  pChild->RemoveParent(CNodePtr(pVersion));
  EXPECT_EQ(pChild->GetPath(), VCM::CString(L"v1/fix")) << "kept until the next request";
  tRepos.GetStreamDataNode(Item(41, 3, L"fix"));
  EXPECT_EQ(pChild->GetPath(), VCM::CString(L"fix"));
}

TEST(ReposNodeFactoryCaches, ProjectItemsByIDAskNoServerWhenCachedAndGiveNothingOffline)
{
  TEST::CFakeProxy tServer;
  VDB::TUserReposRecord record;
  record.ReposID = 1;
  // The view exists but its proxy has no connection, so a getter that needs the server comes back
  // empty-handed while the cache still works.
  VRO::CReposViewProxy* pView = new VRO::CReposViewProxy(&tServer, record);
  CReposNodeFactory tRepos(nullptr, pView);
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(0, false)), nullptr);
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(0, true)), nullptr);
  CStreamTypeNode* pCached = static_cast<CStreamTypeNode*>(Raw(tRepos.GetStreamDataNode(Item(8, 3, L"cached"))));
  // The second argument decides who answers: false lets the cache reply, true asks the server even
  // for a cached item. Item 8 shows that a failed refetch neither replaces nor evicts what is
  // cached.
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(8, false)), pCached) << "answered from the cache";
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(8, true)), nullptr) << "a refetch offline gives nothing";
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(8, false)), pCached) << "and leaves the cached node";
  EXPECT_EQ(pCached->GetStreamData().strName, VCM::CString(L"cached"));
  EXPECT_EQ(Raw(tRepos.GetStreamDataNode(9, false)), nullptr) << "an uncached item offline";
}

TEST(ReposNodeFactoryCaches, OneReleasesNodeRenamedForEveryLaterTask)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  // There is a single slot for this node and no key. The wording tells how a request was met:
  // 'Releases including task' comes from making the node, 'Show Releases for task' from reusing
  // it. That is why the last check can recognise a new node by its name, where its address might
  // be the old one's.
  CNode* pNode = Raw(tRepos.GetStreamTypeReleasesNode(Item(1, 3, L"alpha")));
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_STREAM_TYPE_RELEASES);
  EXPECT_EQ(pNode->GetName(), VCM::CString(L"Releases including task 'alpha'"));
  TDirtyWitness witness(pNode);
  EXPECT_EQ(Raw(tRepos.GetStreamTypeReleasesNode(Item(1, 3, L"alpha"))), pNode);
  EXPECT_EQ(pNode->GetName(), VCM::CString(L"Show Releases for task 'alpha'")) << "reused for the same task";
  EXPECT_EQ(witness.Count(), 0);
  EXPECT_EQ(Raw(tRepos.GetStreamTypeReleasesNode(Item(2, 3, L"beta"))), pNode);
  EXPECT_EQ(pNode->GetName(), VCM::CString(L"Show Releases for task 'beta'"));
  EXPECT_EQ(witness.Count(), 1) << "another task marks it";
  EXPECT_EQ(static_cast<CStreamTypeReleasesNode*>(pNode)->GetRecord().nId, 2u);
  pNode->Delete();
  EXPECT_EQ(Raw(tRepos.GetStreamTypeReleasesNode(Item(3, 3, L"gamma")))->GetName(),
            VCM::CString(L"Releases including task 'gamma'"))
    << "a new node after its removal";
}

TEST(ReposNodeFactoryCaches, ARemovedItemIsRetiredAndItsListNodeTakesTheNewOne)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  CStreamTypeNodePtr item = tRepos.GetStreamDataNode(Item(4, 1));
  EXPECT_EQ(Raw(tRepos.GetStreamTypeFilesNode(CStreamTypeNodePtr())), nullptr);
  EXPECT_EQ(Raw(tRepos.GetStreamTypeListNode(CStreamTypeNodePtr())), nullptr);
  CStreamTypeFilesNode* pFiles = static_cast<CStreamTypeFilesNode*>(Raw(tRepos.GetStreamTypeFilesNode(item)));
  CStreamTypeListNode* pList = static_cast<CStreamTypeListNode*>(Raw(tRepos.GetStreamTypeListNode(item)));
  EXPECT_EQ(Raw(tRepos.GetStreamTypeFilesNode(item)), pFiles);
  EXPECT_EQ(pList->GetNodeFactory(), &tRepos) << "the item's factory";

  CNode* pOld = Raw(item);
  pOld->Delete();
  // A removed item goes to the retired list instead of being freed, because others may still point
  // to it: pFiles does until its own removal further down. Staying alive also makes the address
  // comparison with the fresh node valid.
  ASSERT_EQ(tRepos.GetRetiredNodes().GetCount(), 1);
  EXPECT_EQ(tRepos.GetRetiredNodes()[0], pOld) << "kept alive, not deleted";
  CStreamTypeNodePtr fresh = tRepos.GetStreamDataNode(Item(4, 1));
  ASSERT_NE(Raw(fresh), pOld);
  // The lookup finds both nodes by the item's ID, 4 for the old and the new item alike. The list
  // node is rebound to the item passed in; the files node is not and still names the retired one.
  EXPECT_EQ(Raw(tRepos.GetStreamTypeListNode(fresh)), pList);
  EXPECT_EQ(Raw(pList->GetItem()), Raw(fresh)) << "the list node follows the given item";
  EXPECT_EQ(Raw(tRepos.GetStreamTypeFilesNode(fresh)), pFiles) << "the files node is returned as it is";
  EXPECT_EQ(Raw(pFiles->GetItem()), pOld);

  // The files node leaves its item's links when it goes: the item's next
  // mark must not reach it.
  pFiles->Delete();
  // Marks the retired item after its files node is gone. A link left behind would lead this call
  // into freed memory.
  static_cast<CStreamTypeNode*>(pOld)->SetDirty(true);
  EXPECT_NE(Raw(tRepos.GetStreamTypeFilesNode(fresh)), nullptr);
}

// --- list getters and removal -------------------------------------------------------------------

TEST(ReposNodeFactoryCaches, ListGettersMakeANodeEveryTimeAndRemovalNeedsTheListing)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  struct
  {
    const char* pszGetter;
    std::function<CNode*()> get;
    TNodeType nType;
  } const aRows[] = {
    {"GetStreamCompareNode", [&] { return Raw(tRepos.GetStreamCompareNode(L"a", L"b")); }, NODE_TYPE_STREAM_COMPARE},
    {"GetStreamSearchNode", [&] { return Raw(tRepos.GetStreamSearchNode(L"s", VCM::CFilePath(L"/x"))); },
     NODE_TYPE_STREAM_SEARCH},
    {"GetStreamSearchResultsNode", [&] { return Raw(tRepos.GetStreamSearchResultsNode()); },
     NODE_TYPE_STREAM_SEARCH_RESULTS},
    {"GetStreamSearchResultFileNode",
     [&] { return Raw(tRepos.GetStreamSearchResultFileNode(1, L"f", VRO::TFileSearchInfo())); },
     NODE_TYPE_STREAM_SEARCH_RESULT_FILE},
    {"GetStreamSearchResultFileLineNode",
     [&] { return Raw(tRepos.GetStreamSearchResultFileLineNode(1, 2, VCM::CFilePath(L"f"), 3, L"l", 4, L"m")); },
     NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE},
    {"GetAnnotateHistoryNode", [&] { return Raw(tRepos.GetAnnotateHistoryNode(VCM::CFilePath(L"f"), nullptr)); },
     NODE_TYPE_ANNOTATE_HISTORY},
    {"GetIssueFilesNode(first)", [&] { return Raw(tRepos.GetIssueFilesNode(1, true, false)); },
     NODE_TYPE_ISSUE_FILES},
    {"GetIssueFilesNode", [&] { return Raw(tRepos.GetIssueFilesNode(1, false, false)); }, NODE_TYPE_ISSUE_FILES},
  };
  std::set<uint32_t> aDestroyed;
  // The observer lambda captures nothing, so it reaches the set through a static pointer. A static
  // is initialised just once, hence the separate assignment that points it at this run's set.
  static std::set<uint32_t>* s_pDestroyed = nullptr;
  s_pDestroyed = &aDestroyed;
  CNode::SetDestructionObserver([](const CNode* pNode) { s_pDestroyed->insert(pNode->GetNodeID()); });
  for (const auto& row : aRows)
  {
    SCOPED_TRACE(row.pszGetter);
    CNode* pFirst = row.get();
    CNode* pSecond = row.get();
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetType(), row.nType);
    // Noted beforehand, since pFirst must not be read once RemoveNode() has deleted it. pSecond
    // stays listed and is left to the factory.
    const uint32_t nFirst = pFirst->GetNodeID();
    tRepos.RemoveNode(pFirst);
    EXPECT_EQ(aDestroyed.count(nFirst), 1u) << "a listed node is deleted";
  }
  // One of the factory's classes that it never listed is not its own to delete.
  CStreamCompareNode* pStranger = new CStreamCompareNode(&tRepos, L"x", L"y");
  // Its type and its factory pointer match, yet it is not in the factory's list, so RemoveNode()
  // must leave it alone. The next line still reads from it, and the test deletes it itself.
  tRepos.RemoveNode(pStranger);
  EXPECT_EQ(aDestroyed.count(pStranger->GetNodeID()), 0u);
  // Cleared before the locals go. aDestroyed is declared after tRepos and so destroyed first; the
  // factory then deletes its remaining nodes, and an observer still in place would insert into a
  // dead set.
  CNode::SetDestructionObserver(nullptr);
  delete pStranger;
}

TEST(ReposNodeFactoryCaches, TheRepositoryNodeSurvivesRemoval)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  CNode* pRepos = Raw(tRepos.GetReposNode());
  const uint32_t nID = pRepos->GetNodeID();
  // The factory does not give up this node. The ID is compared as well as the address, as a
  // replacement could have been made in the same place.
  tRepos.RemoveNode(pRepos);
  EXPECT_EQ(Raw(tRepos.GetReposNode()), pRepos);
  EXPECT_EQ(pRepos->GetNodeID(), nID);
}

// --- streams ------------------------------------------------------------------------------------

VRO::TStream Stream(uint32_t nID, const wchar_t* pszName, const wchar_t* pszDescription = L"")
{
  VRO::TStream stream;
  stream.nID = nID;
  stream.strName = pszName;
  stream.strDescription = pszDescription;
  return stream;
}

TEST(ReposNodeFactoryCaches, StreamsHaveOneFactoryEachThatTakesNewerRecords)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  CStreamNode* pNode = static_cast<CStreamNode*>(Raw(tRepos.GetStreamNode(Stream(3, L"main"))));
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_STREAM);
  ASSERT_EQ(tRepos.GetStreamFactories().GetCount(), 1);
  TDirtyWitness witness(pNode);
  VRO::TStream moved = Stream(3, L"main");
  // Only the parent differs. The stream factory must take the newer record without marking the
  // node, so the witness stays at 0; the description and then the name, changed below, raise it to
  // 1 and 2.
  moved.nParentID = 9;
  EXPECT_EQ(Raw(tRepos.GetStreamNode(moved)), pNode);
  EXPECT_EQ(witness.Count(), 0) << "another parent alone marks nothing";
  EXPECT_EQ(pNode->GetStreamFactory()->GetStream().nParentID, 9u);
  tRepos.GetStreamNode(Stream(3, L"main", L"described"));
  EXPECT_EQ(witness.Count(), 1) << "a new description marks the node";
  tRepos.GetStreamNode(Stream(3, L"trunk", L"described"));
  EXPECT_EQ(witness.Count(), 2);
  EXPECT_EQ(pNode->GetTreeTxt(), VCM::CString(L"trunk"));
  EXPECT_EQ(Raw(tRepos.GetStreamNode(3u)), pNode) << "a known stream asks nothing";
  EXPECT_EQ(Raw(tRepos.GetStreamNode(4u)), nullptr) << "an unknown one without a view";

  pNode->Delete();
  EXPECT_EQ(Raw(tRepos.GetStreamNode(3u)), pNode) << "the stream node lives with its factory";

  CStreamNodeFactory* pFactory = pNode->GetStreamFactory();
  // A factory for the same repository that was never listed. It lives on the stack, so a removal
  // that deleted whatever it was given would fail here.
  CStreamNodeFactory tStranger(&tRepos, Stream(8, L"x"));
  tRepos.RemoveStreamFactory(&tStranger);
  EXPECT_EQ(tRepos.GetStreamFactories().GetCount(), 1) << "an unknown factory changes nothing";
  // Only takes the factory out of the list. Its node, pNode, lives until the delete below and must
  // not be used after it.
  tRepos.RemoveStreamFactory(pFactory);
  EXPECT_EQ(tRepos.GetStreamFactories().GetCount(), 0);
  delete pFactory; // the caller owns it now
}

TEST(ReposNodeFactoryCaches, SortChangesOrdersByChangesetNumber)
{
  struct
  {
    uint32_t a;
    uint32_t b;
    int nSign;
  } const aCases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {0, 0xFFFFFFFFu, -1}, {0xFFFFFFFFu, 0, 1}};
  for (const auto& tCase : aCases)
  {
    VRO::TChange a = Change(tCase.a);
    VRO::TChange b = Change(tCase.b);
    const int nResult = SortChanges(&a, &b);
    // Reduces the result to -1, 0 or 1, because only its sign matters. The rows with 0 and
    // 0xFFFFFFFF rule out plain subtraction: 0 - 0xFFFFFFFF wraps to 1 in 32 bits and would put 0
    // after the largest number.
    EXPECT_EQ((nResult > 0) - (nResult < 0), tCase.nSign) << tCase.a << " vs " << tCase.b;
  }
}

// --- refreshes and resets -----------------------------------------------------------------------

// The count is the server's: without a repository view it stays unknown,
// and a refresh of the pending lists asks nothing of the rule nodes.
TEST(ReposNodeFactoryCaches, PendingMergesAreNotCountedWithoutTheServer)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  tRepos.RefreshPendingMerges(); // no node yet: nothing to do
  // The pending counts 2 and 5 would add up to 7. They must not be summed locally: the total stays
  // 0 and is still not valid after the refresh.
  tRepos.GetMergePathNode(Path(1, 2));
  tRepos.GetMergePathNode(Path(2, 5));
  CAllPendingMergeChangesetsNode* pAll =
    static_cast<CAllPendingMergeChangesetsNode*>(Raw(tRepos.GetAllPendingMergeChangesetsNode()));
  EXPECT_FALSE(pAll->IsCountValid());
  tRepos.RefreshPendingMerges();
  EXPECT_FALSE(pAll->IsCountValid()) << "offline the count is left as it was";
  EXPECT_EQ(pAll->GetCount(), 0u);
  EXPECT_EQ(pAll->GetCountRequests(), 1);
}

class ReposNodeFactoryWorkspaces : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The fixture's database has to be the one that GetDB() hands out. If it is not, its open
    // error is printed and the test body is skipped, because googletest runs no body after a fatal
    // failure in SetUp().
    ASSERT_EQ(VRM::CConnectDB::GetDB(), &m_db) << m_db.GetOpenError().ToUTF8String();
    for (uint32_t nID : {3u, 1u})
      AddMapping(nID);
  }

  void AddMapping(uint32_t nID)
  {
    // Declared before the iterator and so released after it, which keeps the database attached for
    // as long as the table is in use.
    VRM::CConnectDBAutoAttach attach(&m_db);
    VDB::CIterator<VDB::TMappingRecord> it(m_db.GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    row.MappingID = nID;
    row.ConnectionID = 1;
    row.ReposID = 1;
    row.FriendlyName = VCM::CString::FromUTF8Strict("ws" + std::to_string(nID));
    VCM::CArray<VCM::CFilePath> aStream;
    VCM::CArray<VCM::CFilePath> aLocal;
    aStream.Add(VCM::CFilePath(L""));
    aLocal.Add(VCM::CFilePath(VCM::CString::FromUTF8Strict("/home/u/ws" + std::to_string(nID))));
    row.SetMultiPathEntries(aStream, aLocal);
    // A failed ASSERT returns from AddMapping() only, so the loop in SetUp() goes on; the failure
    // is still fatal and keeps the test body from running.
    ASSERT_TRUE(it.Add(&row, false));
  }

  static VRO::CReposViewProxy* View()
  {
    VDB::TUserReposRecord record;
    // Connection 1 and repository 1 are those of the rows in AddMapping(), which is how the view
    // finds the workspaces. Each call makes a separate view with workspace objects of its own, and
    // the callers hold it by reference.
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    return new VRO::CReposViewProxy(nullptr, record);
  }

  // Declared before the database, so the temporary home is in place when m_db opens and goes only
  // after m_db is destroyed.
  TEST::CTempHome m_home;
  VRM::CConnectDB m_db{VCM::CFilePath()};
};

TEST_F(ReposNodeFactoryWorkspaces, ASecondViewObjectRefetchesEveryWorkspace)
{
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> first(View());
  CReposNodeFactory tRepos(nullptr, first.GetObject());
  CNode* pRepos = Raw(tRepos.GetReposNode());
  // Plain pointers, not references: the count of 1 checked at the end would be off if this map
  // held the objects.
  std::map<uint32_t, VRW::CWorkspace*> mapOld;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  for (bool b = first->GetWorkspaceEnum()->GetFirst(workspace); b; b = first->GetWorkspaceEnum()->GetNext(workspace))
  {
    CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(Raw(tRepos.GetMappingNode(workspace)));
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetMappingFactory()->GetWorkspace().GetObject(), workspace.GetObject());
    EXPECT_EQ(Raw(tRepos.GetMappingNode(workspace)), pRoot) << "one root per workspace";
    mapOld[workspace.GetObject()->GetWorkspaceID()] = workspace.GetObject();
  }
  // Lets go of whatever the loop left in the handle. A reference kept here would raise one old
  // workspace's count to 2 and fail the last check.
  workspace = VRW::TObjectRef<VRW::CWorkspace>();
  ASSERT_EQ(tRepos.GetMappingFactories().GetCount(), 2);

  VRW::TObjectInvokeRef<VRO::CReposViewProxy> second(View());
  // Every mapping factory has to swap its workspace for the one with the same ID in the second
  // view, keeping its nodes. The first view still keeps the old objects alive, so comparing
  // addresses is valid, and a count of 1 shows that the factories dropped theirs.
  tRepos.SetRepos(second.GetObject());
  EXPECT_EQ(tRepos.GetReposView(), second.GetObject());
  EXPECT_EQ(Raw(tRepos.GetReposNode()), pRepos) << "the nodes survive";
  for (uint32_t nID : {1u, 3u})
  {
    CMappingNodeFactory* pMapping = nullptr;
    ASSERT_TRUE(tRepos.GetMappingFactories().GetAt(nID, pMapping));
    VRW::CWorkspace* pHeld = pMapping->GetWorkspace().GetObject();
    ASSERT_NE(pHeld, nullptr) << nID;
    EXPECT_NE(pHeld, mapOld[nID]) << nID << ": the new view's object";
    EXPECT_EQ(pHeld->GetReposViewProxy(), second.GetObject()) << nID;
    EXPECT_EQ(mapOld[nID]->m_nRefCount.load(), 1) << nID << ": only the old view holds the old object";
  }
}

TEST_F(ReposNodeFactoryWorkspaces, AWorkspaceOfAnotherViewBringsThatView)
{
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> first(View());
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> second(View());
  CReposNodeFactory tRepos(nullptr, first.GetObject());
  // Both views list workspace 1, but as two objects. The root is found by ID, so the second
  // request hits the same node, and the hit moves the factory to the second view and the newer
  // object.
  VRW::TObjectRef<VRW::CWorkspace> fromFirst = first->GetWorkspaceEnum()->GetWorkspaceByID(1);
  CNode* pRoot = Raw(tRepos.GetMappingNode(fromFirst));
  VRW::TObjectRef<VRW::CWorkspace> fromSecond = second->GetWorkspaceEnum()->GetWorkspaceByID(1);
  EXPECT_EQ(Raw(tRepos.GetMappingNode(fromSecond)), pRoot);
  EXPECT_EQ(tRepos.GetReposView(), second.GetObject()) << "the workspace's view is adopted";
  CMappingNodeFactory* pMapping = nullptr;
  ASSERT_TRUE(tRepos.GetMappingFactories().GetAt(1, pMapping));
  EXPECT_EQ(pMapping->GetWorkspace().GetObject(), fromSecond.GetObject());
  EXPECT_EQ(Raw(tRepos.GetMappingNode(VRW::TObjectRef<VRW::CWorkspace>())), nullptr);
}

TEST_F(ReposNodeFactoryWorkspaces, ACustomActionResetReachesEveryLevel)
{
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(View());
  CReposNodeFactory tRepos(nullptr, view.GetObject());
  CReposNode* pRepos = static_cast<CReposNode*>(Raw(tRepos.GetReposNode()));
  CStreamNode* pStream = static_cast<CStreamNode*>(Raw(tRepos.GetStreamNode(Stream(2, L"main"))));
  CMappingFolderNode* pRoot =
    static_cast<CMappingFolderNode*>(Raw(tRepos.GetMappingNode(view->GetWorkspaceEnum()->GetWorkspaceByID(3))));
  // Set by hand, so that the reset has something to clear in the nodes of the stream factory and
  // the mapping factory, which the repository factory reaches only through them.
  pStream->SetCustomActionsLoaded(true);
  pRoot->SetCustomActionsLoaded(true);
  tRepos.ResetCustomActions();
  EXPECT_FALSE(pRepos->AreCustomActionsLoaded());
  EXPECT_FALSE(pStream->AreCustomActionsLoaded());
  EXPECT_FALSE(pRoot->AreCustomActionsLoaded());
}

// --- teardown -----------------------------------------------------------------------------------

std::vector<TNodeType>* s_pDestroyedTypes = nullptr;
// Where RecordDestruction() writes; the test points both at its own vectors before it installs the
// observer.
std::vector<uint32_t>* s_pDestroyedIDs = nullptr;

void RecordDestruction(const CNode* pNode)
{
  s_pDestroyedTypes->push_back(pNode->GetType());
  s_pDestroyedIDs->push_back(pNode->GetNodeID());
}

TEST_F(ReposNodeFactoryWorkspaces, TeardownDeletesEachNodeOnceInItsOrderAndTheRepositoryNodeLast)
{
  // Declared outside the inner block, as is the view, because the factory's destructor at the end
  // of that block still reports into them.
  std::vector<TNodeType> aTypes;
  std::vector<uint32_t> aIDs;
  s_pDestroyedTypes = &aTypes;
  s_pDestroyedIDs = &aIDs;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(View());
  {
    CReposNodeFactory tRepos(nullptr, view.GetObject());
    // Made in another order than they go.
    tRepos.GetReposNode();
    tRepos.GetArchivedChangesetsAllNode();
    tRepos.GetStreamTypeReleasesNode(Item(1, 3));
    tRepos.GetMergesNode();
    tRepos.GetMIMEAdminNode();
    tRepos.GetStreamPlaceholderNode(Change(4));
    tRepos.GetStreamHierarchyNode();
    tRepos.GetStreamsNode();
    tRepos.GetIssueFindResultNode();
    tRepos.GetAnnotateHistoryNode(VCM::CFilePath(L"f"), nullptr);
    tRepos.GetIssueFilesNode(1, false, false);
    tRepos.GetVersionReportNode(Item(2, 1));
    tRepos.GetStreamTypeChildReleasesNode(2);
    tRepos.GetStreamDataNode(Item(2, 1));
    tRepos.GetMyShelvesetNode(Change(5));
    tRepos.GetMyReviewNode(VRO::TIssue(), Change(6));
    tRepos.GetIssueViewNode(WithID<VRO::TIssueView>(1));
    // Item 3 is deleted before the teardown and waits in the retired list. It accounts for the
    // second NODE_TYPE_STREAM_TYPE_ITEM expected below, the first being item 2 in its cache.
    CStreamTypeNodePtr retired = tRepos.GetStreamDataNode(Item(3, 3));
    static_cast<CNode*>(Raw(retired))->Delete();
    tRepos.GetStreamNode(Stream(7, L"main"));
    tRepos.GetMappingNode(view->GetWorkspaceEnum()->GetWorkspaceByID(1));
    aTypes.clear();
    aIDs.clear();
    CNode::SetDestructionObserver(&RecordDestruction);
  }
  CNode::SetDestructionObserver(nullptr);
  // The twenty getter calls make 21 nodes, because the stream brings its root folder along. The
  // order is not that of the slot numbers: cache 73 goes before cache 44, and node 52 before node
  // 46.
  const std::vector<TNodeType> aExpected = {
    NODE_TYPE_MAPPING_FOLDER,            // the workspace factories
    NODE_TYPE_STREAM_FOLDER,             // the stream's root folder, its factory's
    NODE_TYPE_STREAM,                    // the stream factories
    NODE_TYPE_ISSUE_VIEW,                // cache 1
    NODE_TYPE_MY_REVIEW,                 // cache 8
    NODE_TYPE_MY_SHELVESET,              // cache 13
    NODE_TYPE_STREAM_TYPE_ITEM,          // cache 28
    NODE_TYPE_STREAM_TYPE_CHILD_RELEASES, // cache 73
    NODE_TYPE_VERSION_REPORT,            // cache 44
    NODE_TYPE_ISSUE_FILES,               // list 14
    NODE_TYPE_ANNOTATE_HISTORY,          // list 21
    NODE_TYPE_ISSUE_FIND_RESULT,         // 52
    NODE_TYPE_STREAMS,                   // 46
    NODE_TYPE_STREAM_HIERARCHY,          // 56
    NODE_TYPE_STREAM_PLACEHOLDER,        // 51
    NODE_TYPE_MIME_ADMIN,                // 57
    NODE_TYPE_MERGES,                    // 71
    NODE_TYPE_STREAM_TYPE_ITEM,          // the retired item
    NODE_TYPE_STREAM_TYPE_RELEASES,      // 72
    NODE_TYPE_ARCHIVED_CHANGESETS_ALL,   // 75
    NODE_TYPE_REPOSITORY,                // 45, last
  };
  EXPECT_EQ(aTypes, aExpected);
  // A set drops repeats, so equal sizes mean that no ID was reported twice.
  EXPECT_EQ(std::set<uint32_t>(aIDs.begin(), aIDs.end()).size(), aIDs.size()) << "each node once";
}

} // namespace
} // namespace KOLVEX
