// Detail windows of the main frame: registration with the frame when
// there is no perspective, none for a perspective's own type, no
// unregistering while the frame shuts down, and no deferred refresh
// reaching a window that is gone.

#include "GuiHarness.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXWndDetail.h"

#include <wx/event.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;

class CFrameWindow : public IWndDetail
{
public:
  explicit CFrameWindow(int& nRefreshes, TWndType nType = WND_TYPE_LIST_VIEW)
    : IWndDetail(CPerspectivePtr(), nType, false), m_nRefreshes(nRefreshes)
  {
  }
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  void DoRefresh() override { ++m_nRefreshes; }

private:
  int& m_nRefreshes;
};

TEST(WndDetailGuiTest, AWindowWithoutPerspectiveRegistersWithTheFrame)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    int nRefreshes = 0;
    const int nBefore = MainFrame().GetNodeWindows().GetCount();
    {
      CFrameWindow tWindow(nRefreshes);
      CFrameWindow tPerspectiveLike(nRefreshes, IWndDetail::WND_TYPE_PERSPECTIVE);
      EXPECT_TRUE(MainFrame().GetNodeWindows().Find(&tWindow));
      EXPECT_FALSE(MainFrame().GetNodeWindows().Find(&tPerspectiveLike)) << "type 19 registers nowhere";
      EXPECT_EQ(MainFrame().GetNodeWindows().GetCount(), nBefore + 1);
    }
    EXPECT_EQ(MainFrame().GetNodeWindows().GetCount(), nBefore) << "unregistered on destruction";
  });
}

// While the frame shuts down too: the session's end may yet be refused, and
// a registry that kept the window would hand out a window that is gone.
TEST(WndDetailGuiTest, AWindowUnregistersWhileTheFrameShutsDown)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    int nRefreshes = 0;
    const int nBefore = MainFrame().GetNodeWindows().GetCount();
    IWndDetail* pAddress = nullptr;
    {
      CFrameWindow tWindow(nRefreshes);
      pAddress = &tWindow;
      wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
      MainFrame().OnQueryEndSession(tEnd);
      ASSERT_TRUE(MainFrame().IsSessionEnding());
    }
    EXPECT_FALSE(MainFrame().GetNodeWindows().Find(pAddress)) << "the window that is gone is not kept";
    EXPECT_EQ(MainFrame().GetNodeWindows().GetCount(), nBefore);
  });
}

TEST(WndDetailGuiTest, AWindowDestroyedWhileQueuedNeverGetsItsRefresh)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    int nGone = 0, nStays = 0;
    CFrameWindow* pGone = new CFrameWindow(nGone);
    CFrameWindow tStays(nStays);
    wxGetApp().AddDeferredRefresh(pGone);
    wxGetApp().AddDeferredRefresh(&tStays);
    delete pGone;
    EXPECT_EQ(wxGetApp().GetDeferredRefreshes().GetCount(), 1);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nGone, 0);
    EXPECT_EQ(nStays, 1);
  });
}

TEST(WndDetailGuiTest, AWindowLetsASubmitGoOnUnlessItSaysOtherwise)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    int nRefreshes = 0;
    CFrameWindow tWindow(nRefreshes);
    IWndDetail& tDetail = tWindow;
    EXPECT_TRUE(tDetail.OnPreSubmit());
  });
}

} // namespace
} // namespace KOLVEX
