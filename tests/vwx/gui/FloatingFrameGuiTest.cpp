// The floating frame on real windows: what a new one is, its title, how it
// closes in each application mode and with a window that refuses, the
// modal loop that waits for the background commands, and its commands
// taking the main window's routing.

#include "CommandRecordingPerspective.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "PerspectiveFixture.h"
#include "VWXCommandWorker.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"

#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::CShowNodes;
using TEST::MainFrameBase;
using TEST::MainWindow;
using TEST::RunInFullClient;
using namespace VWX;

// The window a frame shows, which may refuse to close or close the frame
// again from its close handler.
class CClosingWnd : public TEST::CRecordingWnd
{
public:
  // The handler is bound on the window itself and does not skip the event. Each close request
  // raises nAsked first, then tries the nested close, and only then decides on the veto.
  CClosingWnd(wxWindow* pParent, bool bVeto) : TEST::CRecordingWnd(pParent, CPerspectivePtr()), bVeto(bVeto)
  {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++nAsked;
      // The result of the nested close is kept for the test. As nAsked was raised before it, a
      // nested call that asked this window again would show as one more count.
      if (pCloseAgain != nullptr)
        bNestedClosed = pCloseAgain->Close(false);
      // Reads the member through this, since the plain name would be the constructor's parameter.
      // A test can thus clear bVeto later and the same window then agrees to close. A forced close
      // cannot be vetoed, so CanVeto is asked too.
      if (this->bVeto && event.CanVeto())
        event.Veto();
    });
  }
  bool bVeto;
  int nAsked = 0;
  wxWindow* pCloseAgain = nullptr;
  bool bNestedClosed = false;
};

// A background worker whose turns the test scripts: each idle call counts up and hands the new
// number to fnTurn, so the first turn is 1.
class CFakeWorker : public ICommandWorker
{
public:
  bool OnAppIdle() override
  {
    // fnTurn has to be set before the worker is added to the application, because calling an empty
    // std::function throws.
    fnTurn(++nTurns);
    return false;
  }
  std::function<void(int)> fnTurn;
  int nTurns = 0;
};

// The main window's list holds window ids and not pointers. The frame must still exist here, as
// its id is read from it.
bool Registered(CFloatingFrame* pFrame)
{
  return MainFrameBase().GetFloatingFrames().Find(pFrame->GetId());
}

// Puts a recording window into the frame as its content. The window is a child of the frame and is
// destroyed with it, so a test may use the returned pointer only while the frame lives.
CClosingWnd* Show(CFloatingFrame* pFrame, bool bVeto)
{
  CClosingWnd* pWnd = new CClosingWnd(pFrame, bVeto);
  pFrame->OpenRawWindow(pWnd, L"shown", pWnd, CNodePtr());
  return pWnd;
}

// Two passes are needed for a closed frame to go: the first asks for its deletion, the second
// takes the frame.
void ProcessIdle()
{
  App().ProcessIdle();
  App().ProcessIdle();
}

TEST(FloatingFrameGuiTest, ANewFrameIsHiddenRegisteredAndHasItsStatusBar)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFloatingFrame* pFrame = new CFloatingFrame(false);
    EXPECT_EQ(pFrame->GetToolBarBtnID(), 0u);
    EXPECT_FALSE(pFrame->IsShown());
    EXPECT_TRUE(Registered(pFrame));
    EXPECT_NE(dynamic_cast<CDiffStatusbar*>(pFrame->GetStatusBar()), nullptr);
    EXPECT_EQ(pFrame->GetParent(), App().GetVisibleFrame());
    EXPECT_FALSE(pFrame->HasFlag(wxSTAY_ON_TOP));
    // A forced close, which no window can refuse.
    pFrame->Close(true);

    // The mode is set before the frame is made, as the stay-on-top style is looked at on the new
    // frame. It belongs to the application and not to the frame, so it is set back before the next
    // part.
    App().SetAppMode(CApplication::APP_MODE_WS_MONITOR);
    CFloatingFrame* pMonitor = new CFloatingFrame(false);
    EXPECT_TRUE(pMonitor->HasFlag(wxSTAY_ON_TOP));
    pMonitor->Close(true);
    App().SetAppMode(CApplication::APP_MODE_GUI);

    CShowNodes nodes("A");
    nodes["A"]->strTitle = L"The title of A";
    CFloatingFrame* pShowing = new CFloatingFrame(false);
    pShowing->OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_DEFAULT, 0);
    EXPECT_EQ(pShowing->GetTitle(), "The title of A");
    EXPECT_TRUE(pShowing->IsShown());
    pShowing->Close(true);
    ProcessIdle();
  });
}

// Follows one frame through its stages: closed but still standing, asked to be deleted, held
// through a yield, gone. The hosted mode is the contrast, where the close itself destroys the
// frame.
TEST(FloatingFrameGuiTest, ClosedInTheFullClientItGoesAfterTheIdlePassNeverInsideAYieldHostedAtOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFloatingFrame* pFrame = new CFloatingFrame(false);
    Show(pFrame, false);
    MainFrameBase().ActivateFloatingFrame(pFrame);
    ASSERT_EQ(MainFrameBase().GetActiveFloatingFrame(), pFrame);
    // The weak reference becomes null when the window is destroyed, so the test can ask whether
    // the frame lives without touching a dangling pointer.
    wxWeakRef<wxWindow> frame(pFrame);
    // Close reports success while the window still exists. It is marked closed, is off the main
    // window's list and is no longer the active one, but its deletion has not begun.
    EXPECT_TRUE(pFrame->Close(false));
    EXPECT_TRUE(frame);
    EXPECT_TRUE(pFrame->IsClosed());
    EXPECT_FALSE(pFrame->IsBeingDeleted());
    EXPECT_EQ(MainFrameBase().GetActiveFloatingFrame(), nullptr);
    EXPECT_FALSE(Registered(pFrame));
    // The idle pass asks; a wait that yields (as a server call's does,
    // running idle passes and queued calls of its own) leaves it standing.
    App().ProcessIdle();
    wxTheApp->Yield(false);
    EXPECT_TRUE(frame) << "not deleted inside a yield";
    // Back at the loop's top, the asked deletion runs and the next pass
    // takes the frame.
    App().ProcessPendingEvents();
    ProcessIdle();
    EXPECT_FALSE(frame);

    App().SetAppMode(CApplication::APP_MODE_HOSTED);
    CFloatingFrame* pHosted = new CFloatingFrame(false);
    Show(pHosted, false);
    pHosted->Close(false);
    // Destroying a top-level window puts it on the toolkit's pending list and hides it; the object
    // goes at a later idle pass. Being on the list is therefore the sign of an immediate destroy.
    EXPECT_TRUE(wxPendingDelete.Member(pHosted)) << "destroyed at once";
    EXPECT_FALSE(pHosted->IsShown());
    App().SetAppMode(CApplication::APP_MODE_GUI);
    ProcessIdle();
  });
}

TEST(FloatingFrameGuiTest, AListViewLetsTheFrameCloseARefusingWindowKeepsItOpen)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFloatingFrame* pList = new CFloatingFrame(false);
    IWndDetail* pView = pList->GetListView(nullptr);
    pList->OpenWndDetail(VRO::COptionsConfig::FLOAT_NONE, pView, L"list", L"list", IMG_APPLICATION);
    ASSERT_EQ(pList->GetDisplayIWnd(), pView);
    EXPECT_TRUE(pList->Close(false)) << "a list view has no close handler";
    EXPECT_TRUE(pList->IsClosed());

    CFloatingFrame* pFrame = new CFloatingFrame(false);
    CClosingWnd* pWnd = Show(pFrame, true);
    EXPECT_FALSE(pFrame->Close(false));
    EXPECT_FALSE(pFrame->IsClosed());
    EXPECT_FALSE(pFrame->IsClosing()) << "the guard is clear again";
    EXPECT_TRUE(Registered(pFrame));
    EXPECT_FALSE(pFrame->Close(false));
    EXPECT_EQ(pWnd->nAsked, 2) << "a later close asks again";
    // HandleClose is called with an event made by hand, to see that the window's refusal is passed
    // on to the caller's event. The veto has to be allowed first, or the window would not refuse.
    wxCloseEvent tHandle(wxEVT_CLOSE_WINDOW);
    tHandle.SetCanVeto(true);
    pFrame->HandleClose(tHandle);
    EXPECT_TRUE(tHandle.GetVeto());

    // Closed again from the window's own close handler: nothing more.
    pWnd->bVeto = false;
    pWnd->pCloseAgain = pFrame;
    EXPECT_TRUE(pFrame->Close(false));
    // Two closes and the HandleClose call made three requests, and this close is the fourth. The
    // nested close from inside the handler adds none; had it asked the window again, the count
    // would be 5.
    EXPECT_EQ(pWnd->nAsked, 4);
    EXPECT_TRUE(pWnd->bNestedClosed);
    EXPECT_TRUE(pFrame->IsClosed());

    CFloatingFrame* pByWindow = new CFloatingFrame(false);
    CClosingWnd* pShown = Show(pByWindow, true);
    // Closing by window does not ask: the window is set to refuse, yet the frame is on the pending
    // list at once and the window was told once that it is being left.
    EXPECT_TRUE(pByWindow->CloseWindow(pShown));
    EXPECT_TRUE(wxPendingDelete.Member(pByWindow));
    EXPECT_EQ(pShown->aNavigatedAway, std::vector<bool>{true});
    ProcessIdle();
  });
}

TEST(FloatingFrameGuiTest, TheModalLoopWaitsForTheBackgroundCommands)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFloatingFrame* pFrame = new CFloatingFrame(true);
    EXPECT_FALSE(MainWindow().IsEnabled()) << "a modal frame disables the others";
    Show(pFrame, false);
    wxWeakRef<wxWindow> frame(pFrame);
    CFakeWorker tWorker;
    int nTurnsWhileClosed = 0;
    // Turn 1 closes the frame from inside its own modal loop. Turns 2 to 5 each find it closed,
    // alive and still in the loop, which gives the 4 expected below, and turn 6 removes the worker
    // so that the loop can end. The weak reference is tested before the raw pointer is used.
    tWorker.fnTurn = [&](int nTurn) {
      if (nTurn == 1)
        pFrame->Close(false);
      else if (nTurn < 6)
        nTurnsWhileClosed += frame && pFrame->IsClosed() && pFrame->IsInModalLoop() ? 1 : 0;
      else
        App().RemoveCommandWorker(&tWorker);
    };
    // Added before the loop starts, because FakeModalLoop returns only when the loop is over and
    // the worker's turns are what drive the test meanwhile.
    App().AddCommandWorker(&tWorker);
    pFrame->FakeModalLoop();
    EXPECT_EQ(nTurnsWhileClosed, 4) << "the loop ran on with idle passes";
    EXPECT_EQ(tWorker.nTurns, 6);
    EXPECT_FALSE(frame) << "deleted as the loop ended";
    EXPECT_TRUE(MainWindow().IsEnabled());

    CFloatingFrame* pWindowClosed = new CFloatingFrame(true);
    CClosingWnd* pShown = Show(pWindowClosed, false);
    wxWeakRef<wxWindow> windowClosed(pWindowClosed);
    CFakeWorker tSecond;
    bool bOnlyMarked = false;
    tSecond.fnTurn = [&](int nTurn) {
      if (nTurn == 1)
      {
        pWindowClosed->CloseWindow(pShown);
        // During the modal loop CloseWindow may only mark the frame. Putting it on the pending
        // list here would let an idle pass delete it while its own loop is still running.
        bOnlyMarked = pWindowClosed->IsClosed() && !wxPendingDelete.Member(pWindowClosed);
      }
      else
        App().RemoveCommandWorker(&tSecond);
    };
    App().AddCommandWorker(&tSecond);
    pWindowClosed->FakeModalLoop();
    EXPECT_TRUE(bOnlyMarked);
    EXPECT_FALSE(windowClosed);
    EXPECT_TRUE(MainWindow().IsEnabled());
  });
}

TEST(FloatingFrameGuiTest, CommandsTakeTheMainWindowsRoutingAndActivationIsTold)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The perspective lives on the stack, so it is unregistered from the main window at the end of
    // the lambda, before it goes out of scope.
    TEST::CCommandRecordingPerspective tPerspective;
    MainFrameBase().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    CFloatingFrame* pFrame = new CFloatingFrame(false);
    Show(pFrame, false);
    // The command is sent to the floating frame and has to arrive at the main window's perspective
    // exactly once; a second delivery would make the recorded list longer.
    wxCommandEvent tCommand(wxEVT_MENU, 20200);
    tCommand.SetEventObject(pFrame);
    pFrame->GetEventHandler()->ProcessEvent(tCommand);
    EXPECT_EQ(tPerspective.aCommands, std::vector<int>{20200});

    // The activation events are made by hand, so the result does not depend on which window really
    // has the focus.
    wxActivateEvent tActive(wxEVT_ACTIVATE, true, pFrame->GetId());
    pFrame->GetEventHandler()->ProcessEvent(tActive);
    EXPECT_EQ(MainFrameBase().GetActiveFloatingFrame(), pFrame);
    wxActivateEvent tInactive(wxEVT_ACTIVATE, false, pFrame->GetId());
    pFrame->GetEventHandler()->ProcessEvent(tInactive);
    EXPECT_EQ(MainFrameBase().GetActiveFloatingFrame(), nullptr);
    pFrame->Close(true);
    ProcessIdle();
    MainFrameBase().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

} // namespace
} // namespace KOLVEX
