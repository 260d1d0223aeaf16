// The tree-list view on a real window over test nodes: population from the
// node's columns, rows and dummies, a node shown in two places, the merges,
// expansion, activation, command routing, the failures and leaving.

#include "BarePerspective.h"
#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "TestNode.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXMainFrame.h"
#include "VWXPerspective.h"
#include "VWXTreeListView.h"

#include <wx/frame.h>
#include <wx/headerctrl.h>
#include <wx/imaglist.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CTestNode;
using TEST::ETestRefreshFailed;
using VWX::CNodePtr;
using VWX::CPerspectivePtr;
using VWX::CTreeListView;

// The tests also spell this number out in expected log lines such as "ListCmd child 20150", so the
// two have to change together.
const unsigned int ID_NODE_COMMAND = 20150;

// A test node that also answers the commands, the activation and the menu
// of the list, and whose refresh can fail a number of times.
class CViewNode : public CTestNode
{
public:
  using CTestNode::CTestNode;

  int GetListColFormat(int nColumn) const override
  {
    // Columns without an entry get format 0, so a node that sets no formats needs no list.
    return nColumn < static_cast<int>(anFormats.size()) ? anFormats[nColumn] : 0;
  }
  void Refresh(int nDepth, bool bForce, bool bDeferred) override
  {
    // The hook runs before the failure is decided, so it also sees a refresh that is about to
    // throw.
    if (fnOnRefresh)
      fnOnRefresh();
    if (nRefreshFailures != 0)
    {
      // A positive count wears off, so 1 fails once and the next refresh succeeds. A negative one
      // is left as it is and fails until the test resets it to 0.
      if (nRefreshFailures > 0)
        --nRefreshFailures;
      Log().aCalls.push_back("Refresh failed " + Name());
      throw ETestRefreshFailed(L"boom");
    }
    CTestNode::Refresh(nDepth, bForce, bDeferred);
  }
  // The call is logged before it can throw, so a failing command still shows in the log. A false
  // answer lets the command travel on.
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr) override
  {
    Log().aCalls.push_back("ListCmd " + Name() + " " + std::to_string(nCommand));
    Throw();
    return bAnswer;
  }
  // Does not consult bThrow: that flag fails the node's own command, query and activation
  // handlers, not the ones it answers for a child.
  bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr, CNodePtr child) override
  {
    Log().aCalls.push_back("ChildListCmd " + Name() + " " + std::to_string(nCommand) + " " +
                           static_cast<CTestNode*>(static_cast<VWX::CNode*>(child))->Name());
    return bAnswer;
  }
  bool OnListUpdateUI(unsigned int nCommand) override
  {
    Log().aCalls.push_back("ListUpdateUI " + Name() + " " + std::to_string(nCommand));
    Throw();
    return bAnswer;
  }
  bool OnChildListUpdateUI(unsigned int nCommand, CNodePtr) override
  {
    Log().aCalls.push_back("ChildListUpdateUI " + Name() + " " + std::to_string(nCommand));
    return bAnswer;
  }
  // Answers true whatever bAnswer says; bThrow can still make it fail after the call is logged.
  bool OnListActivateItem(CPerspectivePtr) override
  {
    Log().aCalls.push_back("Activate " + Name());
    Throw();
    return true;
  }
  void DoTreeExpansion(CPerspectivePtr) override { Log().aCalls.push_back("TreeExpansion " + Name()); }
  void PopulateListMenu(VWX::CCommonMenu& tMenu) override
  {
    tMenu.Append(ID_NODE_COMMAND, L"Node command", L"");
  }

  std::vector<int> anFormats;
  int nRefreshFailures = 0;
  bool bAnswer = false;
  bool bThrow = false;
  std::function<void()> fnOnRefresh;

private:
  // The text "x" differs from the "boom" of a failed refresh, so a reported message shows which of
  // the two it came from.
  void Throw()
  {
    if (bThrow)
      throw ETestRefreshFailed(L"x");
  }
};

// Records what the view hands its perspective.
class CTestPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  // Records the request without calling the base, as name, mode and flags, for example "OpenWindow
  // openable 1 0".
  void OpenWindow(CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags) override
  {
    aCalls.push_back("OpenWindow " + static_cast<CTestNode*>(static_cast<VWX::CNode*>(node))->Name() + " " +
                     std::to_string(nMode) + " " + std::to_string(nFlags));
  }
  void ReleaseTreeListView(CTreeListView* pView) override
  {
    aReleased.push_back(pView);
    // Passed on after recording, so the view really enters the pool that the leaving test
    // searches.
    CPerspective::ReleaseTreeListView(pView);
  }
  std::vector<std::string> aCalls;
  std::vector<CTreeListView*> aReleased;
};

class CTestView : public CTreeListView
{
public:
  using CTreeListView::CTreeListView;
  void DoItemSelected(const wxTreeItemId& item, bool bFlag) override
  {
    // Recorded before the throw, so a test can wait for a selection that is going to fail.
    aSelected.push_back(item);
    if (bThrow)
      throw ETestRefreshFailed(L"x");
    CTreeListView::DoItemSelected(item, bFlag);
  }
  std::vector<wxTreeItemId> aSelected;
  bool bThrow = false;
};

// Keeps events flowing while a test waits, mainly to let something settle or to give an unwanted
// second event time to arrive.
void Pause(int nMilliseconds)
{
  const wxLongLong nEnd = wxGetLocalTimeMillis() + nMilliseconds;
  while (wxGetLocalTimeMillis() < nEnd)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

// Owns the nodes and the perspective, while the view belongs to the host window. The nodes write
// to one shared log, which makes the order of calls across different nodes comparable.
class TreeListViewTest : public TEST::CControlsFixture
{
protected:
  void SetUp() override
  {
    CControlsFixture::SetUp();
    if (HasFatalFailure())
      return;
    m_pPerspective = std::make_unique<CTestPerspective>();
    m_pView = new CTestView(m_pHost, CPerspectivePtr(m_pPerspective.get()));
    m_pView->SetSize(460, 300);
    m_pTop = Node(L"top");
    m_pTop->SetColumns({L"Name", L"Size", L"Kind"});
  }

  void TearDown() override
  {
    // The view goes before the nodes and the perspective, since it refers to both. It is null here
    // when a test has destroyed it itself.
    if (m_pView != nullptr)
      m_pView->Destroy();
    m_pView = nullptr;
    m_apNodes.clear();
    m_pPerspective.reset();
    CControlsFixture::TearDown();
  }

  // Makes a node whose name is also its first cell. The vector may move its pointers as it grows
  // but not the nodes, so the returned pointer stays valid until TearDown.
  CViewNode* Node(const wchar_t* pszName, unsigned int nStyle = 0)
  {
    m_apNodes.push_back(std::make_unique<CViewNode>(pszName, nStyle));
    m_apNodes.back()->ShareLog(&m_tLog);
    m_apNodes.back()->SetCell(0, pszName);
    return m_apNodes.back().get();
  }

  void Show(CViewNode* pNode)
  {
    m_pView->SetNode(CNodePtr(pNode));
    m_pView->PopulateIfNecessary(true);
  }

  // The root item has no node of its own; the row of the view's node is the root's first child.
  wxTreeItemId TopItem() const { return m_pView->GetFirstChild(m_pView->GetRootItem()); }

  // The row of the node, shown once.
  wxTreeItemId Item(CViewNode* pNode) const
  {
    wxTreeItemId item;
    // The lookup answers false both for a node without a row and for one with several, so either
    // case fails the calling test.
    EXPECT_TRUE(m_pView->GetItemIdFromNode(CNodePtr(pNode), item)) << pNode->Name();
    return item;
  }

  std::vector<std::string> ChildNames(const wxTreeItemId& item) const
  {
    std::vector<std::string> astrNames;
    for (wxTreeItemId child = m_pView->GetFirstChild(item); child.IsOk(); child = m_pView->GetNextSibling(child))
    {
      CNodePtr node = m_pView->GetNodeFromItemId(child);
      // A row without a node is the placeholder under an item whose children have not been listed,
      // and appears here as "(dummy)".
      astrNames.push_back(node ? static_cast<CTestNode*>(static_cast<VWX::CNode*>(node))->Name() : "(dummy)");
    }
    return astrNames;
  }

  bool Focus()
  {
    m_pHost->Raise();
    m_pView->SetFocus();
    if (!TEST::WaitFor([&] { return wxWindow::FindFocus() == m_pView->GetBody(); }))
      return false;
    Pause(100);
    return true;
  }

  wxPoint RowPoint(const wxTreeItemId& item)
  {
    wxRect tRow;
    EXPECT_TRUE(m_pView->GetBody()->GetBoundingRect(item, tRow));
    return m_pView->GetBody()->ClientToScreen(wxPoint(tRow.x + 40, tRow.y + tRow.height / 2));
  }

  // Sends the command straight to the view and returns whether something took it. It is
  // synchronous, so the log can be read right afterwards.
  bool Send(wxEventType nType, int nId)
  {
    wxCommandEvent tEvent(nType, nId);
    tEvent.SetEventObject(m_pView);
    return m_pView->ProcessEvent(tEvent);
  }

  // Whether the query came back enabled, and whether anyone set it.
  bool Query(int nId, bool* pSet = nullptr)
  {
    wxUpdateUIEvent tEvent(nId);
    tEvent.SetEventObject(m_pView);
    m_pView->ProcessEvent(tEvent);
    if (pSet != nullptr)
      *pSet = tEvent.GetSetEnabled();
    // A state that nobody set counts as not enabled. Since a disabled answer returns false as
    // well, pSet is there to tell the two apart.
    return tEvent.GetSetEnabled() && tEvent.GetEnabled();
  }

  int Count(const std::string& strPrefix) const { return m_tLog.Count(strPrefix); }

  std::unique_ptr<CTestPerspective> m_pPerspective;
  CTestView* m_pView = nullptr;
  std::vector<std::unique_ptr<CViewNode>> m_apNodes;
  TEST::TCallLog m_tLog;
  CViewNode* m_pTop = nullptr;
  wxUIActionSimulator& m_tInput = TEST::Input();
};

TEST_F(TreeListViewTest, PopulateTakesTheNodesColumnsAndShowsItsItemExpandedAndSelected)
{
  m_pTop->SetListColWidth(0, 120);
  // Width 0 leaves the column to size itself, which is why it is later compared with its long cell
  // text and the other two with fixed numbers.
  m_pTop->SetListColWidth(1, 0);
  m_pTop->SetListColWidth(2, 80);
  // These formats come out as left, right and centre alignment in the checks below.
  m_pTop->anFormats = {0, 1, 2};
  ASSERT_EQ(m_pTop->GetListSortCol(), -1);
  // Set beforehand so the reset can be seen: with no sort column, -1, populating chooses column 0
  // in ascending order.
  m_pTop->SetReverseOrder(true);
  CViewNode* pChild = Node(L"child");
  pChild->SetCell(1, L"a size text wider than the heading by far");
  m_pTop->Populate({pChild});
  Show(m_pTop);

  EXPECT_EQ(m_pTop->GetListSortCol(), 0);
  EXPECT_FALSE(m_pTop->IsReverseOrder());
  ASSERT_EQ(m_pView->GetColumnCount(), 3u);
  const wxString astrHeaders[] = {L"Name", L"Size", L"Kind"};
  const wxAlignment aeAligns[] = {wxALIGN_LEFT, wxALIGN_RIGHT, wxALIGN_CENTRE};
  for (unsigned int nColumn = 0; nColumn < 3; ++nColumn)
  {
    EXPECT_EQ(m_pView->GetBody()->GetColumn(nColumn).GetTitle(), astrHeaders[nColumn]);
    EXPECT_EQ(m_pView->GetBody()->GetColumn(nColumn).GetAlignment(), aeAligns[nColumn]);
    EXPECT_TRUE(m_pView->GetBody()->GetColumn(nColumn).IsResizeable());
    EXPECT_TRUE(m_pView->GetBody()->GetColumn(nColumn).IsSortable());
  }
  // Brings the layout up to date, without which the self-sizing column might not have its final
  // width yet.
  m_pView->GetBody()->GetRowCount();
  EXPECT_EQ(m_pView->GetColumnWidth(0), 120);
  EXPECT_GT(m_pView->GetColumnWidth(1), m_pView->GetTextExtent(L"a size text wider than the heading by far").x);
  EXPECT_EQ(m_pView->GetColumnWidth(2), 80);

  const wxTreeItemId top = TopItem();
  ASSERT_TRUE(top.IsOk());
  EXPECT_FALSE(m_pView->GetNextSibling(top).IsOk());
  EXPECT_TRUE(m_pView->GetNodeFromItemId(top) == CNodePtr(m_pTop));
  EXPECT_TRUE(m_pView->IsExpanded(top));
  EXPECT_EQ(m_pView->GetSelection(), top);
  EXPECT_EQ(ChildNames(top), std::vector<std::string>({"child"}));

  wxImageList* pImages = VWX::GetMainFrameBase()->GetImageList();
  ASSERT_NE(pImages, nullptr);
  EXPECT_EQ(m_pView->GetImageList(), pImages);
  // The view borrows the main frame's image list. Destroying the view must leave the list in place
  // and with the same number of images.
  const int nImages = pImages->GetImageCount();
  m_pView->Destroy();
  // Cleared so that TearDown does not destroy the view a second time.
  m_pView = nullptr;
  EXPECT_EQ(VWX::GetMainFrameBase()->GetImageList(), pImages);
  EXPECT_EQ(pImages->GetImageCount(), nImages);
}

// A dummy stands for children that may exist. The leaf is ruled out by its style and "empty" by
// being populated with nothing, while "new" has not been asked yet and "parent" is known to have a
// child.
TEST_F(TreeListViewTest, OnlyANodeThatMayHaveChildrenGetsADummy)
{
  CViewNode* pLeaf = Node(L"leaf", VWX::CNode::STYLE_TREE_LEAF);
  CViewNode* pNew = Node(L"new");
  CViewNode* pParent = Node(L"parent");
  CViewNode* pEmpty = Node(L"empty");
  pParent->Populate({Node(L"grandchild")});
  pEmpty->Populate({});
  m_pTop->Populate({pLeaf, pNew, pParent, pEmpty});
  Show(m_pTop);
  EXPECT_FALSE(m_pView->GetFirstChild(Item(pLeaf)).IsOk());
  EXPECT_FALSE(m_pView->GetFirstChild(Item(pEmpty)).IsOk());
  for (CViewNode* pNode : {pNew, pParent})
  {
    SCOPED_TRACE(pNode->Name());
    // The placeholder is a single row with no text, data or node, so code that walks the rows has
    // to expect a null node.
    const wxTreeItemId dummy = m_pView->GetFirstChild(Item(pNode));
    ASSERT_TRUE(dummy.IsOk());
    EXPECT_FALSE(m_pView->GetNextSibling(dummy).IsOk());
    EXPECT_EQ(m_pView->GetItemText(dummy), L"");
    EXPECT_EQ(m_pView->GetItemData(dummy), nullptr);
    EXPECT_FALSE(m_pView->GetNodeFromItemId(dummy));
  }
  EXPECT_FALSE(pNew->IsInitialised()) << "listing a row populates nothing";
}

TEST_F(TreeListViewTest, ANodeShownInTwoPlaces)
{
  CViewNode* pFirst = Node(L"first");
  CViewNode* pSecond = Node(L"second");
  CViewNode* pShared = Node(L"shared");
  CViewNode* pBelow = Node(L"below");
  pShared->Populate({pBelow});
  pFirst->Populate({pShared});
  pSecond->Populate({pShared});
  m_pTop->Populate({pFirst, pSecond});
  Show(m_pTop);
  m_pView->Expand(Item(pFirst));
  m_pView->Expand(Item(pSecond));
  wxTreeItemId item;
  // Two rows show the node, so asking for the one row fails; the variant that fills an array
  // returns both.
  EXPECT_FALSE(m_pView->GetItemIdFromNode(CNodePtr(pShared), item));
  VCM::CArray<wxTreeItemId> aItems;
  ASSERT_TRUE(m_pView->GetItemIdsFromNode(CNodePtr(pShared), aItems));
  ASSERT_EQ(aItems.GetCount(), 2);
  EXPECT_EQ(m_pView->GetItemParent(aItems[0]), Item(pFirst));
  EXPECT_EQ(m_pView->GetItemParent(aItems[1]), Item(pSecond));

  // Both rows merge the node's new child, in the order they were made.
  CViewNode* pNewChild = Node(L"new child");
  pShared->Populate({pBelow, pNewChild});
  // Neither row of the shared node is expanded, yet one refresh of the node gives both their own
  // row for the new child.
  m_pView->Refresh(CNodePtr(pShared), false);
  VCM::CArray<wxTreeItemId> aNewRows;
  ASSERT_TRUE(m_pView->GetItemIdsFromNode(CNodePtr(pNewChild), aNewRows));
  ASSERT_EQ(aNewRows.GetCount(), 2);
  EXPECT_EQ(m_pView->GetItemParent(aNewRows[0]), aItems[0]);
  EXPECT_EQ(m_pView->GetItemParent(aNewRows[1]), aItems[1]);

  const wxTreeItemId selected = m_pView->GetSelection();
  // With two rows to choose from, selecting or syncing to the node does nothing; the selection and
  // the expansion stay as they were.
  m_pView->SelectNode(CNodePtr(pShared));
  m_pView->SyncToNode(CNodePtr(pShared));
  EXPECT_EQ(m_pView->GetSelection(), selected);
  EXPECT_FALSE(m_pView->IsExpanded(aItems[0]));

  // Deleting the second place's subtree leaves the first one's rows.
  m_pView->DeleteItem(Item(pSecond));
  ASSERT_TRUE(m_pView->GetItemIdFromNode(CNodePtr(pShared), item));
  EXPECT_EQ(item, aItems[0]);
  ASSERT_TRUE(m_pView->GetItemIdFromNode(CNodePtr(pNewChild), item));
  EXPECT_EQ(item, aNewRows[0]);
  EXPECT_FALSE(m_pView->GetItemIdFromNode(CNodePtr(pSecond), item));
  // One row is left, so the same call now selects and expands it.
  m_pView->SyncToNode(CNodePtr(pShared));
  EXPECT_EQ(m_pView->GetSelection(), aItems[0]);
  EXPECT_TRUE(m_pView->IsExpanded(aItems[0]));
}

TEST_F(TreeListViewTest, RefreshingTheViewsNodeMergesEveryPopulatedLevel)
{
  CViewNode* pA = Node(L"a");
  CViewNode* pA1 = Node(L"a1");
  pA->Populate({pA1});
  m_pTop->Populate({pA});
  Show(m_pTop);
  const wxTreeItemId top = TopItem();
  m_pView->Expand(Item(pA));
  CViewNode* pA2 = Node(L"a2");
  pA->Populate({pA1, pA2});
  pA1->SetCell(0, L"a1 renamed");
  // Refreshing just the top node reaches the level below "a" as well: a2 gets a row and a1 its new
  // text, while the top row keeps its id.
  m_pView->Refresh(CNodePtr(m_pTop), false);
  EXPECT_EQ(TopItem(), top);
  EXPECT_FALSE(m_pView->GetNextSibling(top).IsOk());
  EXPECT_EQ(ChildNames(Item(pA)), std::vector<std::string>({"a1", "a2"}));
  EXPECT_EQ(m_pView->GetItemText(Item(pA1)), L"a1 renamed");
}

// The order goes from c0 c1 c2 c3 to c3 c0 c1 c2. The row of c3 is kept with its id, expansion and
// the selection below it; c0, which stood before it, gets a new row and loses its expansion.
TEST_F(TreeListViewTest, AChildThatMovedUpKeepsItsRowAndTheRowsBeforeItAreMadeAgain)
{
  CViewNode* apChildren[4] = {Node(L"c0"), Node(L"c1"), Node(L"c2"), Node(L"c3")};
  CViewNode* pBelowFirst = Node(L"below c0");
  CViewNode* pBelowLast = Node(L"below c3");
  apChildren[0]->Populate({pBelowFirst});
  apChildren[3]->Populate({pBelowLast});
  m_pTop->Populate({apChildren[0], apChildren[1], apChildren[2], apChildren[3]});
  Show(m_pTop);
  m_pView->Expand(Item(apChildren[0]));
  m_pView->Expand(Item(apChildren[3]));
  const wxTreeItemId moved = Item(apChildren[3]);
  const wxTreeItemId below = Item(pBelowLast);
  m_pView->Select(below);

  m_pTop->Populate({apChildren[3], apChildren[0], apChildren[1], apChildren[2]});
  // Makes sure the node itself reports the new order, without which the row checks would say
  // nothing about the merge.
  ASSERT_EQ(TEST::NodeNames(m_pTop->GetChildren()), std::vector<std::string>({"c3", "c0", "c1", "c2"}));
  m_pView->Refresh(CNodePtr(m_pTop), false);
  EXPECT_EQ(ChildNames(TopItem()), std::vector<std::string>({"c3", "c0", "c1", "c2"}));
  EXPECT_EQ(Item(apChildren[3]), moved);
  EXPECT_EQ(Item(pBelowLast), below);
  EXPECT_TRUE(m_pView->IsExpanded(moved));
  EXPECT_EQ(m_pView->GetSelection(), below);
  EXPECT_FALSE(m_pView->IsExpanded(Item(apChildren[0]))) << "the row of c0 is a new one";
  EXPECT_EQ(ChildNames(Item(apChildren[0])), std::vector<std::string>({"below c0"})) << "a populated level";
}

TEST_F(TreeListViewTest, SelectionChangesDuringARefreshAreDropped)
{
  CViewNode* pGoing = Node(L"going");
  CViewNode* pStaying = Node(L"staying");
  m_pTop->Populate({pGoing, pStaying});
  Show(m_pTop);
  ASSERT_TRUE(Focus());
  // Populating selected the top row, so Down moves to its first child, "going".
  m_tInput.Char(WXK_DOWN);
  ASSERT_TRUE(TEST::WaitFor([&] { return !m_pView->aSelected.empty(); })) << "a user's selection reaches the view";
  EXPECT_EQ(m_pView->aSelected.back(), Item(pGoing));
  m_pView->aSelected.clear();
  m_pTop->Populate({pStaying});
  // The selected row disappears in this refresh. The tree loses its selection, but the view must
  // not treat that as a choice by the user, so nothing new is recorded.
  m_pView->Refresh(CNodePtr(m_pTop), false);
  EXPECT_FALSE(m_pView->GetSelection().IsOk());
  EXPECT_TRUE(m_pView->aSelected.empty());
  EXPECT_EQ(ChildNames(TopItem()), std::vector<std::string>({"staying"}));
}

TEST_F(TreeListViewTest, ExpandingListsTheChildrenAndDropsTheDummyOfANodeWithout)
{
  CViewNode* pNone = Node(L"none");
  CViewNode* pSome = Node(L"some");
  CViewNode* pSomeChild = Node(L"some child");
  // Planned children are not there until the node is refreshed, so both nodes start out with a
  // dummy and the expansion has to find out what is below them.
  pSome->SetPlannedChildren({pSomeChild});
  pNone->SetPlannedChildren({});
  m_pTop->Populate({pNone, pSome});
  Show(m_pTop);
  m_tLog.Clear();
  m_pView->Expand(Item(pNone));
  // The expansion found no children, so the dummy is removed and the node is left without rows
  // below it.
  EXPECT_FALSE(m_pView->GetFirstChild(Item(pNone)).IsOk());
  EXPECT_TRUE(pNone->IsInitialised());
  EXPECT_EQ(Count("TreeExpansion none"), 1);
  m_pView->Expand(Item(pSome));
  EXPECT_EQ(ChildNames(Item(pSome)), std::vector<std::string>({"some child"}));
  EXPECT_TRUE(m_pView->IsExpanded(Item(pSome)));

  // A refresh that a node's refresh starts returns at once.
  CViewNode* pOther = Node(L"other");
  m_pTop->Populate({pNone, pSome, pOther});
  int nNested = 0;
  pSome->fnOnRefresh = [&] {
    ++nNested;
    m_pView->Refresh(CNodePtr(pOther), false);
  };
  m_tLog.Clear();
  m_pView->Refresh(CNodePtr(pSome), false);
  // Shows that the hook ran, without which finding no refresh of "other" would mean nothing.
  EXPECT_GT(nNested, 0);
  EXPECT_EQ(Count("Refresh other"), 0);
}

TEST_F(TreeListViewTest, AnExpansionWhoseRefreshFailsWarnsAndStillMerges)
{
  CViewNode* pFailing = Node(L"failing");
  pFailing->Populate({Node(L"held")});
  m_pTop->Populate({pFailing});
  Show(m_pTop);
  // One failure uses up the expansion's own refresh, which warns with "boom". The refresh during
  // the merge then succeeds, so the child already held is listed.
  pFailing->nRefreshFailures = 1;
  m_pView->Expand(Item(pFailing));
  const std::vector<std::string>& astrWarnings = m_pMessages->Warnings();
  EXPECT_NE(std::find(astrWarnings.begin(), astrWarnings.end(), "boom"), astrWarnings.end());
  EXPECT_EQ(ChildNames(Item(pFailing)), std::vector<std::string>({"held"}));
}

TEST_F(TreeListViewTest, ActivationOpensALeafAndExpandsWhatCanExpand)
{
  CViewNode* pUnlisted = Node(L"unlisted");
  pUnlisted->SetPlannedChildren({Node(L"inside")});
  CViewNode* pLeaf = Node(L"leaf", VWX::CNode::STYLE_TREE_LEAF);
  m_pTop->Populate({pUnlisted, pLeaf});
  Show(m_pTop);
  m_pView->Select(Item(pUnlisted));
  ASSERT_TRUE(Focus());
  // The node has not listed its children yet, so it may have some: Enter expands it and the node's
  // activation is not called.
  m_tInput.Char(WXK_RETURN);
  ASSERT_TRUE(TEST::WaitFor([&] { return m_pView->IsExpanded(Item(pUnlisted)); }));
  EXPECT_EQ(Count("Activate"), 0);
  EXPECT_EQ(ChildNames(Item(pUnlisted)), std::vector<std::string>({"inside"}));

  m_tInput.MouseMove(RowPoint(Item(pLeaf)));
  m_tInput.MouseDblClick();
  ASSERT_TRUE(TEST::WaitFor([&] { return Count("Activate leaf") > 0; }));
  // Time for a second activation, in case the double click is handled twice.
  Pause(200);
  EXPECT_EQ(Count("Activate leaf"), 1);
}

TEST_F(TreeListViewTest, CommandsGoToTheViewsNodeThenTheSelectedNodeThenTheFrame)
{
  CViewNode* pChild = Node(L"child", VWX::CNode::STYLE_TREE_LEAF);
  m_pTop->Populate({pChild});
  Show(m_pTop);
  std::vector<int> anFrameCommands, anFrameQueries;
  wxWindow* pFrame = VWX::GetMainFrameWindow();
  // Neither frame handler skips, so a command or query that gets this far ends here and is counted
  // once.
  auto fnCommand = [&](wxCommandEvent& event) { anFrameCommands.push_back(event.GetId()); };
  auto fnQuery = [&](wxUpdateUIEvent& event) { anFrameQueries.push_back(event.GetId()); };
  pFrame->Bind(wxEVT_MENU, fnCommand, ID_NODE_COMMAND);
  pFrame->Bind(wxEVT_UPDATE_UI, fnQuery, ID_NODE_COMMAND);

  m_pView->Select(Item(pChild));
  m_tLog.Clear();
  // The view's node is asked first, as the parent of the selected child, then the child itself,
  // and the frame last because both answered false.
  Send(wxEVT_MENU, ID_NODE_COMMAND);
  EXPECT_EQ(m_tLog.aCalls, std::vector<std::string>({"ChildListCmd top 20150 child", "ListCmd child 20150"}));
  EXPECT_EQ(anFrameCommands, std::vector<int>({ID_NODE_COMMAND})) << "both answered false";
  pChild->bAnswer = true;
  // Now the child answers true, so the command stops there and the frame's count stays at 1.
  EXPECT_TRUE(Send(wxEVT_MENU, ID_NODE_COMMAND));
  EXPECT_EQ(anFrameCommands.size(), 1u);
  pChild->bAnswer = false;

  m_tLog.Clear();
  bool bSet = false;
  Query(ID_NODE_COMMAND, &bSet);
  EXPECT_EQ(m_tLog.aCalls, std::vector<std::string>({"ChildListUpdateUI top 20150", "ListUpdateUI child 20150"}));
  EXPECT_EQ(anFrameQueries, std::vector<int>({ID_NODE_COMMAND})) << "a false answer passes the query on";
  // A true answer from the view's node settles the query at the first step and enables it,
  // although the child would still answer false.
  m_pTop->bAnswer = true;
  EXPECT_TRUE(Query(ID_NODE_COMMAND));
  m_pTop->bAnswer = false;

  m_pView->Unselect(Item(pChild));
  m_tLog.Clear();
  Send(wxEVT_MENU, ID_NODE_COMMAND);
  EXPECT_TRUE(m_tLog.aCalls.empty());
  EXPECT_EQ(anFrameCommands.size(), 2u) << "without a selection the frame has it";
  // The frame outlives this test and the handlers refer to its local vectors, so they must be
  // removed before it ends.
  pFrame->Unbind(wxEVT_MENU, fnCommand, ID_NODE_COMMAND);
  pFrame->Unbind(wxEVT_UPDATE_UI, fnQuery, ID_NODE_COMMAND);
}

TEST_F(TreeListViewTest, OpeningInANewTabOrWindowNeedsOneSelectedNodeThatCanOpen)
{
  CViewNode* pOpenable = Node(L"openable", VWX::CNode::STYLE_CAN_OPEN | VWX::CNode::STYLE_TREE_LEAF);
  CViewNode* pClosed = Node(L"closed", VWX::CNode::STYLE_TREE_LEAF);
  m_pTop->Populate({pOpenable, pClosed});
  Show(m_pTop);
  for (int nId : {20127, 20128})
  {
    // Both commands go through the same three states: a node that cannot open, no selection, and a
    // node that can. The query is enabled in the last alone.
    m_pView->Select(Item(pClosed));
    EXPECT_FALSE(Query(nId));
    m_pView->Unselect(Item(pClosed));
    EXPECT_FALSE(Query(nId));
    m_pView->Select(Item(pOpenable));
    EXPECT_TRUE(Query(nId));
    EXPECT_TRUE(Send(wxEVT_MENU, nId));
  }
  // One entry per command: 20127 arrives as mode 1 and 20128 as mode 3, both with flags 0.
  EXPECT_EQ(m_pPerspective->aCalls, std::vector<std::string>({"OpenWindow openable 1 0", "OpenWindow openable 3 0"}));
}

// The items of the first menu that opens over the window, which is then
// closed.
class CMenuReader
{
public:
  explicit CMenuReader(wxWindow& tWindow) : m_tWindow(tWindow)
  {
    m_tWindow.Bind(wxEVT_MENU_OPEN, &CMenuReader::OnOpen, this);
    // An open menu holds up the code that opened it, so the test cannot close it itself; the timer
    // sends Escape from within the menu's own event loop.
    m_tCloser.Bind(wxEVT_TIMER, [](wxTimerEvent&) { TEST::Input().Char(WXK_ESCAPE); });
  }
  // The window lives longer than the reader, so the handler must not stay bound.
  ~CMenuReader() { m_tWindow.Unbind(wxEVT_MENU_OPEN, &CMenuReader::OnOpen, this); }

  std::vector<int> anItems;
  int nOpened = 0;

private:
  void OnOpen(wxMenuEvent& event)
  {
    // Submenus have a parent menu and are passed over, so nOpened counts top-level menus.
    if (event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
      return;
    if (nOpened++ == 0)
      for (const wxMenuItem* pItem : event.GetMenu()->GetMenuItems())
        anItems.push_back(pItem->GetId());
    // Started for a further menu as well, so that an unexpected second one is counted and closed
    // instead of blocking the test.
    m_tCloser.StartOnce(200);
  }

  wxWindow& m_tWindow;
  wxTimer m_tCloser;
};

TEST_F(TreeListViewTest, TheContextMenuIsTheSelectionsAndOpensThroughTheFrame)
{
  CViewNode* pFirst = Node(L"first", VWX::CNode::STYLE_TREE_LEAF);
  CViewNode* pSecond = Node(L"second", VWX::CNode::STYLE_TREE_LEAF);
  pSecond->bAnswer = true;
  m_pTop->Populate({pFirst, pSecond});
  Show(m_pTop);
  ASSERT_TRUE(Focus());
  CMenuReader tMenu(*m_pView->GetBody());
  m_tInput.MouseMove(RowPoint(Item(pSecond)));
  m_tInput.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(TEST::WaitFor([&] { return tMenu.nOpened > 0; }));
  // Longer than the 200 ms until Escape is sent, and leaves time for a second menu to show up.
  Pause(500);
  EXPECT_EQ(tMenu.nOpened, 1);
  // This entry comes from the node's PopulateListMenu, so finding it shows that a node was asked
  // to fill the menu.
  EXPECT_NE(std::find(tMenu.anItems.begin(), tMenu.anItems.end(), static_cast<int>(ID_NODE_COMMAND)),
            tMenu.anItems.end());
  ASSERT_FALSE(m_pView->aSelected.empty());
  EXPECT_EQ(m_pView->aSelected.back(), Item(pSecond));
  EXPECT_EQ(m_pView->GetSelection(), Item(pSecond));
}

TEST_F(TreeListViewTest, FailuresAreReportedAndLeaveTheViewWorking)
{
  CViewNode* pChild = Node(L"child", VWX::CNode::STYLE_TREE_LEAF);
  CViewNode* pFailing = Node(L"failing");
  pFailing->SetPlannedChildren({Node(L"never listed")});
  m_pTop->Populate({pChild, pFailing});
  Show(m_pTop);
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  // The wait count is compared after the failures below: an exception must not leave it raised.
  const int nWaits = pApp->GetWaitCount();

  // Refreshed by a change, and in the merge of an expansion.
  pChild->nRefreshFailures = -1;
  m_pView->Refresh(CNodePtr(pChild), false);
  const std::string strLine = "Handled exception whilst refreshing tree (boom)";
  const std::vector<std::string>& astrLogged = m_pLog->GetMessages();
  EXPECT_EQ(std::count(astrLogged.begin(), astrLogged.end(), strLine), 1);
  EXPECT_EQ(pApp->GetWaitCount(), nWaits);
  pChild->nRefreshFailures = 0;
  pFailing->nRefreshFailures = -1;
  // With a count of -1 both the expansion's refresh and the one in the merge fail. The merge is
  // given up and the dummy stays, unlike after a single failure, where the children are still
  // listed.
  m_pView->Expand(Item(pFailing));
  EXPECT_EQ(std::count(astrLogged.begin(), astrLogged.end(), strLine), 2);
  EXPECT_EQ(pApp->GetWaitCount(), nWaits);
  EXPECT_EQ(ChildNames(Item(pFailing)), std::vector<std::string>({"(dummy)"})) << "the merge was dropped";
  pFailing->nRefreshFailures = 0;

  m_pView->Select(Item(pChild));
  pChild->bThrow = true;
  // A command whose handler throws still counts as taken, and the error is shown to the user.
  EXPECT_TRUE(Send(wxEVT_MENU, ID_NODE_COMMAND));
  bool bSet = false;
  EXPECT_FALSE(Query(ID_NODE_COMMAND, &bSet));
  EXPECT_TRUE(bSet) << "a failing query comes back disabled";
  wxTreeEvent tActivation(wxEVT_TREE_ITEM_ACTIVATED, m_pView->GetId());
  tActivation.SetItem(Item(pChild));
  tActivation.SetEventObject(m_pView);
  m_pView->ProcessWindowEvent(tActivation);
  EXPECT_EQ(Count("Activate child"), 1);
  const std::vector<std::string>& astrErrors = m_pMessages->Errors();
  // Three messages, one each for the failed command, query and activation.
  EXPECT_EQ(std::count(astrErrors.begin(), astrErrors.end(), "Unhandled exception - x"), 3);

  m_pView->bThrow = true;
  ASSERT_TRUE(Focus());
  // Home moves the selection from the child to the top row. The view records it and throws; this
  // failure is expected in the log as an error.
  m_tInput.Char(WXK_HOME);
  ASSERT_TRUE(TEST::WaitFor([&] { return !m_pView->aSelected.empty(); }));
  const auto& aRecords = m_pLog->GetRecords();
  EXPECT_NE(std::find(aRecords.begin(), aRecords.end(),
                      std::make_pair(static_cast<wxLogLevel>(wxLOG_Error),
                                     std::string("Handled exception during tree item selection (x)"))),
            aRecords.end());
}

TEST_F(TreeListViewTest, TheAcceleratorsRaiseTheirCommands)
{
  CViewNode* pChild = Node(L"child", VWX::CNode::STYLE_TREE_LEAF);
  // The child takes the commands, so they end there and do not reach the frame.
  pChild->bAnswer = true;
  m_pTop->Populate({pChild});
  Show(m_pTop);
  m_pView->Select(Item(pChild));
  ASSERT_TRUE(Focus());
  struct TKey
  {
    int nKey;
    int nModifiers;
    int nCommand;
  };
  const TKey aKeys[] = {{WXK_DELETE, 0, 20166}, {'C', wxMOD_CONTROL, 20171}, {'X', wxMOD_CONTROL, 20301},
                        {'V', wxMOD_CONTROL, 20300}, {'F', wxMOD_CONTROL, 20303}, {WXK_F3, 0, 20305},
                        {WXK_F3, wxMOD_SHIFT, 20306}, {'G', wxMOD_CONTROL, 20326}};
  for (const TKey& tKey : aKeys)
  {
    SCOPED_TRACE(tKey.nCommand);
    m_tLog.Clear();
    m_tInput.Char(tKey.nKey, tKey.nModifiers);
    const std::string strCall = "ListCmd child " + std::to_string(tKey.nCommand);
    EXPECT_TRUE(TEST::WaitFor([&] { return Count(strCall) > 0; }));
    Pause(100);
    // The view's node logs a "ChildListCmd" line for the same key, which this count leaves out
    // because it goes by the start of the line.
    EXPECT_EQ(Count("ListCmd"), 1);
  }
}

TEST_F(TreeListViewTest, LeavingKeepsTheWidthsAndReturnsTheViewToItsPool)
{
  m_pTop->SetListColWidth(0, 120);
  m_pTop->SetListColWidth(1, 80);
  m_pTop->SetListColWidth(2, 80);
  m_pTop->Populate({Node(L"child")});
  Show(m_pTop);
  m_pHost->Raise();
  wxHeaderCtrl* pHeader = m_pView->GetHeader();
  ASSERT_NE(pHeader, nullptr);
  // The heading needs its final size before a point on it can be worked out.
  ASSERT_TRUE(TEST::WaitFor([&] { return pHeader->IsShownOnScreen() && pHeader->GetClientSize().y > 5; }));
  Pause(200);
  const int y = pHeader->GetClientSize().y / 2;
  // Column 0 is 120 wide, so x = 119 lies on its right edge, where a drag resizes it.
  m_tInput.MouseMove(pHeader->ClientToScreen(wxPoint(119, y)));
  Pause(100);
  m_tInput.MouseDown();
  // Moves in steps, 125, 140 and so on up to 200, with a pause after each so that the heading sees
  // a drag and not one jump.
  for (int x = 125; x <= 200; x += 15)
  {
    m_tInput.MouseMove(pHeader->ClientToScreen(wxPoint(x, y)));
    Pause(30);
  }
  m_tInput.MouseMove(pHeader->ClientToScreen(wxPoint(200, y)));
  Pause(50);
  m_tInput.MouseUp();
  ASSERT_TRUE(TEST::WaitFor([&] { return m_pView->GetColumnWidth(0) != 120; }));
  Pause(100);
  // The new width is the pointer's distance from the column's left edge at 0, so releasing at 200
  // gives 200 and not the old width plus the 81 pixels moved.
  EXPECT_EQ(m_pView->GetColumnWidth(0), 200);

  // Leaving hands the dragged width back to the node before the view forgets its node and rows and
  // goes to the pool, so the next view of the node can start with 200.
  m_pView->OnNavigateAway(false);
  EXPECT_EQ(m_pTop->GetListColWidth(0), 200);
  EXPECT_FALSE(TopItem().IsOk());
  EXPECT_FALSE(m_pView->GetNode());
  wxTreeItemId item;
  EXPECT_FALSE(m_pView->GetItemIdFromNode(CNodePtr(m_pTop), item));
  EXPECT_EQ(m_pPerspective->aReleased, std::vector<CTreeListView*>({m_pView}));
  EXPECT_TRUE(m_pPerspective->GetTreeListViewPool().Find(m_pView->GetId()));

  // The released view is used again here, as it would be when taken from the pool.
  Show(m_pTop);
  m_pView->OnNavigateAway(true);
  EXPECT_EQ(m_pPerspective->aReleased.size(), 1u) << "a closing view goes to no pool";
}

} // namespace
} // namespace KOLVEX
