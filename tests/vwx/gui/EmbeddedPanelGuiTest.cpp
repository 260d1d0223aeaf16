// The embedded panel: a perspective of its kind, made by class name too,
// routing its commands outside the full client, updating its controls from
// its own idle turns, and going once when its own window is destroyed.

#include "CommandRecordingPerspective.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "VWXEmbeddedPanel.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using namespace VWX;

// Exercises the embedded panel inside the running client. Each case makes its own home, runs its
// body through the full client and hangs the panel under a temporary host frame, whose destruction
// takes the surviving children with it. The subclass here stores the commands that reach the
// panel, so comparing its list with that of the main window's perspective tells which way a
// command went. The application mode and the update-UI mode are shared by the whole process, so a
// case that changes one puts it back.
class CRecordingPanel : public CEmbeddedPanel
{
public:
  using CEmbeddedPanel::CEmbeddedPanel;
  bool HandleCmd(int nCommand) override
  {
    aCommands.push_back(nCommand);
    return true;
  }
  std::vector<int> aCommands;
};

TEST(EmbeddedPanelGuiTest, APerspectiveOfItsKindMadeByClassNameToo)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"host");
    CEmbeddedPanel* pPanel = new CEmbeddedPanel(pHost);
    EXPECT_EQ(pPanel->GetType(), 5);
    EXPECT_EQ(pPanel->GetPspName(), L"Embedded Panel");
    EXPECT_EQ(pPanel->GetPspImage(), 41);
    EXPECT_EQ(pPanel->GetCreationFlags(), 0u);
    EXPECT_EQ(pPanel->GetToolBarBtnID(), 20294u);
    EXPECT_TRUE(pPanel->HasFlag(wxBORDER_NONE));
    EXPECT_EQ(pPanel->GetWxWnd(), pPanel);

    // wxWidgets finds the class by its registered name and default-constructs it. No parent window
    // owns the result, so the unique_ptr has to delete it.
    std::unique_ptr<wxObject> pMade(wxCreateDynamicObject(L"CEmbeddedPanel"));
    ASSERT_NE(pMade, nullptr);
    EXPECT_NE(dynamic_cast<CEmbeddedPanel*>(pMade.get()), nullptr);
    EXPECT_STREQ(pMade->GetClassInfo()->GetBaseClassName1(), L"wxPanel");
    pHost->Destroy();
  });
}

TEST(EmbeddedPanelGuiTest, HostedItsCommandsTakeTheMainWindowsRouting)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CCommandRecordingPerspective tPerspective;
    // The perspective lives on this stack frame, so it must be unregistered before the lambda
    // returns, or the main frame could keep a pointer to a dead object.
    MainFrameBase().SelectPerspective(CPerspectivePtr(&tPerspective), false);
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"host");
    CRecordingPanel* pPanel = new CRecordingPanel(pHost);
    auto fnSend = [pPanel] {
      wxCommandEvent tCommand(wxEVT_MENU, 20200);
      tCommand.SetEventObject(pPanel);
      pPanel->GetEventHandler()->ProcessEvent(tCommand);
    };
    fnSend();
    EXPECT_EQ(pPanel->aCommands, std::vector<int>{20200});
    EXPECT_TRUE(tPerspective.aCommands.empty()) << "the full client routes nothing from it";

    // Hosted mode covers just this one send. The same command 20200 then lands in the
    // perspective's list, while the panel's list still holds the single entry from the first send.
    App().SetAppMode(CApplication::APP_MODE_HOSTED);
    fnSend();
    App().SetAppMode(CApplication::APP_MODE_GUI);
    EXPECT_EQ(pPanel->aCommands, std::vector<int>{20200});
    EXPECT_EQ(tPerspective.aCommands, std::vector<int>{20200});
    pHost->Destroy();
    MainFrameBase().UnregisterPerspective(CPerspectivePtr(&tPerspective), false);
  });
}

TEST(EmbeddedPanelGuiTest, ItsIdleTurnUpdatesChildrenTheToolkitSkips)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"host");
    wxPanel* pPlain = new wxPanel(pHost);
    CEmbeddedPanel* pPanel = new CEmbeddedPanel(pHost);
    int nPlainAsked = 0, nEmbeddedAsked = 0;
    wxButton* pPlainChild = new wxButton(pPlain, wxID_ANY, L"plain");
    wxButton* pChild = new wxButton(pPanel, wxID_ANY, L"embedded");
    pPlainChild->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent&) { ++nPlainAsked; });
    pChild->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent&) { ++nEmbeddedAsked; });
    // Idle updates pass over windows that are not on screen, so without this the count for the
    // embedded child would prove nothing.
    pHost->Show();
    // In this mode wxWidgets sends idle update events just to windows that carry the extra style
    // asking for them, which the plain panel lacks.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    App().ProcessIdle();
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL);
    EXPECT_EQ(nPlainAsked, 0) << "the toolkit's own idle skips the child";
    EXPECT_GT(nEmbeddedAsked, 0);
    pHost->Destroy();
  });
}

TEST(EmbeddedPanelGuiTest, ItsOwnDestroyEventQueuesItOnceAChildsNever)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"host");
    CEmbeddedPanel* pPanel = new CEmbeddedPanel(pHost);
    wxWeakRef<wxWindow> panel(pPanel);
    const size_t nPending = wxPendingDelete.GetCount();
    // A destroy event is a command event and travels up to the parent, so the panel sees this one
    // too and must tell it from its own.
    delete new wxPanel(pPanel);
    EXPECT_EQ(wxPendingDelete.GetCount(), nPending) << "a child's destroy event";
    for (int i = 0; i < 2; ++i)
    {
      // The event comes twice, but the pending list may grow by one entry only, since a second
      // entry would have the same object deleted twice.
      wxWindowDestroyEvent tDestroyed(pPanel);
      pPanel->GetEventHandler()->ProcessEvent(tDestroyed);
    }
    EXPECT_EQ(wxPendingDelete.GetCount(), nPending + 1);
    EXPECT_TRUE(wxPendingDelete.Member(pPanel));
    App().ProcessIdle();
    EXPECT_FALSE(panel) << "deleted at the next idle turn";
    // One that is destroyed for real is deleted by that alone.
    CEmbeddedPanel* pDestroyed = new CEmbeddedPanel(pHost);
    // A child window's Destroy deletes it at once, so from here on the pointer serves as an
    // address to look up and must not be dereferenced.
    pDestroyed->Destroy();
    EXPECT_FALSE(wxPendingDelete.Member(pDestroyed));
    pHost->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
