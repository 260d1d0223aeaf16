// Command routing of the main frame: which ids are routed, who gets a
// command first, what answers with no perspective, the owner of an open
// context menu, the input lock while the application yields, and the
// clean-up when showing a context menu throws.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;


// Records the commands and queries it is asked and answers none of them.
class CRecordingPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  // Returning true reports the command as handled. In HostPanelAndItsChildrenComeFirst the panel's
  // handler skips the event, so this result is what makes SendCommand come back true there.
  bool HandleCmd(int nCommand) override
  {
    aCommands.push_back(nCommand);
    return true;
  }
  void HandleUpdateUI(wxUpdateUIEvent& event) override
  {
    aQueries.push_back(event.GetId());
    // Enabling counts as an answer, so a query that gets this far leaves SendQuery with both its
    // return value and its answered flag true.
    event.Enable(true);
  }
  std::vector<int> aCommands;
  std::vector<int> aQueries;
};

// A window that records the routed commands it sees; it handles them when
// told to, else lets them climb on.
class CRecordingWindow : public wxPanel
{
public:
  explicit CRecordingWindow(wxWindow* pParent, bool bHandle = true) : wxPanel(pParent), m_bHandle(bHandle)
  {
    // Both ends of the range are included, so 20000 and 20393 are recorded while 19999 and 20394
    // are not.
    Bind(wxEVT_MENU, &CRecordingWindow::OnCommand, this, 20000, 20393);
  }
  std::vector<int> aHandled;

private:
  void OnCommand(wxCommandEvent& event)
  {
    aHandled.push_back(event.GetId());
    // Skip(false) ends the routing here; Skip(true) lets the search for a handler go on. The id is
    // recorded in either case, so aHandled shows that the window was asked, not that it took the
    // command.
    event.Skip(!m_bHandle);
  }
  bool m_bHandle;
};

// Sends the command to the frame synchronously, as a menu choice would arrive. The result is false
// when no handler took it, or when those that saw it skipped it.
bool SendCommand(int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&MainFrame());
  return MainFrame().ProcessEvent(tEvent);
}

// Returns whether the query came back enabled; bAnswered tells whether
// anyone answered it.
bool SendQuery(int nId, bool* pAnswered = nullptr)
{
  wxUpdateUIEvent tEvent(nId);
  tEvent.SetEventObject(&MainFrame());
  MainFrame().ProcessEvent(tEvent);
  // GetEnabled alone cannot tell "answered: disabled" from "not answered", as both read false.
  // GetSetEnabled turns true once a handler has called Enable with either value.
  if (pAnswered != nullptr)
    *pAnswered = tEvent.GetSetEnabled();
  return tEvent.GetEnabled();
}

TEST(RoutingGuiTest, OnlyTheRoutedRangeReachesThePerspective)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The perspective lives on the stack, so each test that selects one unregisters it before the
    // scope ends.
    CRecordingPerspective tPerspective;
    MainFrame().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    // Two ids on the edges of the routed range and the two just outside it. The middle two must
    // show up in both records, in the order they were sent.
    for (int nId : {19999, 20000, 20393, 20394})
    {
      SendCommand(nId);
      SendQuery(nId);
    }
    EXPECT_EQ((std::vector<int>{20000, 20393}), tPerspective.aCommands);
    EXPECT_EQ((std::vector<int>{20000, 20393}), tPerspective.aQueries);
    MainFrame().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

// The frame's own handler takes the command before the perspective.
TEST(RoutingGuiTest, FrameHandlersGoBeforeThePerspective)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecordingPerspective tPerspective;
    MainFrame().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    // The command toggles the flag, so the test compares with the value read beforehand instead of
    // expecting a fixed one.
    const bool bLogWanted = MainFrame().IsLogWanted();
    EXPECT_TRUE(MainFrame().ProcessCommand(20264));
    EXPECT_NE(bLogWanted, MainFrame().IsLogWanted()) << "Show Log ran";
    // Select Repository is the frame's: without a server it asks for one,
    // then for a repository, and the perspective is never asked.
    TEST::CModalDriver tDriver;
    tDriver.Answer(wxID_CANCEL);
    tDriver.Answer(wxID_CANCEL);
    EXPECT_TRUE(MainFrame().ProcessCommand(20122));
    // Two entries mean that cancelling the first prompt did not keep the second from coming up.
    EXPECT_EQ(tDriver.GetEntered().size(), 2u);
    EXPECT_TRUE(tPerspective.aCommands.empty());
    EXPECT_TRUE(SendQuery(20122)) << "answered by the frame's own update handler";
    EXPECT_TRUE(tPerspective.aQueries.empty());
    MainFrame().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

TEST(RoutingGuiTest, WithoutAPerspectiveUnansweredCommandsFail)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The precondition of the test: with an active perspective, 20150 could be answered there.
    ASSERT_FALSE(MainFrame().GetActivePerspective());
    bool bAnswered = false;
    EXPECT_FALSE(SendQuery(20150, &bAnswered));
    EXPECT_TRUE(bAnswered) << "the query is answered, disabled";
    EXPECT_FALSE(SendCommand(20150));
    EXPECT_TRUE(SendQuery(20265)) << "the frame's own queries still answer";
  });
}

TEST(RoutingGuiTest, HostPanelAndItsChildrenComeFirst)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecordingPerspective tPerspective;
    MainFrame().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    // Built with false, this window would pass a command on but still record it, so an empty
    // aHandled proves that it was never asked.
    CRecordingWindow tPassOn(MainFrame().GetHostPanel(), false);
    std::vector<int> aPanel;
    auto fnPanel = [&](wxCommandEvent& event) {
      aPanel.push_back(event.GetId());
      // Without the skip the command would stop at the panel and the perspective's record would
      // stay empty.
      event.Skip();
    };
    MainFrame().GetHostPanel()->Bind(wxEVT_MENU, fnPanel, 20000, 20393);
    EXPECT_TRUE(SendCommand(20150));
    EXPECT_EQ(std::vector<int>{20150}, aPanel);
    EXPECT_EQ(std::vector<int>{20150}, tPerspective.aCommands);
    EXPECT_TRUE(tPassOn.aHandled.empty()) << "a child of the panel is not asked";
    // Unbind finds a functor by its address, so the handler has to be the same named object that
    // was bound. It also refers to the local aPanel, so it must be gone before the scope ends.
    MainFrame().GetHostPanel()->Unbind(wxEVT_MENU, fnPanel, 20000, 20393);
    MainFrame().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

// Closes a menu once it has been open for a few ticks, or gives up.
class CMenuCloser : public wxTimer
{
public:
  void Notify() override
  {
    // nTicksOpen advances only while bOpen is set. If the menu opens between ticks 4 and 5, Escape
    // is sent at tick 7. At the 50 ms interval used below, giving up at tick 100 comes after about
    // five seconds.
    ++nTicks;
    if ((bOpen && ++nTicksOpen == 3) || nTicks == 100)
      TEST::Input().Char(WXK_ESCAPE);
  }
  bool bOpen = false;
  int nTicks = 0;
  int nTicksOpen = 0;
};

TEST(RoutingGuiTest, OpenContextMenuSendsCommandsToItsOwnerWhileItLives)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecordingPerspective tPerspective;
    MainFrame().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    // On the heap because the menu-open handler deletes it while the menu is still showing.
    CRecordingWindow* pOwner = new CRecordingWindow(MainFrame().GetHostPanel());
    std::vector<int> aPanel;
    auto fnPanel = [&](wxCommandEvent& event) { aPanel.push_back(event.GetId()); };
    MainFrame().GetHostPanel()->Bind(wxEVT_MENU, fnPanel, 20000, 20393);
    MainFrame().SetFocus();
    CCommonMenu tMenu(pOwner, false, false, false);
    tMenu.Append(20150, L"Owner's", L"");

    CMenuCloser tCloser;
    std::vector<int> aOwnerSaw;
    bool bRouted = false;
    auto fnOpen = [&](wxMenuEvent& event) {
      event.Skip();
      // Only the first open event runs the steps below; by a second one the owner is already
      // deleted.
      if (tCloser.bOpen)
        return;
      tCloser.bOpen = true;
      bRouted = SendCommand(20150);
      // Copied now, since the record dies with the owner on the next line.
      aOwnerSaw = pOwner->aHandled;
      delete pOwner;
      pOwner = nullptr;
      SendCommand(20151);
    };
    MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
    // Started before the popup, because PopupMenu does not return until the menu closes and the
    // timer is what closes it.
    tCloser.Start(50);
    MainFrame().PopupMenu(tMenu);
    tCloser.Stop();
    MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
    MainFrame().GetHostPanel()->Unbind(wxEVT_MENU, fnPanel, 20000, 20393);

    ASSERT_TRUE(tCloser.bOpen) << "the menu did not open";
    EXPECT_TRUE(bRouted);
    EXPECT_EQ(std::vector<int>{20150}, aOwnerSaw);
    EXPECT_EQ(std::vector<int>{20151}, aPanel) << "a destroyed owner's commands go to the host panel";
    EXPECT_TRUE(tPerspective.aCommands.empty());
    MainFrame().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

// The owner's update-UI handler throws while the frame asks about the
// menu's items, before it is shown.
TEST(RoutingGuiTest, ThrowingPopupRestoresRegistrationAndForgetsTheMenu)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecordingWindow tOwner(MainFrame().GetHostPanel());
    bool bThrow = true;
    tOwner.Bind(
      wxEVT_UPDATE_UI,
      [&](wxUpdateUIEvent& event) {
        // The flag is cleared after the popup, so later update queries for this item pass through
        // instead of throwing again.
        if (bThrow)
          throw std::runtime_error("showing failed");
        event.Skip();
      },
      20150);
    MainFrame().SetFocus();
    CCommonMenu tMenu(&tOwner, false, false, false);
    tMenu.Append(20150, L"Throws", L"");
    EXPECT_THROW(MainFrame().PopupMenu(tMenu), std::runtime_error);
    bThrow = false;
    EXPECT_TRUE(MainFrame().IsFrameRegistrationEnabled());
    // Were the menu still registered as open, this command would go to tOwner and appear in
    // aHandled.
    SendCommand(20150);
    EXPECT_TRUE(tOwner.aHandled.empty()) << "the menu is no longer open";
  });
}

// Events that reach the frame while the application yields, each with the
// way the test sees that it took effect outside the yield.
struct TLockedInput
{
  const char* pszName;
  // Makes a new event on each call, owned by the caller. The test needs one to read the type and a
  // fresh one for each sending.
  std::function<wxEvent*()> fnMake;
};

std::vector<TLockedInput> LockedInputs()
{
  std::vector<TLockedInput> aInputs;
  for (wxEventType nType : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                            wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK})
    aInputs.push_back({"mouse", [nType] { return new wxMouseEvent(nType); }});
  for (wxEventType nType : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
    aInputs.push_back({"key", [nType] { return new wxKeyEvent(nType); }});
  aInputs.push_back({"context menu", [] { return new wxContextMenuEvent(wxEVT_CONTEXT_MENU); }});
  aInputs.push_back({"button", [] { return new wxCommandEvent(wxEVT_BUTTON, 20150); }});
  return aInputs;
}

TEST(RoutingGuiTest, InputWhileYieldingIsSwallowed)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const std::vector<TLockedInput> aInputs = LockedInputs();
    std::vector<wxEventType> aSeen;
    // Does not skip, so each event that gets through is recorded once and ends here.
    auto fnSeen = [&](wxEvent& event) { aSeen.push_back(event.GetEventType()); };
    std::vector<wxEventType> aTypes;
    for (const TLockedInput& tInput : aInputs)
    {
      std::unique_ptr<wxEvent> pEvent(tInput.fnMake());
      aTypes.push_back(pEvent->GetEventType());
      // The wxEvent tag lets one handler serve mouse, key, context menu and command events alike.
      MainFrame().Bind(wxEventTypeTag<wxEvent>(pEvent->GetEventType()), fnSeen);
    }
    const bool bLogWanted = MainFrame().IsLogWanted();
    auto fnSendAll = [&](std::vector<bool>& aResults) {
      for (const TLockedInput& tInput : aInputs)
      {
        std::unique_ptr<wxEvent> pEvent(tInput.fnMake());
        aResults.push_back(MainFrame().ProcessEvent(*pEvent));
      }
      wxCommandEvent tShowLog(wxEVT_MENU, 20264);
      // Asks for the opposite of the current state, so the flag would change if the command ran.
      tShowLog.SetInt(!bLogWanted);
      aResults.push_back(MainFrame().ProcessEvent(tShowLog));
    };
    std::vector<bool> aInside;
    bool bYielding = false;
    // Queued rather than called, so that it runs when the yield below processes pending events.
    // The captured locals are still alive then.
    wxTheApp->CallAfter([&] {
      bYielding = wxGetApp().IsYielding();
      fnSendAll(aInside);
    });
    wxGetApp().YieldForProcessEvents();
    ASSERT_TRUE(bYielding) << "the events ran inside the yield";
    // 14 inputs and Show Log make 15 results, all true: a swallowed event is reported as handled
    // although no handler saw it.
    EXPECT_EQ(std::vector<bool>(aInputs.size() + 1, true), aInside);
    EXPECT_TRUE(aSeen.empty());
    EXPECT_EQ(bLogWanted, MainFrame().IsLogWanted()) << "Show Log did not run";

    std::vector<bool> aOutside;
    fnSendAll(aOutside);
    // The types were collected in the order fnSendAll sends them, so the comparison checks order
    // as well as completeness.
    EXPECT_EQ(aTypes, aSeen) << "outside the yield every event reaches the frame's handlers";
    EXPECT_NE(bLogWanted, MainFrame().IsLogWanted());
    for (wxEventType nType : aTypes)
      MainFrame().Unbind(wxEventTypeTag<wxEvent>(nType), fnSeen);
  });
}

} // namespace
} // namespace KOLVEX
