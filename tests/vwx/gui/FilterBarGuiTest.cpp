// The filter bar in a real window over nodes of the fixture: what it shows
// detached and attached, the menus the filters offer, text handed to the
// filter at the timer's ticks (which the test drives), at once on Enter,
// emptied by the cancel button, held back while the window is disabled,
// the switch to another node, a filter that outlives its node, and the
// archived-changesets filter that asks its node for a queued refresh.

#include "GuiHarness.h"
#include "TestNode.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXFilterCommonObject.h"
#include "VWXFilterCtrl.h"
#include "VWXFrame.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;
using TEST::MainFrame;
using TEST::NodeNames;
using TEST::RunInFullClient;

// Most tests here put a CFilterCtrl into a child frame through TBarWindow, attach it to a node
// with SetCurrentNode() and send it the events a user or its timer would cause. Tick() delivers a
// timer event at once, so nothing waits for the real timer. What arrived is read from the filter
// object, which the bar shares with its node, and from the list node's log, which Handed() counts.
// Two tests leave the bar out and ask filter objects directly.
std::vector<std::string> Labels(wxMenu* pMenu)
{
  std::vector<std::string> aLabels;
  // A missing menu reads as an empty list, so a comparison with expected labels fails instead of
  // crashing the test.
  if (pMenu == nullptr)
    return aLabels;
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
    aLabels.push_back(pItem->GetItemLabelText().utf8_string());
  return aLabels;
}

// A frame holding one bar, and a list of three columns with one child.
struct TBarWindow
{
  TBarWindow()
  {
    pFrame = new wxFrame(&MainFrame(), wxID_ANY, L"Filter bar");
    pBar = new CFilterCtrl(pFrame, CPerspectivePtr());
    pFrame->Show();
    list.SetColumns({L"Name", L"Size", L"Kind"});
    list.Populate({&child});
    other.Populate({&child});
    // Drops whatever the set-up calls logged, so that Handed() starts from zero.
    list.Log().Clear();
  }
  // Destroy() on a top-level window only schedules its deletion, so the bar can still exist when
  // the nodes, which are members, are destroyed.
  ~TBarWindow() { pFrame->Destroy(); }
  void Tick()
  {
    wxTimerEvent tTick(pBar->GetApplyTimer());
    pBar->ProcessWindowEvent(tTick);
  }
  // The texts handed to the list's filter: each marks the list dirty.
  int Handed() { return list.Log().Count("SetDirty list 0"); }

  CTestNode list{L"list"}, other{L"other"}, child{L"child"};
  wxFrame* pFrame;
  CFilterCtrl* pBar;
};

TEST(FilterBarGuiTest, DetachedAndAttached)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TBarWindow tWindow;
    CFilterCtrl& bar = *tWindow.pBar;
    EXPECT_EQ(bar.GetName(), "Filterbar");
    EXPECT_EQ(bar.GetMinSize().GetWidth(), 180);
    EXPECT_EQ(bar.GetDescriptiveText(), "Disabled");
    EXPECT_EQ(bar.GetFilterMenu(), nullptr);
    EXPECT_EQ(bar.GetMenu(), nullptr);
    EXPECT_TRUE(bar.HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(bar.GetApplyTimer().IsRunning());

    bar.SetCurrentNode(CNodePtr(&tWindow.list));
    ASSERT_NE(bar.GetFilter(), nullptr);
    EXPECT_EQ(bar.GetDescriptiveText(), "Filter 'All'");
    EXPECT_EQ(Labels(bar.GetMenu()), (std::vector<std::string>{"Name", "Size", "Kind", "All"}));
    // A menu id is also the filter's selection: columns count from 1, here Name 1, Size 2 and Kind
    // 3, and 20 stands for all columns.
    EXPECT_TRUE(bar.GetMenu()->IsChecked(20));
    EXPECT_EQ(bar.GetFilter()->GetFilterbarCount(), 1);
    EXPECT_EQ(bar.GetFilter()->GetFilterWndID(), tWindow.pFrame->GetId());
    EXPECT_TRUE(bar.GetApplyTimer().IsRunning());
    EXPECT_EQ(bar.GetApplyTimer().GetInterval(), 1000);
    EXPECT_FALSE(bar.GetApplyTimer().IsOneShot());

    bar.SetCurrentNode(CNodePtr());
    EXPECT_EQ(bar.GetDescriptiveText(), "Disabled");
    EXPECT_EQ(bar.GetMenu(), nullptr);
    EXPECT_FALSE(bar.GetApplyTimer().IsRunning());
  });
}

TEST(FilterBarGuiTest, MenusOfTheFilters)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CTestNode list(L"list");
    list.SetColumns({L"Name"});
    CFilterCommonObject common{CPerspectivePtr(), CNodePtr(&list)};
    common.Initialise();
    EXPECT_EQ(common.GetMenu(), nullptr) << "one column: no menu";
    CFilterChangesetObject changesets{CPerspectivePtr(), CNodePtr(&list)};
    changesets.Initialise();
    // A filter's GetMenu() hands the menu to the caller to delete, while the bar's GetMenu()
    // result is left with the bar. One column is enough for a menu here, because this filter adds
    // the description entry.
    std::unique_ptr<wxMenu> pMenu(changesets.GetMenu());
    EXPECT_EQ(Labels(pMenu.get()), (std::vector<std::string>{"Name", "All", "Full Description"}));
    EXPECT_EQ(pMenu->GetHelpString(1), "Filter on the 'Name' Column");
    EXPECT_EQ(pMenu->GetHelpString(20), "Search All Columns");
    EXPECT_EQ(pMenu->GetHelpString(21), "Search the whole changeset description");
    EXPECT_TRUE(pMenu->IsChecked(20));

    std::vector<VCM::CString> aMany;
    for (int i = 0; i < 25; ++i)
      aMany.push_back(VCM::CString(wxString::Format(L"C%d", i)));
    // The common filter was initialised over one column and had no menu; that it offers one now
    // shows that it reads the columns when the menu is built.
    list.SetColumns(aMany);
    std::unique_ptr<wxMenu> pWide(common.GetMenu());
    ASSERT_NE(pWide, nullptr);
    // Of C0 to C24 the first nineteen get the ids 1 to 19, so id 19 is C18; the entry for all
    // columns makes twenty.
    EXPECT_EQ(pWide->GetMenuItemCount(), 20u) << "column entries stop at 19";
    EXPECT_EQ(pWide->GetLabelText(19), "C18");
    EXPECT_EQ(pWide->GetLabelText(20), "All");
  });
}

TEST(FilterBarGuiTest, TypedTextReachesTheFilterAtTheNextTick)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TBarWindow tWindow;
    CFilterCtrl& bar = *tWindow.pBar;
    bar.SetCurrentNode(CNodePtr(&tWindow.list));
    for (const wchar_t* pszKey : {L"a", L"b", L"c"})
      bar.AppendText(pszKey);
    EXPECT_EQ(tWindow.Handed(), 0);
    tWindow.Tick();
    EXPECT_EQ(tWindow.Handed(), 1) << "one string for three characters";
    EXPECT_EQ(bar.GetFilter()->GetFilterString(), "abc");
    // With the text still "abc" a further tick has nothing new to hand over, so the count stays at
    // 1.
    tWindow.Tick();
    EXPECT_EQ(tWindow.Handed(), 1);

    bar.AppendText(L"d");
    wxCommandEvent tEnter(wxEVT_TEXT_ENTER, bar.GetId());
    tEnter.SetString(bar.GetValue());
    bar.ProcessWindowEvent(tEnter);
    EXPECT_EQ(tWindow.Handed(), 2) << "Enter hands the text at once";
    tWindow.Tick();
    EXPECT_EQ(tWindow.Handed(), 2) << "and the next tick nothing";

    wxCommandEvent tCancel(wxEVT_SEARCHCTRL_CANCEL_BTN, bar.GetId());
    bar.ProcessWindowEvent(tCancel);
    EXPECT_EQ(bar.GetValue(), "");
    // The emptied box counts as a change like any other: "d" made the count 2, the empty text
    // makes it 3.
    tWindow.Tick();
    EXPECT_EQ(tWindow.Handed(), 3);
    EXPECT_EQ(bar.GetFilter()->GetFilterString(), "");
  });
}

TEST(FilterBarGuiTest, AColumnChosenHandsTheSameTextAgain)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TBarWindow tWindow;
    CFilterCtrl& bar = *tWindow.pBar;
    bar.SetCurrentNode(CNodePtr(&tWindow.list));
    bar.AppendText(L"x");
    tWindow.Tick();
    // Id 2 is the second column. The same "x" has to be handed over again, because what the filter
    // matches depends on the column as well as on the text.
    wxCommandEvent tChoice(wxEVT_MENU, 2);
    bar.ProcessWindowEvent(tChoice);
    EXPECT_EQ(bar.GetDescriptiveText(), "Filter 'Size'");
    EXPECT_EQ(bar.GetFilter()->GetSelection(), 2);
    EXPECT_TRUE(bar.GetMenu()->IsChecked(2));
    tWindow.Tick();
    EXPECT_EQ(tWindow.Handed(), 2) << "the unchanged text again";
  });
}

TEST(FilterBarGuiTest, SwitchingNodesAndADisabledWindow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TBarWindow tWindow;
    CFilterCtrl& bar = *tWindow.pBar;
    bar.SetCurrentNode(CNodePtr(&tWindow.list));
    // This plain pointer stays good after the switch, because the list's filter lives on without
    // the bar; attaching the list again below brings back its text and column.
    CFilterObject* pOld = bar.GetFilter();
    bar.AppendText(L"x");
    wxCommandEvent tChoice(wxEVT_MENU, 3);
    bar.ProcessWindowEvent(tChoice);
    tWindow.Tick();
    bar.SetCurrentNode(CNodePtr(&tWindow.other));
    EXPECT_EQ(pOld->GetFilterbarCount(), 0);
    EXPECT_EQ(pOld->GetFilterString(), "x");
    EXPECT_EQ(pOld->GetSelection(), 3);
    EXPECT_EQ(bar.GetValue(), "") << "the other node's filter is empty";
    EXPECT_EQ(bar.GetFilter()->GetFilterbarCount(), 1);

    // The frame is disabled, not the bar itself. The "y" stays in the box and goes over at the
    // first tick after enabling, so no typing is lost.
    tWindow.pFrame->Disable();
    bar.AppendText(L"y");
    tWindow.Tick();
    EXPECT_EQ(bar.GetFilter()->GetFilterString(), "") << "nothing while the window is disabled";
    tWindow.pFrame->Enable();
    tWindow.Tick();
    EXPECT_EQ(bar.GetFilter()->GetFilterString(), "y");

    bar.SetCurrentNode(CNodePtr(&tWindow.list));
    EXPECT_EQ(bar.GetValue(), "x");
    EXPECT_EQ(bar.GetDescriptiveText(), "Filter 'Kind'");
    CFilterObject* pAttached = bar.GetFilter();
    // Child windows are deleted at once, so pBar dangles from here on; only the filter, kept by
    // the list, may still be read.
    tWindow.pFrame->DestroyChildren();
    EXPECT_EQ(pAttached->GetFilterbarCount(), 0) << "destroying the bar detaches it";
  });
}

// In the sanitizer build: the bar reaches the filter after its node went,
// and its last detach frees it.
TEST(FilterBarGuiTest, ABarOutlivesTheNodeOfItsFilter)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TBarWindow tWindow;
    CFilterCtrl& bar = *tWindow.pBar;
    std::unique_ptr<CTestNode> pGoing(new CTestNode(L"going"));
    pGoing->SetColumns({L"Name", L"Size"});
    pGoing->Populate({&tWindow.child});
    bar.SetCurrentNode(CNodePtr(pGoing.get()));
    pGoing.reset();
    bar.AppendText(L"late");
    tWindow.Tick();
    EXPECT_EQ(bar.GetFilter()->GetFilterString(), "late");
    // The filter's node pointer turns empty when the node is deleted, so code that uses a filter
    // has to test it first.
    EXPECT_FALSE(bar.GetFilter()->GetNode());
    bar.SetCurrentNode(CNodePtr());
    EXPECT_EQ(bar.GetFilter(), nullptr);
  });
}

TEST(FilterBarGuiTest, TheArchivedChangesetsFilterQueuesItsNodesRefresh)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    ASSERT_TRUE(MainFrame().SupportIdleNodeRefresh());
    CArchivedChangesetsAllNode node(nullptr, L"all");
    node.SetFilterWhenEmpty(true);
    CFilterObject* pFilter = node.GetFilterObject(CPerspectivePtr());
    ASSERT_NE(pFilter, nullptr);
    pFilter->SetFilterString(L"bug");
    EXPECT_EQ(node.GetFilterString(), "bug");
    // The text has gone on to the node, which holds it as its own filter string, while the filter
    // object reports no filter.
    EXPECT_FALSE(pFilter->HasFilter());
    EXPECT_EQ(NodeNames(MainFrame().GetSingleRefreshNodes()), std::vector<std::string>{"all"});
    // An idle event sent by hand empties the queue, so the local node is off it before going out
    // of scope.
    wxIdleEvent tIdle;
    MainFrame().ProcessWindowEvent(tIdle);
    EXPECT_EQ(MainFrame().GetSingleRefreshNodes().GetCount(), 0);
  });
}

} // namespace
} // namespace KOLVEX
