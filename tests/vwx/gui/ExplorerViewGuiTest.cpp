// The explorer view's history, up step, node search and server collapse,
// over test nodes on a real window.

#include "GuiHarness.h"
#include "TreeViewFixture.h"
#include "VWXApplication.h"
#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXRootNode.h"
#include "VWXExplorerView.h"
#include "VWXFrame.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTreeTestNode;
using TEST::MainFrame;
using TEST::RunInFullClient;

// Root (shown) > A > A1 > A11, Root > B; the explorer on Root.
class CExplorerFixture
{
public:
  // The planned children are set before the view is populated, because a node hands them out when
  // it is loaded. Populating gives items to Root, A and B; the deeper nodes get theirs once their
  // branch is expanded or searched.
  CExplorerFixture()
    : root(L"Root"), a(L"A"), a1(L"A1"), a11(L"A11", CNode::STYLE_TREE_LEAF), b(L"B"), b1(L"B1", CNode::STYLE_TREE_LEAF)
  {
    root.SetPlannedChildren({&a, &b});
    a.SetPlannedChildren({&a1});
    a1.SetPlannedChildren({&a11});
    b.SetPlannedChildren({&b1});
    pView = new CExplorerView(MainFrame().GetHostPanel(), CPerspectivePtr(&tPsp), CNodePtr(&root));
    pView->SetSize(0, 0, 400, 600);
    pView->Populate();
  }
  // The view refers to the nodes and the perspective, which are members here. Deleting it in the
  // destructor body makes it go first, as members are destroyed after the body.
  ~CExplorerFixture() { delete pView; }
  CExplorerFixture(const CExplorerFixture&) = delete;
  CExplorerFixture& operator=(const CExplorerFixture&) = delete;

  // Looks the item up afresh at each call, since items come and go with expanding and refreshing.
  // A node without an item gives an id whose IsOk is false.
  wxTreeItemId Item(CNode& node) { return pView->FindItem(&node); }

  TEST::COpenRecordingPerspective tPsp;
  CTreeTestNode root, a, a1, a11, b, b1;
  CExplorerView* pView;
};

TEST(ExplorerViewGuiTest, BackAndForwardStepThroughTheSelections)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CExplorerFixture tFix;
    CExplorerView& view = *tFix.pView;
    EXPECT_FALSE(view.CanNavigateBack());
    view.SelectItem(tFix.Item(tFix.a));
    view.SelectItem(tFix.Item(tFix.b));
    EXPECT_EQ(tFix.tPsp.aOpened, (std::vector<std::string>{"A 0", "B 0"})) << "opened at once, in the default mode";
    EXPECT_FALSE(view.GetPendingItem().IsOk()) << "and not again at idle";
    EXPECT_TRUE(view.CanNavigateBack());
    EXPECT_FALSE(view.CanNavigateForward());

    // Going back from B selects A and makes B the forward step. That selection is itself a change,
    // so the loop below checks that it did not push B onto the back list.
    view.DoNavigateBack();
    EXPECT_TRUE(view.GetSelection() == tFix.Item(tFix.a));
    EXPECT_TRUE(view.CanNavigateForward());
    for (uint32_t nID : view.GetBackList())
      EXPECT_NE(nID, tFix.b.GetNodeID()) << "the step back leaves no entry of its own";
    view.DoNavigateForward();
    EXPECT_TRUE(view.GetSelection() == tFix.Item(tFix.b));
    EXPECT_FALSE(view.CanNavigateForward());
    EXPECT_TRUE(view.CanNavigateBack());
  });
}

TEST(ExplorerViewGuiTest, PreparingKeepsThe50MostRecentAndDropsEntriesWithoutItems)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CExplorerFixture tFix;
    CExplorerView& view = *tFix.pView;
    CExplorerView::THistory tList;
    // Even positions hold A and odd ones B, so A is at the front and no two neighbours are equal.
    // With B1 added the list has 61 entries, and the trim to 50 takes the last 11, B1 among them.
    for (int i = 0; i < 60; ++i)
      tList.push_back(i % 2 == 0 ? tFix.a.GetNodeID() : tFix.b.GetNodeID());
    tList.push_back(tFix.b1.GetNodeID());
    view.PrepareNavigationList(tList);
    EXPECT_EQ(tList.size(), 50u);
    EXPECT_EQ(tList.front(), tFix.a.GetNodeID()) << "the front, most recent, entries stay";

    view.ExpandNode(CNodePtr(&tFix.b));
    // Leaving B1 for A puts B1 at the front of the back list, which is the entry whose item is
    // then removed.
    view.SelectItem(tFix.Item(tFix.b1));
    view.SelectItem(tFix.Item(tFix.a));
    ASSERT_EQ(view.GetBackList().front(), tFix.b1.GetNodeID());
    // The order matters: the node first loses its planned child, then reloads, and only then does
    // the view rebuild the branch from it. Refreshing the view first would find B1 still there.
    tFix.b.SetPlannedChildren({});
    tFix.b.Refresh(0, true, false);
    view.Refresh(CNodePtr(&tFix.b), false);
    ASSERT_FALSE(tFix.Item(tFix.b1).IsOk());
    EXPECT_FALSE(view.ResolveHistoryEntry(tFix.b1.GetNodeID()).IsOk());
    // Called for its effect on the list, not for its answer. The emptiness check that follows is
    // needed because front() on an empty list is undefined.
    view.CanNavigateBack();
    ASSERT_FALSE(view.GetBackList().empty());
    EXPECT_NE(view.GetBackList().front(), tFix.b1.GetNodeID()) << "the deleted item's entry drops out";
    EXPECT_TRUE(view.ResolveHistoryEntry(view.GetBackList().front()).IsOk());
  });
}

TEST(ExplorerViewGuiTest, UpStopsAtTheTopLevel)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CExplorerFixture tFix;
    CExplorerView& view = *tFix.pView;
    EXPECT_FALSE(view.CanNavigateUp()) << "nothing selected";
    view.SelectItem(tFix.Item(tFix.a));
    EXPECT_FALSE(view.CanNavigateUp());
    // A's parent Root has an item of its own, yet the step up must not reach it, so the selection
    // stays on A.
    view.DoNavigateUp();
    EXPECT_TRUE(view.GetSelection() == tFix.Item(tFix.a));
    // A1 has no item until A is expanded, and without one there would be nothing to select.
    view.ExpandNode(CNodePtr(&tFix.a));
    view.SelectItem(tFix.Item(tFix.a1));
    EXPECT_TRUE(view.CanNavigateUp());
    view.DoNavigateUp();
    EXPECT_TRUE(view.GetSelection() == tFix.Item(tFix.a));
  });
}

TEST(ExplorerViewGuiTest, TheSearchLoadsOnlyTheBranchesLeadingToTheNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CExplorerFixture tFix;
    CExplorerView& view = *tFix.pView;
    // The node's parents are known once its parent has produced it.
    tFix.a.Refresh(0, true, false);
    // A produces A1 and A1 produces A11, so both levels must be loaded for the chain of parents to
    // reach from A11 up to Root. This loads nodes only: the tree still has no item for A1.
    tFix.a1.Refresh(0, true, false);
    const wxTreeItemId before = view.GetSelection();
    view.SelectNode(CNodePtr(&tFix.a11));
    EXPECT_TRUE(view.GetSelection() == before) << "the node has no item yet";
    EXPECT_FALSE(tFix.Item(tFix.a1).IsOk());

    // Unlike the call with just a node, this one starts from an item and makes the missing items
    // on its way down: Root, A, A1, A11.
    EXPECT_TRUE(view.SelectNode(view.GetRootItem(), CNodePtr(&tFix.a11), false, true));
    EXPECT_TRUE(view.GetSelection() == tFix.Item(tFix.a11));
    EXPECT_TRUE(view.IsExpanded(tFix.Item(tFix.a1)));
    EXPECT_FALSE(tFix.b.IsInitialised()) << "the other branch is not loaded";
    // B was never loaded, so B1 has no known parent and the search cannot connect it to Root.
    EXPECT_FALSE(view.SelectNode(view.GetRootItem(), CNodePtr(&tFix.b1), false, false))
      << "B1 is no descendant the tree knows of";
  });
}

TEST(ExplorerViewGuiTest, CollapsingAServerLeavesItWithoutChildItemsAndOnlyAtTheTopLevel)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // Rights known, so neither server connects by itself; with none of
    // the rights that list administration nodes.
    VRM::CServerInfo info;
    info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
    CConnectionNode tServer(nullptr, info);
    CConnectionNode tDeepServer(nullptr, info);
    CTreeTestNode root(L"Root");
    CTreeTestNode repos(L"Repos", CNode::STYLE_TREE_LEAF);
    // Loaded once, so that its children are the ones added here.
    tServer.Refresh(0, true, false);
    tDeepServer.Refresh(0, true, false);
    tServer.AddChild(&repos);
    // One server sits inside the other, which gives a server whose item is not directly below the
    // root.
    tServer.AddChild(&tDeepServer);
    root.SetPlannedChildren({&tServer});
    TEST::COpenRecordingPerspective tPsp;
    CExplorerView* pView = new CExplorerView(MainFrame().GetHostPanel(), CPerspectivePtr(&tPsp), CNodePtr(&root));
    pView->SetSize(0, 0, 400, 600);
    pView->Populate();
    wxTreeItemId server = pView->FindItem(&tServer);
    pView->Expand(server);
    ASSERT_TRUE(pView->FindItem(&repos).IsOk());
    ASSERT_TRUE(pView->FindItem(&tDeepServer).IsOk());

    pView->CollapseServerNode(CConnectionNodePtr(&tDeepServer));
    EXPECT_TRUE(pView->IsExpanded(server)) << "not a top-level server: nothing happens";
    EXPECT_TRUE(pView->FindItem(&tDeepServer).IsOk());

    // The selection is put on a child that the collapse removes, so the view has to cope with
    // losing its selected item.
    pView->SelectItem(pView->FindItem(&repos));
    pView->CollapseServerNode(CConnectionNodePtr(&tServer));
    EXPECT_EQ(pView->GetChildrenCount(server, true), 0u);
    EXPECT_FALSE(pView->FindItem(&repos).IsOk());
    EXPECT_FALSE(pView->FindItem(&tDeepServer).IsOk());
    EXPECT_FALSE(pView->ResolveHistoryEntry(repos.GetNodeID()).IsOk());
    // Four nodes had items before: the root, the server, Repos and the inner server. The collapse
    // must also drop the two children from the node map, or lookups would return items that no
    // longer exist.
    EXPECT_EQ(pView->GetMappedCount(), 2) << "the root and the server";
    // The nodes and the perspective are locals of this lambda, so the view has to go before they
    // do.
    delete pView;
  });
}

TEST(ExplorerViewGuiTest, TheApplicationsExplorerShowsTheServerRoot)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // No node is passed here, so the view has to find its root by itself.
    CExplorerView* pView = new CExplorerView(MainFrame().GetHostPanel(), CPerspectivePtr());
    pView->SetSize(0, 0, 400, 600);
    // Both sides are brought to the same base pointer type, so the comparison is of object
    // identity.
    EXPECT_EQ(static_cast<CNode*>(pView->GetNode()),
              static_cast<CNode*>(CNodePtr(wxGetApp().GetServerNodeFactory().GetRootNode())));
    const long nStyle = pView->GetWindowStyleFlag();
    EXPECT_NE(nStyle & wxTR_HAS_BUTTONS, 0);
    EXPECT_NE(nStyle & wxTR_LINES_AT_ROOT, 0);
    EXPECT_EQ(nStyle & wxTR_HIDE_ROOT, 0) << "the root item is shown";
    delete pView;
  });
}

} // namespace
} // namespace KOLVEX
