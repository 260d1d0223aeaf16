// A node's refresh without a main frame: how deep a refresh reaches, the
// merge of a new child list into the old one (a table of the cases that
// matter, then generated lists against a plain transcription of the merge
// as first written, with its linear searches), emptying, and refreshing
// parents through links.

#include "TestNode.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXRefreshPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;
using TEST::NodeNames;
using TEST::TCallLog;

// A parent, its children and their children, all logging to one log.
class RefreshTree : public ::testing::Test
{
protected:
  // The tree is root with a and b, a1 under a, a11 under a1, and b1 under b. The children are only
  // planned, so which nodes become initialised shows how deep a refresh went.
  RefreshTree()
  {
    for (CTestNode* pNode : {&root, &a, &b, &a1, &b1, &a11})
      pNode->ShareLog(&log);
    root.SetPlannedChildren({&a, &b});
    a.SetPlannedChildren({&a1});
    b.SetPlannedChildren({&b1});
    a1.SetPlannedChildren({&a11});
  }
  std::vector<std::string> Refreshed() const
  {
    std::vector<std::string> aNames;
    for (const std::string& strCall : log.aCalls)
    {
      // An entry reads like "Refresh a1 0 1 0". The name starts at position 8 and ends before the
      // next space, here at 10, which gives "a1". A name with a space in it would be cut short.
      if (strCall.compare(0, 8, "Refresh ") == 0)
        aNames.push_back(strCall.substr(8, strCall.find(' ', 8) - 8));
    }
    return aNames;
  }

  // The log is declared before the nodes that write to it, so it is destroyed after them.
  TCallLog log;
  CTestNode root{L"root"}, a{L"a"}, b{L"b"}, a1{L"a1"}, b1{L"b1"}, a11{L"a11"};
};

TEST_F(RefreshTree, ANeverPopulatedNodeIsPopulatedOnce)
{
  root.Refresh(0, false, false);
  EXPECT_TRUE(root.IsInitialised());
  EXPECT_EQ(NodeNames(root.GetChildren()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log.Count("SetDirty root 0"), 1);
  // With the second argument false, a node already populated is left as it is, so the count stays
  // at 1.
  root.Refresh(0, false, false);
  EXPECT_EQ(log.Count("SetDirty root"), 1) << "a second call does nothing";
  EXPECT_FALSE(a.IsInitialised()) << "depth 0 is the node alone";
}

TEST_F(RefreshTree, DepthTwoReachesChildrenAndGrandchildren)
{
  // The depth counts levels below the node: a and b are at 1, a1 and b1 at 2, and a11 at 3 is out
  // of reach.
  root.Refresh(2, true, false);
  EXPECT_TRUE(a.IsInitialised() && b.IsInitialised());
  EXPECT_TRUE(a1.IsInitialised() && b1.IsInitialised());
  EXPECT_FALSE(a11.IsInitialised());
}

TEST_F(RefreshTree, AllLevelsReachOnlyPopulatedDescendants)
{
  root.Refresh(1, true, false);
  // This leaves a1 populated and b1 not, though both are at the same depth. The refresh of all
  // levels must then take in a1 and pass by b1, and likewise a11.
  a1.Refresh(0, true, false);
  log.Clear();
  root.Refresh(-1, true, false);
  EXPECT_EQ(Refreshed(), (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_FALSE(b1.IsInitialised()) << "a child never populated stays so";
  EXPECT_EQ(log.Count("SetDirty"), 0) << "nothing changed";
}

// A round that reaches nodes by several roads refreshes each once, and
// does not walk a subtree it refreshed whole again; a node reached first
// alone still has its subtree walked when asked for it.
TEST_F(RefreshTree, ARefreshPassProducesEachNodeOnce)
{
  root.Refresh(2, true, false);
  {
    // The pass lasts as long as this object, so the inner block sets its end.
    CRefreshPass tOnce;
    b.Refresh(0, true, false);
    // b has already been produced in this pass and is not produced again, but its children are
    // still to be visited: this is how b1 gets its second production.
    root.Refresh(-1, true, false);
    a.Refresh(-1, true, false);
    b.Refresh(0, true, false);
    a1.Refresh(0, true, false);
  }
  // b1 only through b's subtree, reached after b alone.
  for (CTestNode* pNode : {&root, &a, &b, &a1, &b1})
    EXPECT_EQ(pNode->GetProducedCount(), 2) << pNode->Name() << ": once before the pass, once in it";
  root.Refresh(0, true, false);
  EXPECT_EQ(root.GetProducedCount(), 3) << "the pass is over";
}

TEST_F(RefreshTree, DepthsBelowAllLevelsRefreshTheNodeAlone)
{
  root.Refresh(1, true, false);
  log.Clear();
  // Only -1 stands for all levels. With -2 even the populated children a and b are not refreshed.
  root.Refresh(-2, true, false);
  EXPECT_EQ(Refreshed(), std::vector<std::string>{"root"});
}

// --- the merge table ----------------------------------------------------------

struct TMergeCase
{
  // This becomes part of the test's name, so it must be unique in the table and hold only letters
  // and digits.
  const char* pszName;
  // Each letter is one of the children A to D that the test creates.
  std::vector<char> aOld, aNew;
  std::vector<std::string> aList;
  // Children by name and the names of their parents afterwards.
  std::vector<std::string> aParents;
  // The children emptied, in the order of the calls.
  std::vector<std::string> aEmptied;
  int nSetDirty;
};

class MergeTable : public ::testing::TestWithParam<TMergeCase>
{
};

TEST_P(MergeTable, ListParentsEmptiesAndRedraw)
{
  const TMergeCase& tCase = GetParam();
  TCallLog log;
  CTestNode parent(L"P"), other(L"O");
  std::map<char, std::unique_ptr<CTestNode>> children;
  for (char c : {'A', 'B', 'C', 'D'})
  {
    children[c] = std::make_unique<CTestNode>(std::wstring(1, static_cast<wchar_t>(c)).c_str());
    children[c]->ShareLog(&log);
  }
  CTestNode grandchild(L"g");
  // B has a child of its own, so emptying it has something to let go. That grandchild does not
  // write to the shared log and so cannot appear among the empties.
  children['B']->Populate({&grandchild});
  auto nodes = [&](const std::vector<char>& aNames) {
    std::vector<CNode*> aNodes;
    for (char c : aNames)
      aNodes.push_back(children[c].get());
    return aNodes;
  };
  parent.ShareLog(&log);
  parent.Populate(nodes(tCase.aOld));
  // The first population redraws as well; clearing here leaves only the merge of the new list in
  // the log.
  log.Clear();
  parent.Populate(nodes(tCase.aNew));
  EXPECT_EQ(NodeNames(parent.GetChildren()), tCase.aList);
  std::vector<std::string> aParents;
  // The map runs in the order of its keys, so the result has one entry for each of A to D. Nothing
  // is linked to O, so any parent found is P.
  for (auto& child : children)
    aParents.push_back(child.first + std::string(":") + (child.second->GetParents().GetCount() ? "P" : ""));
  EXPECT_EQ(aParents, tCase.aParents);
  std::vector<std::string> aEmptied;
  for (const std::string& strCall : log.aCalls)
  {
    if (strCall.compare(0, 6, "Empty ") == 0)
      aEmptied.push_back(strCall.substr(6));
  }
  EXPECT_EQ(aEmptied, tCase.aEmptied);
  EXPECT_EQ(log.Count("SetDirty P 0"), tCase.nSetDirty);
  // Counted once with the argument and once without it. Equal numbers mean that P got no SetDirty
  // with another argument.
  EXPECT_EQ(log.Count("SetDirty P"), tCase.nSetDirty);
}

// In RemovedAndEmptied B loses its only parent, so it is emptied and P redraws once. Reordered has
// the same children before and after but still needs a redraw; only Unchanged does without one.
// Replaced keeps the length at two, so comparing lengths alone would miss it.
INSTANTIATE_TEST_SUITE_P(
  Cases, MergeTable,
  ::testing::Values(
    TMergeCase{"Reordered", {'A', 'B', 'C'}, {'A', 'C', 'B'}, {"A", "C", "B"}, {"A:P", "B:P", "C:P", "D:"}, {}, 1},
    TMergeCase{"Unchanged", {'A', 'B'}, {'A', 'B'}, {"A", "B"}, {"A:P", "B:P", "C:", "D:"}, {}, 0},
    TMergeCase{"RemovedAndEmptied", {'A', 'B'}, {'A'}, {"A"}, {"A:P", "B:", "C:", "D:"}, {"B"}, 1},
    TMergeCase{"Added", {'A'}, {'A', 'D'}, {"A", "D"}, {"A:P", "B:", "C:", "D:P"}, {}, 1},
    TMergeCase{"AllGone", {'A', 'B'}, {}, {}, {"A:", "B:", "C:", "D:"}, {"A", "B"}, 1},
    TMergeCase{"Replaced", {'A', 'B'}, {'C', 'D'}, {"C", "D"}, {"A:", "B:", "C:P", "D:P"}, {"A", "B"}, 1}),
  [](const ::testing::TestParamInfo<TMergeCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(NodeMerge, AChildWithAnotherParentIsNotEmptied)
{
  CTestNode parent(L"P"), other(L"O"), child(L"c"), grandchild(L"g");
  child.Populate({&grandchild});
  parent.Populate({&child});
  other.Populate({&child});
  // The child loses P but still has O, so it keeps its children and stays initialised.
  parent.Populate({});
  EXPECT_EQ(child.Log().Count("Empty"), 0);
  EXPECT_EQ(NodeNames(child.GetParents()), std::vector<std::string>{"O"});
  EXPECT_TRUE(child.IsInitialised());
}

// The list is empty before and after, so a comparison finds no change. The redraw comes from the
// node's not having been populated before.
TEST(NodeMerge, AFirstPopulationWithoutChildrenStillRedraws)
{
  CTestNode parent(L"P");
  parent.Populate({});
  EXPECT_EQ(parent.Log().Count("SetDirty P 0"), 1);
}

TEST(NodeMerge, ANodeShownOnlyWithChildrenMarksItsParentsDirty)
{
  TCallLog log;
  CTestNode top(L"top"), hidden(L"hidden"), child(L"c");
  top.ShareLog(&log);
  hidden.ShareLog(&log);
  hidden.SetShownOnlyWithChildren(true);
  top.Populate({&hidden});
  log.Clear();
  hidden.Populate({&child});
  // The first child decides whether hidden is shown in top, so top must redraw too, and it is told
  // before hidden itself.
  EXPECT_EQ(log.aCalls, (std::vector<std::string>{"Refresh hidden 0 1 0", "SetDirty top 0", "SetDirty hidden 0"}));
  log.Clear();
  hidden.Populate({&child});
  EXPECT_EQ(log.Count("SetDirty"), 0) << "an unchanged list tells nobody";
}

TEST(NodeMerge, EmptyLetsTheChildrenForgetTheNode)
{
  CTestNode parent(L"P"), single(L"single"), shared(L"shared"), other(L"O"), grandchild(L"g");
  single.Populate({&grandchild});
  parent.Populate({&single, &shared});
  other.Populate({&shared});
  // Emptying goes on downwards only through children left without a parent: single is emptied and
  // lets go of its grandchild, while shared stays with O.
  parent.Empty();
  EXPECT_FALSE(parent.IsInitialised());
  EXPECT_EQ(parent.GetChildren().GetCount(), 0);
  EXPECT_EQ(single.GetParents().GetCount(), 0);
  EXPECT_FALSE(single.IsInitialised()) << "a single-parent child is emptied";
  EXPECT_EQ(grandchild.GetParents().GetCount(), 0);
  EXPECT_EQ(NodeNames(shared.GetParents()), std::vector<std::string>{"O"});
}

// --- generated lists against the merge as first written ---------------------

// The merge with its linear searches, on the nodes of a second world; what
// it decides is compared with what the node did in the first.
struct TTranscribed
{
  // Indexes into the pool, not nodes, so that results from two worlds can be compared.
  std::vector<int> aList;
  bool bRedraw;
};

// Changes the children's side only, their parents and their emptying. The parent's own list is
// neither read nor written: the old one comes in as aOld and the result goes out as aList.
TTranscribed TranscribeMerge(CNode& parent, const std::vector<CTestNode*>& aPool, const std::vector<int>& aOld,
                             const std::vector<int>& aNew, bool bWasInitialised)
{
  auto find = [](const std::vector<int>& aList, int n) { return std::find(aList.begin(), aList.end(), n) != aList.end(); };
  int nRemoved = 0, nAdded = 0;
  bool bReordered = false;
  for (size_t i = 0; i < aOld.size(); ++i)
  {
    // A child at the same position in both lists needs no search and does not count as reordered.
    if (i < aNew.size() && aOld[i] == aNew[i])
      continue;
    if (find(aNew, aOld[i]))
    {
      bReordered = true;
      continue;
    }
    CNode* pChild = aPool[static_cast<size_t>(aOld[i])];
    pChild->RemoveParent(CNodePtr(&parent));
    // The parent must be removed before the count is taken, otherwise no child would ever reach 0
    // and be emptied.
    if (pChild->GetParents().GetCount() == 0)
      pChild->Empty();
    ++nRemoved;
  }
  // New children are searched for only if the new list is longer than what is left of the old one.
  // From {0, 1} to {2, 3} both are removed and 2 > 0, so the search runs; from {0, 1} to {1, 0}
  // none is, and 2 > 2 fails.
  if (static_cast<int>(aNew.size()) > static_cast<int>(aOld.size()) - nRemoved)
  {
    for (int n : aNew)
    {
      if (find(aOld, n))
        continue;
      aPool[static_cast<size_t>(n)]->AddParent(CNodePtr(&parent));
      ++nAdded;
    }
  }
  const bool bRedraw = nAdded != 0 || nRemoved != 0 || bReordered || !bWasInitialised;
  // Without a redraw the old list stays, and it need not equal the new one: from {0} to {0, 0}
  // nothing is added, removed or reordered, so the answer is {0}.
  return TTranscribed{bRedraw ? aNew : aOld, bRedraw};
}

// One world: a parent, a second parent that holds some of the pool, and
// a pool of children, each with a child of its own.
struct TWorld
{
  explicit TWorld(int nPool)
  {
    for (int i = 0; i < nPool; ++i)
    {
      aPool.push_back(std::make_unique<CTestNode>((L"c" + std::to_wstring(i)).c_str()));
      aGrand.push_back(std::make_unique<CTestNode>((L"g" + std::to_wstring(i)).c_str()));
      aPool.back()->ShareLog(&log);
      aGrand.back()->ShareLog(&log);
      // With a child of its own each pool node starts initialised, so one emptied by the merge
      // shows up in State.
      aPool.back()->Populate({aGrand.back().get()});
    }
    parent.ShareLog(&log);
  }
  std::vector<CNode*> Nodes(const std::vector<int>& aIndexes) const
  {
    std::vector<CNode*> aNodes;
    for (int n : aIndexes)
      aNodes.push_back(aPool[static_cast<size_t>(n)].get());
    return aNodes;
  }
  std::vector<CTestNode*> Pool() const
  {
    std::vector<CTestNode*> aNodes;
    for (const auto& pNode : aPool)
      aNodes.push_back(pNode.get());
    return aNodes;
  }
  // Each child's parents, and the empties and redraws of the log.
  std::vector<std::string> State() const
  {
    std::vector<std::string> aState;
    // An entry such as "c0:1i" means that c0 has one parent and is still initialised.
    for (const auto& pNode : aPool)
      aState.push_back(pNode->Name() + ":" + std::to_string(pNode->GetParents().GetCount()) +
                       (pNode->IsInitialised() ? "i" : ""));
    for (const std::string& strCall : log.aCalls)
    {
      if (strCall.compare(0, 6, "Empty ") == 0)
        aState.push_back(strCall);
    }
    return aState;
  }

  // Declared first, the log is destroyed after the nodes that write to it.
  TCallLog log;
  CTestNode parent{L"P"}, other{L"O"};
  std::vector<std::unique_ptr<CTestNode>> aPool, aGrand;
};

std::vector<int> RandomList(std::mt19937& tRandom, int nPool)
{
  std::vector<int> aList;
  // The length runs from 0 to 6, so empty lists occur. The entries are drawn independently, so an
  // index may repeat.
  const int nLength = static_cast<int>(tRandom() % 7);
  for (int i = 0; i < nLength; ++i)
    aList.push_back(static_cast<int>(tRandom() % static_cast<unsigned>(nPool)));
  return aList;
}

// Reorders, additions, removals, duplicates and empty lists, on a node
// populated before or not.
TEST(NodeMerge, GeneratedListsMergeAsTheLinearMergeDoes)
{
  // A fixed seed gives the same cases on each run, so the case number in a failure message can be
  // found again.
  std::mt19937 tRandom(20261217);
  const int POOL = 6;
  for (int nCase = 0; nCase < 3000; ++nCase)
  {
    std::vector<int> aOld = RandomList(tRandom, POOL);
    // About one case in four starts from the old list, so that unchanged lists and pure reorders
    // come up often enough.
    std::vector<int> aNew = tRandom() % 4 == 0 ? aOld : RandomList(tRandom, POOL);
    if (tRandom() % 3 == 0 && aNew.size() > 1)
      std::shuffle(aNew.begin(), aNew.end(), tRandom);
    const bool bPopulated = tRandom() % 5 != 0;
    // These children have a second parent, so a merge that drops them must not empty them.
    std::vector<int> aShared;
    for (int i = 0; i < POOL; ++i)
    {
      if (tRandom() % 3 == 0)
        aShared.push_back(i);
    }
    TWorld tNode(POOL), tPlain(POOL);
    // Both worlds get the same start. After that the node's own merge runs in tNode and the
    // transcription in tPlain.
    for (TWorld* pWorld : {&tNode, &tPlain})
    {
      pWorld->other.Populate(pWorld->Nodes(aShared));
      if (bPopulated)
        pWorld->parent.Populate(pWorld->Nodes(aOld));
      pWorld->log.Clear();
    }
    tNode.parent.Populate(tNode.Nodes(aNew));
    // A parent that was never populated holds no children, so the old list handed over is empty
    // then, whatever was drawn.
    const TTranscribed tExpected = TranscribeMerge(tPlain.parent, tPlain.Pool(), bPopulated ? aOld : std::vector<int>(),
                                                   aNew, bPopulated);
    std::vector<std::string> aExpectedList;
    for (int n : tExpected.aList)
      aExpectedList.push_back("c" + std::to_string(n));
    const std::string strCase = "case " + std::to_string(nCase);
    ASSERT_EQ(NodeNames(tNode.parent.GetChildren()), aExpectedList) << strCase;
    // State keeps the empties in call order, so the two merges must also empty the children in the
    // same sequence.
    ASSERT_EQ(tNode.State(), tPlain.State()) << strCase;
    ASSERT_EQ(tNode.log.Count("SetDirty P 0"), tExpected.bRedraw ? 1 : 0) << strCase;
  }
}

// --- refreshing parents -------------------------------------------------------

TEST(NodeRefreshParents, ParentsOrTheParentsOfLinkedNodes)
{
  TCallLog log;
  CTestNode first(L"first"), second(L"second"), node(L"node"), linked(L"linked"), refreshed(L"refreshed"),
    linkedParent(L"lp"), refreshedParent(L"rp"), lonely(L"lonely");
  for (CTestNode* pNode : {&first, &second, &node, &linked, &refreshed, &linkedParent, &refreshedParent, &lonely})
    pNode->ShareLog(&log);
  first.Populate({&node});
  second.Populate({&node});
  linkedParent.Populate({&linked});
  refreshedParent.Populate({&refreshed});
  log.Clear();
  // A node with parents refreshes each of them and passes its arguments on unchanged, here depth
  // 1.
  node.RefreshParents(1, true, false);
  EXPECT_EQ(log.Count("Refresh first 1 1 0"), 1);
  EXPECT_EQ(log.Count("Refresh second 1 1 0"), 1);

  // lonely has no parents, so its links take their place: the parents of linked and of refreshed
  // are refreshed, whichever of the two lists holds the link. The link back from linked closes a
  // ring that must not keep the call going.
  lonely.AddLink(&linked, false);
  lonely.AddLink(&refreshed, true);
  linked.AddLink(&lonely, false);
  log.Clear();
  lonely.RefreshParents(0, true, false);
  // The call was made with depth 0, but parents reached through a link are refreshed with -1.
  EXPECT_EQ(log.Count("Refresh lp -1 1 0"), 1) << "at every level";
  EXPECT_EQ(log.Count("Refresh rp -1 1 0"), 1);
  lonely.RemoveLink(&linked);
  lonely.RemoveLink(&refreshed);
  linked.RemoveLink(&lonely);
}

TEST(NodeRefreshParents, ARingOfLinksEnds)
{
  CTestNode a(L"a"), b(L"b");
  a.AddLink(&b, false);
  b.AddLink(&a, false);
  a.RefreshParents(0, true, false);
  // No log is shared here, so the counts of both nodes are added up.
  EXPECT_EQ(a.Log().Count("Refresh") + b.Log().Count("Refresh"), 0) << "no parents anywhere";
  a.SetDirty(false);
  // The call marks a, its link marks b, and the link back marks a a second time. There it ends, so
  // b is marked once.
  EXPECT_EQ(a.Log().Count("SetDirty a"), 2) << "its windows hear it again, the links do not";
  EXPECT_EQ(b.Log().Count("SetDirty b 0"), 1);
  a.RemoveLink(&b);
  b.RemoveLink(&a);
}

} // namespace
} // namespace KOLVEX
