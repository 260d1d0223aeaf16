// The node model: style bits, stored column widths, the walks over
// children and parents, texts, sorting, the display window and the filter
// built on demand.

#include "BarePerspective.h"
#include "TestNode.h"
#include "VWXFilterObject.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestFilter;
using TEST::CTestNode;
using TEST::NodeNames;
using TEST::TCallLog;

// nColumns may go past the node's own columns: the tests ask a five-column node for six widths and
// expect -1 for the sixth.
std::vector<int> Widths(const CNode& node, int nColumns)
{
  std::vector<int> aWidths;
  for (int i = 0; i < nColumns; ++i)
    aWidths.push_back(node.GetListColWidth(i));
  return aWidths;
}

// The names a walk yields, in order.
template <class TFirst, class TNext>
std::vector<std::string> Walk(CNode& node, TFirst fnFirst, TNext fnNext)
{
  std::vector<std::string> aNames;
  CNodePtr child;
  // The handle and the cursor are the walk's whole state. The loop reads child only after a call
  // has returned true, because a walk that ends leaves the handle on the last node it gave.
  unsigned int nCursor = 0;
  for (bool bMore = (node.*fnFirst)(child, nCursor); bMore; bMore = (node.*fnNext)(child, nCursor))
    aNames.push_back(child->GetName().utf8_string());
  return aNames;
}

std::vector<std::string> TreeChildren(CNode& node)
{
  // First and next must come from the same walk, since the second reads the cursor the first has
  // set.
  return Walk(node, &CNode::GetFirstTreeChildItem, &CNode::GetNextTreeChildItem);
}

std::vector<std::string> ListChildren(CNode& node)
{
  return Walk(node, &CNode::GetFirstListChildItem, &CNode::GetNextListChildItem);
}

// 14 is 2 + 4 + 8, and the node starts able to cut, copy and open. At the end 8 is gone and 1 and
// 16 have come in, so 8 is the copy bit, and tree leaf and paste take 1 and 16 between them.
TEST(NodeModel, StyleBitsAndTheirAccessors)
{
  CTestNode node(L"n", 14);
  EXPECT_TRUE(node.CanCut());
  EXPECT_TRUE(node.CanCopy());
  EXPECT_TRUE(node.CanOpen());
  EXPECT_FALSE(node.IsTreeLeaf());
  EXPECT_FALSE(node.CanPaste());
  // Clearing one bit must spare its neighbours: 14 without 8 is 6, so cut and open still answer
  // true.
  node.SetCanCopy(false);
  EXPECT_FALSE(node.CanCopy());
  EXPECT_TRUE(node.CanCut());
  EXPECT_TRUE(node.CanOpen());
  node.SetIsTreeLeaf(true);
  node.SetCanPaste(true);
  // 6 with the two new bits is 6 + 1 + 16 = 23.
  EXPECT_EQ(node.GetStyle(), 1u | 2u | 4u | 16u);
}

// Every text falls back to the name, but among the list cells only column 0 does; column 1 is
// empty. The sort columns answer -1 until one is set.
TEST(NodeModel, ANewNodeStartsWithTheNeutralAnswers)
{
  CTestNode node(L"plain");
  EXPECT_FALSE(node.IsInitialised());
  EXPECT_EQ(node.GetTitle(), "plain");
  EXPECT_EQ(node.GetTreeTxt(), "plain");
  EXPECT_EQ(node.GetTabTxt(), "plain");
  EXPECT_EQ(node.GetListColTxt(0), "plain");
  EXPECT_EQ(node.GetListColTxt(1), "");
  EXPECT_EQ(node.GetListSortCol(), -1);
  EXPECT_EQ(node.GetTreeSortCol(), -1);
  EXPECT_TRUE(node.GetColumnClickSorting());
  EXPECT_TRUE(node.IsChecked());
  EXPECT_TRUE(node.GetRefreshOnOpen());
  EXPECT_FALSE(node.IsOffline());
  EXPECT_FALSE(node.IsMultiSelect());
  EXPECT_FALSE(node.GetFilterWhenEmpty());
  EXPECT_FALSE(node.HasOwnTab());
  EXPECT_EQ(node.GetRawFilterObject(), nullptr);
  EXPECT_EQ(node.GetDisplayWndType(), 0);
  EXPECT_EQ(node.GetListItemColourEnum(), 0);
  // Any non-null pointer will do as a marker here. It is compared and never dereferenced, so the
  // node's own address serves and no colour object is needed.
  wxColour* pColour = reinterpret_cast<wxColour*>(&node);
  EXPECT_FALSE(node.GetListItemColour(pColour));
  EXPECT_EQ(pColour, reinterpret_cast<wxColour*>(&node)) << "the pointer is not touched";
  EXPECT_EQ(node.GetTreeImage(false), IMG_APPLICATION);
  // The one list image now also answers for the tree and the tab, which gave IMG_APPLICATION a
  // line earlier.
  node.SetListImage(IMG_WARNING);
  EXPECT_EQ(node.GetTreeImage(true), IMG_WARNING);
  EXPECT_EQ(node.GetTabImage(false), IMG_WARNING);
  EXPECT_EQ(node.GetListImage(false), IMG_WARNING);
}

// -1 means that no width is stored, and it is also the answer for a column out of range, so
// callers cannot tell the two apart.
TEST(NodeModel, ColumnWidths)
{
  CTestNode unset(L"unset");
  EXPECT_EQ(Widths(unset, 6), std::vector<int>(6, -1));
  EXPECT_EQ(unset.GetListColWidth(-1), -1);

  CTestNode five(L"five");
  five.SetColumns({L"a", L"b", L"c", L"d", L"e"});
  five.SetListColWidth(3, 120);
  EXPECT_EQ(Widths(five, 5), (std::vector<int>{-1, -1, -1, 120, -1}));
  // Five columns have the indexes 0 to 4, so 5 is out of range. The call drops the 120 stored
  // before and does not keep the 80 either: all six columns read -1.
  five.SetListColWidth(5, 80);
  EXPECT_EQ(Widths(five, 6), std::vector<int>(6, -1)) << "a column beyond the table starts it again";
  // The restarted table takes widths again, so the call before has not left the node unable to
  // store.
  five.SetListColWidth(1, 30);
  EXPECT_EQ(Widths(five, 5), (std::vector<int>{-1, 30, -1, -1, -1}));
  // Unlike an index that is too high, a negative one leaves the table alone, so the 30 in column 1
  // survives.
  five.SetListColWidth(-2, 10);
  EXPECT_EQ(five.GetListColWidth(1), 30) << "a negative column stores nothing";

  CTestNode none(L"none");
  // A node that was given no columns still keeps a width for column 0.
  none.SetListColWidth(0, 50);
  EXPECT_EQ(Widths(none, 2), (std::vector<int>{50, -1}));
}

// Children that only show with children of their own, tree leaves, and the
// count of one type.
class NodeChildren : public ::testing::Test
{
protected:
  // The children are only planned here. They are linked when the parent is first asked for them,
  // so a test can still change the plan or the parent's settings beforehand.
  NodeChildren() : m_tParent(L"parent"), m_tPlain(L"plain"), m_tHidden(L"hidden"), m_tGrandChild(L"grandchild")
  {
    // m_tHidden starts without children, so the walks pass over it until a test gives it one.
    m_tHidden.SetShownOnlyWithChildren(true);
    m_tParent.SetPlannedChildren({&m_tPlain, &m_tHidden});
  }

  // A node's filter outlives the node: declared first, it goes last.
  std::unique_ptr<CTestFilter> m_tFilter;
  // Members go in reverse order of declaration, so the children go before m_tParent. Nodes local
  // to a test body go earlier still, before any of these.
  CTestNode m_tParent, m_tPlain, m_tHidden, m_tGrandChild;
};

TEST_F(NodeChildren, AChildShownOnlyWithChildrenWaitsForOne)
{
  // The count comes first on purpose: it populates the parent by itself, as the next line
  // confirms.
  EXPECT_EQ(m_tParent.GetChildCount(), 2) << "a hidden child counts";
  EXPECT_TRUE(m_tParent.IsInitialised());
  EXPECT_EQ(TreeChildren(m_tParent), std::vector<std::string>{"plain"});
  EXPECT_EQ(ListChildren(m_tParent), std::vector<std::string>{"plain"});

  // Only the hidden node changes; the parent is not refreshed. The walks must therefore look at a
  // child's own children each time they run.
  m_tHidden.Populate({&m_tGrandChild});
  EXPECT_EQ(TreeChildren(m_tParent), (std::vector<std::string>{"plain", "hidden"}));
  EXPECT_EQ(ListChildren(m_tParent), (std::vector<std::string>{"plain", "hidden"}));
}

TEST_F(NodeChildren, AWalkPopulatesFirstAndLeavesTheHandleAtTheEnd)
{
  // The handle and the cursor start with wrong values, to show that the first call overwrites
  // both.
  CNodePtr child(&m_tGrandChild);
  unsigned int nCursor = 7;
  ASSERT_TRUE(m_tParent.GetFirstChildItem(child, nCursor));
  EXPECT_EQ(static_cast<CNode*>(child), &m_tPlain);
  // The cursor is the index at which the search goes on: m_tPlain was at 0, so it now stands at 1.
  EXPECT_EQ(nCursor, 1u);
  // Only m_tHidden is left, at index 1, and it has no children, so the walk ends although the list
  // holds two nodes.
  EXPECT_FALSE(m_tParent.GetNextChildItem(child, nCursor));
  EXPECT_EQ(static_cast<CNode*>(child), &m_tPlain) << "the end leaves the handle as it was";
}

TEST_F(NodeChildren, ATreeLeafListsItsChildrenOnlyInLists)
{
  m_tParent.SetIsTreeLeaf(true);
  CNodePtr child;
  unsigned int nCursor = 5;
  // Even a walk that yields nothing resets the cursor, here from 5 to 0.
  EXPECT_FALSE(m_tParent.GetFirstTreeChildItem(child, nCursor));
  EXPECT_EQ(nCursor, 0u);
  EXPECT_TRUE(TreeChildren(m_tParent).empty());
  EXPECT_EQ(ListChildren(m_tParent), std::vector<std::string>{"plain"});
}

// The count by type goes by each child's own type and ignores whether the child is shown: the two
// of DEFAULT_TYPE are m_tPlain and the hidden m_tHidden.
TEST_F(NodeChildren, CountByType)
{
  CTestNode other(L"other", 0, NODE_TYPE_STREAM);
  CTestNode another(L"another", 0, NODE_TYPE_STREAM);
  // This replaces the fixture's plan before anything has populated the parent, so no earlier list
  // has to be merged.
  m_tParent.SetPlannedChildren({&m_tPlain, &other, &m_tHidden, &another});
  EXPECT_EQ(m_tParent.GetChildCount(NODE_TYPE_STREAM), 2);
  EXPECT_EQ(m_tParent.GetChildCount(CTestNode::DEFAULT_TYPE), 2);
  EXPECT_EQ(m_tParent.GetChildCount(NODE_TYPE_ISSUE), 0);
  EXPECT_EQ(m_tParent.GetChildCount(), 4);
}

TEST_F(NodeChildren, FilteredWalkActsOnlyInItsWindowAndWithAText)
{
  CTestNode third(L"third");
  m_tParent.SetPlannedChildren({&m_tPlain, &third});
  // The fixture owns the filter and the node gets a bare pointer to it, so the test can change the
  // filter between walks.
  m_tFilter = std::make_unique<CTestFilter>(CPerspectivePtr(), CNodePtr(&m_tParent));
  CTestFilter* pFilter = m_tFilter.get();
  // These are the names the filter lets through. They have no effect until the filter also has a
  // text.
  pFilter->aPassing = {L"third"};
  pFilter->SetFilterWndID(42);
  m_tParent.SetFilterToBuild(pFilter);
  // Without children and with this flag clear a node answers with no filter, so the flag is set
  // before the filter is asked for.
  m_tParent.SetFilterWhenEmpty(true);
  ASSERT_EQ(m_tParent.GetFilterObject(CPerspectivePtr()), pFilter);
  // Drops what the setup has logged, so that it cannot add to the count of one SetDirty expected
  // further down.
  m_tParent.Log().Clear();
  // Collects the names for one window. First and next must get the same window number, since each
  // call takes it anew and decides by it whether the filter applies.
  auto filtered = [this](int nWindow) {
    std::vector<std::string> aNames;
    CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = m_tParent.GetFirstFilteredListChildItem(child, nCursor, nWindow); bMore;
         bMore = m_tParent.GetNextFilteredListChildItem(child, nCursor, nWindow))
      aNames.push_back(child->GetName().utf8_string());
    return aNames;
  };
  EXPECT_EQ(filtered(42), (std::vector<std::string>{"plain", "third"})) << "no filter text: every child";
  pFilter->SetFilterString(L"th");
  EXPECT_EQ(m_tParent.Log().Count("SetDirty parent 0"), 1) << "a new text has the node's windows list again";
  EXPECT_EQ(filtered(42), std::vector<std::string>{"third"});
  // The filter belongs to window 42, so its text "th" has no effect on a walk for window 7.
  EXPECT_EQ(filtered(7), (std::vector<std::string>{"plain", "third"})) << "a filter of another window";

  // The passing child now comes first and the rejected one last. The second call has to look at
  // "third" and turn it away, and it must do so without leaving it in the handle.
  pFilter->aPassing = {L"plain"};
  CNodePtr child(&third);
  unsigned int nCursor = 0;
  ASSERT_TRUE(m_tParent.GetFirstFilteredListChildItem(child, nCursor, 42));
  EXPECT_FALSE(m_tParent.GetNextFilteredListChildItem(child, nCursor, 42));
  EXPECT_EQ(static_cast<CNode*>(child), &m_tPlain) << "a child turned away is not left in the handle";
}

TEST_F(NodeChildren, CheckingTheChildrenReachesTheVisibleOnes)
{
  TCallLog tLog;
  m_tPlain.ShareLog(&tLog);
  m_tHidden.ShareLog(&tLog);
  // The parent has not been populated yet, so this call must do that itself before it can reach
  // any child.
  m_tParent.SetChildrenChecked(false);
  EXPECT_EQ(tLog.Count("SetChecked plain 0"), 1);
  EXPECT_EQ(tLog.Count("SetChecked hidden"), 0) << "a child not shown is not checked";
  EXPECT_FALSE(m_tPlain.IsChecked());
  // Nodes start checked, so true here means that the call passed this one by.
  EXPECT_TRUE(m_tHidden.IsChecked());
}

// A refresh that throws must not reach the caller. The node answers as if it had no children and
// stays uninitialised, and that is what makes the next request try again.
TEST_F(NodeChildren, AFailingRefreshIsContainedAndTriedAgain)
{
  m_tParent.SetRefreshFailure(L"the server went away");
  EXPECT_NO_THROW(EXPECT_EQ(m_tParent.GetChildCount(), 0));
  EXPECT_FALSE(m_tParent.IsInitialised());
  // An empty text switches the failure off.
  m_tParent.SetRefreshFailure(L"");
  EXPECT_EQ(m_tParent.GetChildCount(), 2) << "the next demand populates the node";
  // One entry is the failed attempt and the other the successful one; both were started by
  // GetChildCount with the same arguments.
  EXPECT_EQ(m_tParent.Log().Count("Refresh parent 0 0 0"), 2);
}

// --- parents ----------------------------------------------------------------

TEST(NodeParents, AncestorsWithinLevels)
{
  CTestNode grandparent(L"g"), parent(L"p"), node(L"n"), stranger(L"s");
  grandparent.AddChild(&parent);
  parent.AddChild(&node);
  struct TRow
  {
    // nLevels is the greatest number of steps upwards: the parent is 1 away and the grandparent 2,
    // so the grandparent is missed with 1 and found with 2. With 0 or -1 not even the parent is
    // found.
    CNode* pAncestor;
    int nLevels;
    bool bAnswer;
  } rows[] = {{&parent, 0, false},      {&parent, 1, true},     {&grandparent, 1, false},
              {&grandparent, 2, true},  {&grandparent, 999999, true}, {&stranger, 999999, false},
              {&node, 999999, false},   {&parent, -1, false}};
  // The difference of the two addresses is the row's index, which tells a failing row from the
  // others.
  for (const TRow& row : rows)
    EXPECT_EQ(node.IsChildOf(CNodePtr(row.pAncestor), row.nLevels), row.bAnswer) << "row " << (&row - rows);
  EXPECT_FALSE(node.IsChildOf(CNodePtr(), 999999)) << "an empty handle is nobody's";
}

TEST(NodeParents, AParentIsListedOnceThroughEmptyAndRepopulateCycles)
{
  CTestNode parent(L"p"), child(L"c");
  parent.SetPlannedChildren({&child});
  for (int i = 0; i < 3; ++i)
  {
    // Counting populates the parent from its plan and Empty undoes it. Four populations with three
    // empties between them must leave one entry in the child's parent list, not four.
    EXPECT_EQ(parent.GetChildCount(), 1);
    parent.Empty();
    EXPECT_FALSE(parent.IsInitialised());
  }
  EXPECT_EQ(parent.GetChildCount(), 1);
  EXPECT_EQ(child.GetParents().GetCount(), 1);
  // Adding a parent that is already listed changes nothing.
  child.AddParent(CNodePtr(&parent));
  EXPECT_EQ(child.GetParents().GetCount(), 1);
  child.RemoveParent(CNodePtr(&parent));
  EXPECT_FALSE(child.IsChildOf(CNodePtr(&parent), 1));
  child.RemoveParent(CNodePtr(&parent));
  EXPECT_EQ(child.GetParents().GetCount(), 0) << "removing a parent not listed does nothing";
}

// Each node is the only parent of the other, so emptying a leads to b and from b back to a. Both
// lists must end empty and the call must return.
TEST(NodeParents, EmptyEndsOnAChainThatLeadsBack)
{
  CTestNode a(L"a"), b(L"b");
  a.AddChild(&b);
  b.AddChild(&a);
  a.Empty();
  EXPECT_EQ(a.GetChildren().GetCount(), 0);
  EXPECT_EQ(b.GetChildren().GetCount(), 0) << "a single-parent child is emptied too";
}

TEST(NodeParents, ParentWalkPopulatesFirst)
{
  CTestNode node(L"n"), first(L"first"), second(L"second");
  // AddParent is called directly, so the parents are known before the node has been populated. The
  // walk populates it all the same.
  node.AddParent(CNodePtr(&first));
  node.AddParent(CNodePtr(&second));
  EXPECT_FALSE(node.IsInitialised());
  CNodePtr parent;
  unsigned int nCursor = 9;
  ASSERT_TRUE(node.GetFirstParent(parent, nCursor));
  EXPECT_TRUE(node.IsInitialised());
  EXPECT_EQ(static_cast<CNode*>(parent), &first);
  ASSERT_TRUE(node.GetNextParent(parent, nCursor));
  EXPECT_EQ(static_cast<CNode*>(parent), &second);
  EXPECT_FALSE(node.GetNextParent(parent, nCursor));
  EXPECT_EQ(static_cast<CNode*>(parent), &second);
}

// A node's ancestors are listed before the node itself, parent by parent. From N that gives G,
// then P1; the way through P2 finds G listed already and adds only P2; N comes last.
TEST(NodeParents, AllParentsOfADiamondAndOfACycle)
{
  CTestNode g(L"G"), p1(L"P1"), p2(L"P2"), n(L"N");
  g.AddChild(&p1);
  g.AddChild(&p2);
  p1.AddChild(&n);
  p2.AddChild(&n);
  VCM::CArray<CNodePtr> aNodes;
  n.GetAllParents(aNodes);
  EXPECT_EQ(NodeNames(aNodes), (std::vector<std::string>{"G", "P1", "P2", "N"}));
  n.GetAllParents(aNodes);
  EXPECT_EQ(aNodes.GetCount(), 4) << "nodes already listed are not listed again";

  VCM::CArray<CNodePtr> aFromP2;
  // G is in the array before the call, so it keeps its place and only P2 is added.
  aFromP2.Add(CNodePtr(&g));
  p2.GetAllParents(aFromP2);
  EXPECT_EQ(NodeNames(aFromP2), (std::vector<std::string>{"G", "P2"}));

  CTestNode a(L"A"), b(L"B"), c(L"C");
  a.AddChild(&b);
  b.AddChild(&a);
  VCM::CArray<CNodePtr> aCycle;
  // From A the way leads to its parent B and from there back to A. A is already being visited, so
  // B is added first and A after it.
  a.GetAllParents(aCycle);
  EXPECT_EQ(NodeNames(aCycle), (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(a.IsChildOf(CNodePtr(&c), 999999));
  // Level 1 from A is B and level 2 is A again, so the answer changes between 1 and 2.
  EXPECT_TRUE(a.IsChildOf(CNodePtr(&a), 2)) << "a node in a cycle is its own ancestor";
  EXPECT_FALSE(a.IsChildOf(CNodePtr(&a), 1));
}

TEST(NodeParents, RemovingEveryChildUnlinksEachBothWaysAndLeavesOtherParents)
{
  CTestNode parent(L"p"), other(L"o"), a(L"a"), shared(L"s"), c(L"c");
  parent.AddChild(&a);
  parent.AddChild(&shared);
  parent.AddChild(&c);
  other.AddChild(&shared);
  parent.RemoveChildren();
  EXPECT_EQ(parent.GetChildren().GetCount(), 0);
  EXPECT_EQ(a.GetParents().GetCount(), 0);
  EXPECT_EQ(c.GetParents().GetCount(), 0);
  // The link between shared and other must stay whole on both sides, so the parent list and the
  // child list are both checked.
  ASSERT_EQ(shared.GetParents().GetCount(), 1) << "a child keeps its other parent";
  EXPECT_EQ(static_cast<CNode*>(shared.GetParents()[0]), &other);
  ASSERT_EQ(other.GetChildren().GetCount(), 1);
  EXPECT_EQ(static_cast<CNode*>(other.GetChildren()[0]), &shared);
  parent.RemoveChildren();
  EXPECT_EQ(parent.GetChildren().GetCount(), 0) << "a node without children stays so";
  parent.AddChild(&a);
  EXPECT_EQ(parent.GetChildren().GetCount(), 1) << "a child unlinked may be linked again";
  EXPECT_EQ(a.GetParents().GetCount(), 1);
}

// The flag picks the list: false adds to the dirty links, true to the refresh links. Before the
// removal they hold o, o and o, t.
TEST(NodeParents, LinksAreKeptWithoutDuplicateTestAndRemovedEverywhere)
{
  CTestNode node(L"n"), other(L"o"), third(L"t");
  node.AddLink(&other, false);
  node.AddLink(&other, false);
  node.AddLink(&other, true);
  node.AddLink(&third, true);
  EXPECT_EQ(node.GetDirtyLinks().GetCount(), 2);
  // One call takes out both entries of the first list and the one in the second, so only t
  // remains.
  node.RemoveLink(&other);
  EXPECT_EQ(node.GetDirtyLinks().GetCount(), 0);
  ASSERT_EQ(node.GetRefreshLinks().GetCount(), 1);
  EXPECT_EQ(node.GetRefreshLinks()[0], &third);
}

// --- texts and sorting ------------------------------------------------------

TEST(NodeTexts, TooltipIsThePathOfTabTexts)
{
  CTestNode a(L"A"), b(L"B"), c(L"C"), x(L"X"), quiet(L"");
  EXPECT_EQ(b.GetToolTipTxt(), "B") << "no parent: the tab text";
  // The tab text of quiet is empty, so no separator may be added either: the answer is "B", not
  // "/B".
  quiet.AddChild(&b);
  EXPECT_EQ(b.GetToolTipTxt(), "B") << "a parent without a tooltip adds nothing";
  // Only the first parent counts, so quiet has to go before a can take that place.
  quiet.RemoveChild(&b);
  a.AddChild(&b);
  EXPECT_EQ(b.GetToolTipTxt(), "A/B");
  b.AddChild(&c);
  x.AddChild(&c);
  EXPECT_EQ(c.GetToolTipTxt(), "A/B/C") << "only the first parent counts";
}

TEST(NodeTexts, TooltipOfACycleEnds)
{
  CTestNode a(L"A"), b(L"B");
  a.AddChild(&b);
  // The path stops where it would come back to the node it started from, so each name appears
  // once: "B/A" for a and "A/B" for b.
  b.AddChild(&a);
  EXPECT_EQ(a.GetToolTipTxt(), "B/A");
  EXPECT_EQ(b.GetToolTipTxt(), "A/B");
}

// The text counts the children the node already holds. Unlike GetChildCount it must not populate
// the node, so one that was never asked reports 0 and stays uninitialised.
TEST(NodeTexts, StatusTextCountsTheChildrenWithoutARefresh)
{
  CTestNode parent(L"p"), c1(L"1"), c2(L"2"), c3(L"3");
  parent.Populate({&c1, &c2, &c3});
  EXPECT_EQ(parent.GetStatusText(), "3 Items");
  CTestNode never(L"never");
  EXPECT_EQ(never.GetStatusText(), "0 Items");
  EXPECT_EQ(never.Log().Count("Refresh"), 0);
  EXPECT_FALSE(never.IsInitialised());
}

TEST(NodeTexts, SortAsksForTheSecondCellFirst)
{
  TCallLog tLog;
  CTestNode parent(L"p"), a(L"a"), b(L"b");
  a.ShareLog(&tLog);
  b.ShareLog(&tLog);
  a.SetCell(1, L"apple");
  b.SetCell(1, L"Banana");
  EXPECT_LT(parent.Sort(CNodePtr(&a), CNodePtr(&b), 1), 0);
  // The order of the two reads is part of what is tested: the cell of the second argument comes
  // first. The check stands before the next Sort calls, which would add to the same log.
  EXPECT_EQ(tLog.aCalls, (std::vector<std::string>{"ListColTxt b 1", "ListColTxt a 1"}));
  EXPECT_GT(parent.Sort(CNodePtr(&b), CNodePtr(&a), 1), 0);
  EXPECT_EQ(parent.Sort(CNodePtr(&a), CNodePtr(&a), 1), 0);
}

// Capitals do not form a group of their own: "apple" comes before "Banana", though B has the lower
// character code. Case only decides between words otherwise equal, with "Banana" before "banana".
TEST(NodeTexts, SortFollowsTheStringOrder)
{
  const wchar_t* aOrdered[] = {L"", L"apple", L"Banana", L"banana", L"bananas", L"cherry"};
  CTestNode parent(L"p");
  // Each of the six texts is compared with each one, itself included, so both directions of a pair
  // are tested. Only the sign of the answer counts.
  for (size_t i = 0; i < std::size(aOrdered); ++i)
  {
    for (size_t j = 0; j < std::size(aOrdered); ++j)
    {
      CTestNode a(L"a"), b(L"b");
      a.SetCell(0, aOrdered[i]);
      b.SetCell(0, aOrdered[j]);
      const int nSign = parent.Sort(CNodePtr(&a), CNodePtr(&b), 0);
      EXPECT_EQ(nSign < 0, i < j) << i << " " << j;
      EXPECT_EQ(nSign == 0, i == j) << i << " " << j;
    }
  }
}

// --- the display window and the filter ----------------------------------------

class CShownWindow : public IWndDetail
{
public:
  CShownWindow() : IWndDetail(CPerspectivePtr(), WND_TYPE_LIST_VIEW, false) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  void SetNode(CNodePtr node) override
  {
    ++nGiven;
    // The base class must still get the node, because the test reads it back with GetNode.
    IWndDetail::SetNode(node);
  }
  int nGiven = 0;
};

// Hands out the views the test put in it and records what it was asked.
class CTestPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  IWndDetail* GetListView(IWndDetail* pPrevious) override
  {
    aAsked.push_back("list");
    pLastPrevious = pPrevious;
    return pList;
  }
  IWndDetail* GetOfflineView(IWndDetail* pPrevious) override
  {
    aAsked.push_back("offline");
    pLastPrevious = pPrevious;
    return pOffline;
  }
  // The test owns the views. A null pointer stands for a perspective that has no such view to
  // give.
  IWndDetail* pList = nullptr;
  IWndDetail* pOffline = nullptr;
  IWndDetail* pLastPrevious = nullptr;
  std::vector<std::string> aAsked;
};

TEST(NodeDisplay, OfflineViewListViewOrNone)
{
  // The node is declared before the windows, so it outlives tList, which is given a handle to it.
  CTestNode node(L"n");
  CShownWindow tList, tOffline, tPrevious;
  CTestPerspective tPerspective;
  tPerspective.pList = &tList;
  tPerspective.pOffline = &tOffline;
  const CPerspectivePtr perspective(&tPerspective);

  // The node turns offline only through its refresh, so it has to be populated before the choice
  // of view is made.
  node.SetProducesOffline(true);
  EXPECT_EQ(node.GetDisplayWnd(perspective, &tPrevious, 0), &tOffline);
  EXPECT_EQ(tOffline.nGiven, 0) << "the offline view is not given the node";
  EXPECT_EQ(tPerspective.pLastPrevious, &tPrevious);
  EXPECT_TRUE(node.IsInitialised()) << "the node is populated first";

  node.SetOffline(false);
  EXPECT_EQ(node.GetDisplayWnd(perspective, nullptr, 3), &tList);
  EXPECT_EQ(tList.nGiven, 1);
  EXPECT_EQ(static_cast<CNode*>(tList.GetNode()), &node);

  // Without a list view the result is null, yet the perspective is still asked, which accounts for
  // the second "list" in the record.
  tPerspective.pList = nullptr;
  EXPECT_EQ(node.GetDisplayWnd(perspective, nullptr, 0), nullptr);
  EXPECT_EQ(tPerspective.aAsked, (std::vector<std::string>{"offline", "list", "list"}));

  node.SetOffline(true);
  EXPECT_EQ(node.GetDisplayWnd(CPerspectivePtr(), nullptr, 0), nullptr) << "no perspective, no offline view";
  // The record still has three entries, so the call without a perspective asked nobody.
  EXPECT_EQ(tPerspective.aAsked.size(), 3u);
}

TEST(NodeDisplay, FilterBuiltOnDemandOnceAndDetachedAsTheNodeGoes)
{
  std::unique_ptr<CTestFilter> tFilter;
  {
    CTestNode node(L"n");
    tFilter = std::make_unique<CTestFilter>(CPerspectivePtr(), CNodePtr(&node));
    node.SetFilterToBuild(tFilter.get());
    EXPECT_EQ(node.GetFilterObject(CPerspectivePtr()), nullptr) << "no children, flag clear";
    EXPECT_EQ(node.GetConstructFilterCount(), 0);
    node.SetFilterWhenEmpty(true);
    EXPECT_EQ(node.GetFilterObject(CPerspectivePtr()), tFilter.get());
    EXPECT_EQ(node.GetFilterObject(CPerspectivePtr()), tFilter.get());
    // The second request returns the stored filter: it is neither constructed nor initialised
    // again.
    EXPECT_EQ(tFilter->nInitialised, 1);
    EXPECT_EQ(node.GetConstructFilterCount(), 1);
    EXPECT_EQ(node.GetRawFilterObject(), tFilter.get());
  }
  EXPECT_FALSE(tFilter->GetNode()) << "the filter outlives its node, detached";
  // A filter without a node must still accept a text, although there is no node left to mark
  // dirty.
  tFilter->SetFilterString(L"x");
  EXPECT_TRUE(tFilter->HasFilter());

  CTestNode parent(L"p"), child(L"c");
  parent.SetPlannedChildren({&child});
  // The child is enough for a filter to be asked for with the flag clear. The count of 1 shows
  // that the node was asked to construct one and gave none.
  parent.SetBuildsNoFilter(true);
  EXPECT_EQ(parent.GetFilterObject(CPerspectivePtr()), nullptr) << "children, but no filter built";
  EXPECT_EQ(parent.GetConstructFilterCount(), 1);
}

} // namespace
} // namespace KOLVEX
