// The workspace node factory's renewal of its nodes: the given nodes with
// their descendants, their parents once at depth 0, the root and the
// repository node unless already covered, and the whole workspace when
// many nodes or local changeset items other than files changed; and the
// workspace's Changes and Issues pages.

#include "MappingNodeFactoryFixture.h"
#include "VROReposViewProxy.h"
#include "VWXMergesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Counts the whole-workspace refreshes it is asked for.
class CCountingFactory : public CMappingNodeFactory
{
public:
  CCountingFactory(CReposNodeFactory* pRepos, VRW::CWorkspace* pWorkspace)
    : CMappingNodeFactory(pRepos, VRW::CWorkspacePtr(pWorkspace))
  {
  }
  // The call is noted and not passed on to the base class, so a test sees whether the whole
  // workspace was asked for, and with which flag, without that work adding node refreshes of its
  // own.
  void Refresh(bool bIdle) override { aFull.push_back(bIdle); }
  std::vector<bool> aFull;
};

// Matches the whole string, so "DoRefresh" counts that exact entry. TCallLog::Count is used
// differently below: the tests give it just the start of an entry, such as "Refresh n".
int Count(const std::vector<std::string>& aCalls, const std::string& strCall)
{
  int nCount = 0;
  for (const std::string& strSeen : aCalls)
    nCount += strSeen == strCall ? 1 : 0;
  return nCount;
}

// The order of the members matters: the repository factory takes the view's object, and the
// workspace factory takes both the repository factory and the stored workspace. Destruction runs
// the other way, so the workspace factory goes before everything it was built from.
class MappingRefresh : public ::testing::Test
{
protected:
  MappingRefresh()
    : m_pView(new VRO::CReposViewProxy(nullptr, VDB::TUserReposRecord())), m_tRepos(nullptr, m_pView.GetObject()),
      m_tFactory(&m_tRepos, m_tStored.pWorkspace)
  {
  }

  // Test nodes sharing one log, each below the parent given.
  std::vector<std::unique_ptr<CTestNode>> Nodes(int nCount, CTestNode* pParent = nullptr)
  {
    // The vector owns the nodes, while the parent and the handles work from raw pointers. A caller
    // has to keep the vector for as long as the factory may touch the nodes.
    std::vector<std::unique_ptr<CTestNode>> aNodes;
    for (int i = 0; i < nCount; ++i)
    {
      // The names run n0, n1 and so on, so "Refresh n" counts the whole set, and "Refresh n99"
      // picks out the hundredth node.
      const std::wstring strName = L"n" + std::to_wstring(i);
      aNodes.emplace_back(new CTestNode(strName.c_str()));
      aNodes.back()->ShareLog(&m_tLog);
      if (pParent != nullptr)
        pParent->AddChild(aNodes.back().get());
    }
    return aNodes;
  }
  static VCM::CArray<CNodePtr> Handles(const std::vector<std::unique_ptr<CTestNode>>& aNodes)
  {
    // The handles keep the order of the vector, which matters where a test puts a further entry
    // last.
    VCM::CArray<CNodePtr> aHandles;
    for (const auto& pNode : aNodes)
      aHandles.Add(pNode.get());
    return aHandles;
  }

  // A workspace folder renews itself only with a workspace database.
  CStoredWorkspace m_tStored;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_pView;
  CReposNodeFactory m_tRepos;
  CCountingFactory m_tFactory;
  TCallLog m_tLog;
};

TEST_F(MappingRefresh, MoreThanAHundredNodesRenewTheWholeWorkspaceOnce)
{
  // The two rows stand on either side of the limit. With 101 nodes there is one full refresh,
  // asked for with true, and no node is refreshed singly; with 100 there is no full refresh and
  // 100 single ones.
  const struct
  {
    int nNodes;
    std::vector<bool> aFull;
    int nSingles;
  } aRows[] = {{101, {true}, 0}, {100, {}, 100}};
  for (const auto& row : aRows)
  {
    // Both rows use the fixture's one factory and log. Without clearing, the second row would
    // still see the full refresh noted by the first.
    m_tLog.Clear();
    m_tFactory.aFull.clear();
    // These nodes have no parent, so no parent's refresh can come into the counts.
    const auto aNodes = Nodes(row.nNodes);
    m_tFactory.RefreshParentNodes(Handles(aNodes));
    EXPECT_EQ(m_tFactory.aFull, row.aFull) << row.nNodes;
    EXPECT_EQ(m_tLog.Count("Refresh n"), row.nSingles) << row.nNodes;
    // Node n99 exists in both rows but is refreshed singly just in the second. The -1 in its entry
    // is the depth that takes in the descendants, where a parent is given 0.
    if (row.nSingles > 0)
    {
      EXPECT_EQ(m_tLog.Count("Refresh n99 -1 1 1"), 1) << "each with its descendants, at idle time";
    }
  }
}

TEST_F(MappingRefresh, AParentSharedByTheNodesIsRenewedOnceAloneAndNoHigher)
{
  // The tree is g above p above n0 and n1. Both given nodes name the same parent, so a renewal
  // done per node would refresh p twice.
  CTestNode grandparent(L"g"), parent(L"p");
  grandparent.ShareLog(&m_tLog);
  parent.ShareLog(&m_tLog);
  grandparent.AddChild(&parent);
  const auto aNodes = Nodes(2, &parent);
  // Started after the tree is built, so what it counts comes from the renewal itself.
  CCallLog calls;
  m_tFactory.RefreshParentNodes(Handles(aNodes));
  // The two counts belong together: the first says that p was refreshed at depth 0, the second
  // that no further refresh of p was made with other arguments.
  EXPECT_EQ(m_tLog.Count("Refresh p 0 1 1"), 1);
  EXPECT_EQ(m_tLog.Count("Refresh p"), 1);
  EXPECT_EQ(m_tLog.Count("Refresh g"), 0);
  EXPECT_EQ(Count(calls.aCalls, "DoRefresh"), 1) << "the root, at depth 0";
  EXPECT_TRUE(m_tFactory.aFull.empty());
  // The repository node was in no list here and is no parent of the given nodes; it is renewed as
  // the closing part of the same call.
  EXPECT_TRUE(CNodePtr(m_tRepos.GetReposNode())->IsInitialised());
}

TEST_F(MappingRefresh, ALocalChangesetFolderItemRenewsTheGivenNodesThenTheWholeWorkspace)
{
  const auto aNodes = Nodes(1);
  VCM::CArray<CNodePtr> aHandles = Handles(aNodes);
  // Two entries are far below the limit of a hundred, so the full refresh expected here comes from
  // the kind of this item and not from the length of the list. The item stands last, and n0 before
  // it still gets its own refresh.
  aHandles.Add(NodeOf(m_tFactory.GetCurrentChangesetFolderItemNode(FileItem(6, L"d"))));
  m_tFactory.RefreshParentNodes(aHandles);
  EXPECT_EQ(m_tLog.Count("Refresh n0 -1 1 1"), 1);
  EXPECT_EQ(m_tFactory.aFull, std::vector<bool>{true});
}

TEST_F(MappingRefresh, ALocalChangesetFileItemStandsForItsWorkspaceFile)
{
  // The file's node has to exist beforehand, because a changeset item finds a workspace node and
  // does not make one. Item 4 leads to this node by its ID.
  CNode* pFile = NodeOf(m_tFactory.GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), true));
  VCM::CArray<CNodePtr> aHandles;
  // No workspace node exists for ID 9. The item stands before item 4 on purpose: having nothing to
  // renew, it must be passed over without ending the walk through the list.
  aHandles.Add(NodeOf(m_tFactory.GetCurrentChangesetFileItemNode(FileItem(9, L"unloaded"))));
  aHandles.Add(NodeOf(m_tFactory.GetCurrentChangesetFileItemNode(FileItem(4, L"a"))));
  m_tFactory.RefreshParentNodes(aHandles);
  // The file node itself was not in the list, so it can have been initialised just by way of item
  // 4.
  EXPECT_TRUE(pFile->IsInitialised());
  EXPECT_TRUE(m_tFactory.aFull.empty()) << "file items need no full refresh";
}

TEST_F(MappingRefresh, TheRootAsTheLastEntryIsNotRenewedAgain)
{
  // Started before the root is made, so a refresh done while making it would be counted as well.
  // The expected total is still 1.
  CCallLog calls;
  CNode* pRoot = NodeOf(m_tFactory.GetMappingNode());
  const auto aNodes = Nodes(1);
  VCM::CArray<CNodePtr> aHandles = Handles(aNodes);
  // The root is renewed here as one of the given nodes. The closing step that renews the root must
  // notice this, or the count would be 2.
  aHandles.Add(pRoot);
  m_tFactory.RefreshParentNodes(aHandles);
  EXPECT_EQ(Count(calls.aCalls, "DoRefresh"), 1);
}

TEST_F(MappingRefresh, AnEmptyListRenewsTheRootTheRepositoryAndTheLocalChangesets)
{
  CCallLog calls;
  CNode* pRoot = NodeOf(m_tFactory.GetMappingNode());
  CNode* pRepos = NodeOf(m_tRepos.GetReposNode());
  CNode* pChangesets = NodeOf(m_tFactory.GetMyChangesetsNode());
  CTestNode changeset(L"c");
  changeset.ShareLog(&m_tLog);
  pChangesets->AddChild(&changeset);
  changeset.Refresh(0, true, false);
  m_tLog.Clear();
  // The root and the repository node are real nodes without a log to read. A probe linked to each
  // is handed its SetDirty calls and notes them under the probe's own name.
  CTestNode rootProbe(L"root"), reposProbe(L"repos");
  pRoot->AddLink(&rootProbe, false);
  pRepos->AddLink(&reposProbe, false);
  m_tFactory.RefreshParentNodes(VCM::CArray<CNodePtr>());
  // The links are taken off before the assertions: a failed ASSERT leaves the test at once, and
  // the probes are locals that go before the nodes of the factories.
  pRoot->RemoveLink(&rootProbe);
  pRepos->RemoveLink(&reposProbe);
  EXPECT_EQ(Count(calls.aCalls, "DoRefresh"), 1);
  EXPECT_TRUE(pRepos->IsInitialised());
  EXPECT_TRUE(pChangesets->IsInitialised());
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(rootProbe.Log().aCalls.empty());
  EXPECT_EQ(rootProbe.Log().aCalls.back(), "SetDirty root 0") << "the dirty mark cleared last";
  ASSERT_FALSE(reposProbe.Log().aCalls.empty());
  EXPECT_EQ(reposProbe.Log().aCalls.back(), "SetDirty repos 0");
  pChangesets->RemoveChild(&changeset);
}

// Refresh itself, on a factory that does not count it.
class WorkspaceRefresh : public MappingRefresh
{
protected:
  // The plain factory has a stored workspace of its own but shares the repository factory with the
  // counting one. The workspace is declared first, since the factory is built from it.
  WorkspaceRefresh() : m_tPlain(&m_tRepos, VRW::CWorkspacePtr(m_tOther.pWorkspace)) {}
  CStoredWorkspace m_tOther;
  CMappingNodeFactory m_tPlain;
};

TEST_F(WorkspaceRefresh, ReviewsAreRenewedOnlyWithIssueTrackingAndAnUnloadedMergingNodeStaysUnloaded)
{
  // Bit 0x80 is set in both values, so the difference between the two rounds comes from bit 0x2
  // alone.
  for (const unsigned int nFlags : {0x80u, 0x82u})
  {
    m_pView->SetReposFlags(nFlags);
    CNode* pReviews = NodeOf(m_tRepos.GetMyReviewsNode());
    // The reviews node is loaded in both rounds, so whether it is renewed afterwards depends on
    // the flags and not on its being unloaded. The merging node is left unloaded for the opposite
    // check.
    pReviews->Refresh(0, true, false);
    CTestNode stray(L"stray");
    stray.ShareLog(&m_tLog);
    // The stray is no child the node would list by itself, so it is dropped when the children are
    // read again. Its "Empty stray" entry is how the test sees the renewal.
    pReviews->AddChild(&stray);
    m_tLog.Clear();
    CCallLog calls;
    m_tPlain.Refresh(false);
    EXPECT_EQ(m_tLog.Count("Empty stray"), nFlags == 0x82u ? 1 : 0) << "a renewal drops the stray child";
    EXPECT_FALSE(NodeOf(m_tRepos.GetMergesNode())->IsInitialised());
    EXPECT_EQ(Count(calls.aCalls, "DoRefresh"), 1) << "the root";
    // With 0x80 the stray is still a child here, and as a local it would go before the node that
    // lists it. With 0x82 the renewal has already dropped it, and the call is made all the same.
    pReviews->RemoveChild(&stray);
  }
}

// --- the workspace perspective's pages ---

TEST_F(WorkspaceRefresh, TheChangesPageListsLocalPendingSubmittedAndHidesAnEmptyPendingList)
{
  // With bit 0x80 set the local changesets are listed; with 0x2 alone the page would have two
  // children, as the next test shows.
  m_pView->SetReposFlags(0x82);
  CNode* pChanges = NodeOf(m_tPlain.GetWorkspaceChangesNode());
  EXPECT_EQ(pChanges->GetName(), "Changes");
  EXPECT_EQ(pChanges->GetNodeImage(), static_cast<EImageId>(27));
  EXPECT_EQ(pChanges->GetStyle(), static_cast<unsigned int>(CNode::STYLE_CAN_OPEN));
  pChanges->Refresh(0, true, false);
  // A copy of the list, so the nodes of the first refresh can be compared with those of the
  // second.
  const VCM::CArray<CNodePtr> aFirst = pChanges->GetChildren();
  ASSERT_EQ(aFirst.GetCount(), 3);
  EXPECT_EQ(aFirst[0].GetType(), NODE_TYPE_MY_CHANGESETS);
  EXPECT_EQ(aFirst[1].GetType(), NODE_TYPE_PENDING_CHANGESETS);
  EXPECT_EQ(aFirst[2].GetType(), NODE_TYPE_INTEG_CHANGESETS);
  // GetChildren gives all three children, but the walk by cursor passes over the pending list
  // while it is empty. This is why the expected list below has two entries and the one above has
  // three.
  std::vector<int> aShown;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = pChanges->GetFirstChildItem(child, nCursor); bMore;
       bMore = pChanges->GetNextChildItem(child, nCursor))
    aShown.push_back(child.GetType());
  EXPECT_EQ(aShown, (std::vector<int>{NODE_TYPE_MY_CHANGESETS, NODE_TYPE_INTEG_CHANGESETS}));
  // The second refresh reads the same children again. The comparison goes by index and address, so
  // both a newly made node and a changed order would fail it.
  pChanges->Refresh(0, true, false);
  for (int i = 0; i < aFirst.GetCount(); ++i)
    EXPECT_EQ(static_cast<CNode*>(pChanges->GetChildren()[i]), static_cast<CNode*>(aFirst[i])) << "the same objects";
}

// The local changesets node comes only with the repository's local
// changesets, as on the workspace root; switching the feature off drops it
// on the next refresh.
TEST_F(WorkspaceRefresh, TheChangesPageListsLocalChangesetsOnlyWithTheirFeature)
{
  struct TCase
  {
    unsigned int nFlags;
    std::vector<int> aTypes;
  };
  // The order of the rows is part of the test: the feature is off, then on, then off again. The
  // last row checks that a node already listed is taken out, not just left unlisted from the
  // start.
  const TCase aCases[] = {
    {0x2, {NODE_TYPE_PENDING_CHANGESETS, NODE_TYPE_INTEG_CHANGESETS}},
    {0x82, {NODE_TYPE_MY_CHANGESETS, NODE_TYPE_PENDING_CHANGESETS, NODE_TYPE_INTEG_CHANGESETS}},
    {0x0, {NODE_TYPE_PENDING_CHANGESETS, NODE_TYPE_INTEG_CHANGESETS}},
  };
  // One page node serves all rows, so each refresh has to correct the list left by the one before.
  CNode* pChanges = NodeOf(m_tPlain.GetWorkspaceChangesNode());
  for (const TCase& tCase : aCases)
  {
    m_pView->SetReposFlags(tCase.nFlags);
    pChanges->Refresh(0, true, false);
    std::vector<int> aTypes;
    for (int i = 0; i < pChanges->GetChildren().GetCount(); ++i)
      aTypes.push_back(pChanges->GetChildren()[i].GetType());
    EXPECT_EQ(aTypes, tCase.aTypes) << std::hex << tCase.nFlags;
  }
}

TEST_F(WorkspaceRefresh, TheIssuesPageListsActiveIssuesThenTheRepositorysIssuesAndReviews)
{
  CNode* pIssues = NodeOf(m_tPlain.GetWorkspaceIssuesNode());
  EXPECT_EQ(pIssues->GetName(), "Issues");
  EXPECT_EQ(pIssues->GetNodeImage(), static_cast<EImageId>(54));
  pIssues->Refresh(0, true, false);
  const VCM::CArray<CNodePtr> aFirst = pIssues->GetChildren();
  ASSERT_EQ(aFirst.GetCount(), 3);
  EXPECT_EQ(aFirst[0].GetType(), NODE_TYPE_ACTIVE_ISSUES);
  EXPECT_EQ(aFirst[1].GetType(), NODE_TYPE_MY_ISSUES);
  EXPECT_EQ(aFirst[2].GetType(), NODE_TYPE_MY_REVIEWS);
  // My issues comes from the repository's factory although it is listed on a workspace page; it is
  // the repository's own node and not a copy made by the workspace factory.
  EXPECT_EQ(aFirst[1]->GetNodeFactory(), &m_tRepos);
  pIssues->Refresh(0, true, false);
  for (int i = 0; i < aFirst.GetCount(); ++i)
    EXPECT_EQ(static_cast<CNode*>(pIssues->GetChildren()[i]), static_cast<CNode*>(aFirst[i]));
}

} // namespace
} // namespace KOLVEX
