// The filter perspective on real windows: the splitter strip above the
// window its node windows open in, made once and reused, the left panel
// empty while the client is hosted, and which events its table takes.

#include "GuiHarness.h"
#include "SplitPspFixture.h"
#include "VWXFilterCtrl.h"
#include "VWXFilterPerspective.h"
#include "VWXFrame.h"
#include "VWXPspReposTB.h"
#include "VWXSplitPspSplitter.h"
#include "VWXSplitPspTB.h"

#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using TEST::CHostFrame;
using TEST::CountWindows;
using TEST::SameBitmap;
using TEST::MainFrame;
using TEST::RunInFullClient;
using namespace VWX;

// CTestFilterPsp gives a CFilterPerspective the repository node it asks for and records the
// commands and closes that reach it. Each test puts one into a CHostFrame, lets Populate() or
// RefreshWnd() build the windows, and then inspects the sizer, splitter and toolbars or sends
// events. A repeated RefreshWnd() must find the windows already there and reuse them.
class CTestFilterPsp : public CFilterPerspective
{
public:
  CTestFilterPsp(wxWindow* pParent, CReposNodePtr repository)
    : CFilterPerspective(pParent, PSP_WORKSPACES, VCM::CString(L"Filter test"), IMG_APPLICATION, 0),
      m_tRepository(repository)
  {
  }
  CReposNodePtr GetReposNode() const override { return m_tRepository; }
  // Returning true reports the command as handled, whatever its id; the list keeps the order of
  // arrival.
  bool HandleCmd(int nCommand) override
  {
    aCommands.push_back(nCommand);
    return true;
  }
  void HandleClose(wxCloseEvent&) override { ++nClosed; }

  std::vector<int> aCommands;
  int nClosed = 0;

private:
  CReposNodePtr m_tRepository;
};


TEST(FilterPerspectiveGuiTest, TheSplitterStripSitsAboveTheContainingWindowMadeOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CDetachedRepos tRepos;
    TEST::CTestNode tNode(L"n");
    CHostFrame tHost;
    CTestFilterPsp* pPsp = new CTestFilterPsp(tHost.Get(), tRepos.Node());
    tHost.Fill(pPsp);
    pPsp->Populate();
    EXPECT_EQ(pPsp->GetWxWnd(), pPsp);
    wxSizer* pTop = pPsp->GetSizer();
    ASSERT_NE(pTop, nullptr);
    ASSERT_EQ(pTop->GetItemCount(), 2u);
    // The cast is needed because a literal 0 would fit the window and sizer overloads of GetItem()
    // as well.
    EXPECT_EQ(pTop->GetItem(static_cast<size_t>(0))->GetWindow(), pPsp->GetSplitter());
    // Proportion 0 keeps the strip at its own height, and the container with 1 takes the rest.
    EXPECT_EQ(pTop->GetItem(static_cast<size_t>(0))->GetProportion(), 0);
    EXPECT_EQ(pTop->GetItem(1)->GetWindow(), pPsp->GetContainerPanel());
    EXPECT_EQ(pTop->GetItem(1)->GetProportion(), 1);
    EXPECT_EQ(pPsp->GetContainingWnd(), pPsp->GetContainerPanel());
    CSplitPspSplitter* pSplitter = pPsp->GetSplitter();
    ASSERT_TRUE(pSplitter->IsSplit());
    EXPECT_EQ(pPsp->GetReposTB()->GetParent(), pSplitter->GetWindow1());
    EXPECT_EQ(pPsp->GetFilterTB()->GetParent(), pSplitter->GetWindow2());
    EXPECT_EQ(pPsp->GetFilterTB()->GetToolsCount(), 3u) << "a new filter toolbar gets the tools";

    pPsp->SetDisplayNode(CNodePtr(&tNode));
    CFilterCtrl* pBar = pPsp->GetFilterTB()->GetFilterBar();
    ASSERT_NE(pBar, nullptr);
    // Counted only after a node is displayed, as that takes the filter toolbar from 3 tools to 5.
    // The pointers are compared too, since a window replaced by a new one would leave the count
    // unchanged.
    const int nWindows = CountWindows(pPsp);
    wxWindow* pLeft = pSplitter->GetWindow1();
    pPsp->RefreshWnd();
    EXPECT_EQ(CountWindows(pPsp), nWindows) << "no window added";
    EXPECT_EQ(pSplitter->GetWindow1(), pLeft);
    EXPECT_EQ(pPsp->GetFilterTB()->GetFilterBar(), pBar) << "the filter toolbar keeps its tools";
    EXPECT_EQ(pPsp->GetFilterTB()->GetToolsCount(), 5u);
    pPsp->SetDisplayNode(CNodePtr());
  });
}

TEST(FilterPerspectiveGuiTest, HostedItsLeftPanelStaysEmpty)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CDetachedRepos tRepos;
    MainFrame().StartIdleTimer();
    CHostFrame tHost;
    CTestFilterPsp* pPsp = new CTestFilterPsp(tHost.Get(), tRepos.Node());
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    // The second refresh is the point: a panel made anew would show up below as a third child of
    // the splitter.
    pPsp->RefreshWnd();
    EXPECT_EQ(pPsp->GetReposTB(), nullptr);
    CSplitPspSplitter* pSplitter = pPsp->GetSplitter();
    EXPECT_EQ(pSplitter->GetChildren().size(), 2u) << "one left panel, one right";
    EXPECT_TRUE(pSplitter->GetWindow1()->GetChildren().empty());
    // The timer belongs to the main frame and outlasts this test's windows, so it is stopped by
    // hand. The checks above are EXPECTs, which lets a failing run get here too.
    MainFrame().GetIdleTimer()->Stop();
  });
}

TEST(FilterPerspectiveGuiTest, ItsTableTakesTheCommandRangeAnyButtonAndClose)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CHostFrame tHost;
    CTestFilterPsp* pPsp = new CTestFilterPsp(tHost.Get(), CReposNodePtr());
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    // 20400 and 19999 lie outside the range and must leave no trace; 20000 is its first id. The
    // ids inside are out of numerical order, so the record also shows the order of arrival.
    for (int nId : {20400, 19999, 20200, 20393, 20000})
    {
      wxCommandEvent tMenu(wxEVT_MENU, nId);
      pPsp->GetEventHandler()->ProcessEvent(tMenu);
    }
    // Id 5 is far outside the menu range, yet a button with it ends up in the same HandleCmd().
    wxCommandEvent tButton(wxEVT_BUTTON, 5);
    pPsp->GetEventHandler()->ProcessEvent(tButton);
    EXPECT_EQ(pPsp->aCommands, (std::vector<int>{20200, 20393, 20000, 5}));
    wxCloseEvent tClose(wxEVT_CLOSE_WINDOW, pPsp->GetId());
    pPsp->GetEventHandler()->ProcessEvent(tClose);
    EXPECT_EQ(pPsp->nClosed, 1);
  });
}

} // namespace
} // namespace KOLVEX
