// The full client's end with a wait still on: the windows the wait
// disabled are enabled again while the repository's nodes still live.
// Enabling a window runs the toolkit's handlers (a tool under the pointer
// puts its help in the status bar, which paints the frame with every list
// on it), so a list could otherwise paint a node already deleted.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "VWXApplication.h"
#include "VWXServerNodeFactory.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

// How many connection nodes stood when a wait's end enabled the window.
int s_nConnectionsAtEnable = -1;

class CEnableProbe : public wxFrame
{
public:
  CEnableProbe() : wxFrame(nullptr, wxID_ANY, L"Enable probe") {}

protected:
  void DoEnable(bool bEnable) override
  {
    wxFrame::DoEnable(bEnable);
    if (bEnable)
      s_nConnectionsAtEnable = App().GetServerNodeFactory().GetConnectionNodeCount();
  }
};

TEST(ClientExitGuiTest, AWaitStillOnAtTheEndEnablesItsWindowsBeforeTheNodesGo)
{
  s_nConnectionsAtEnable = -1;
  int nConnections = 0;
  RunOnDemoRepos({}, [&](TDemoRepos&) {
    CEnableProbe* pProbe = new CEnableProbe;
    pProbe->Show();
    // A progress dialog's wait disables every other window until the busy
    // cursor ends, which the client's end comes before here.
    App().BeginProgressDlg();
    ASSERT_FALSE(pProbe->IsEnabled());
    nConnections = App().GetServerNodeFactory().GetConnectionNodeCount();
  });
  ASSERT_GT(nConnections, 0);
  EXPECT_EQ(s_nConnectionsAtEnable, nConnections) << "-1: never enabled again; 0: enabled after the nodes went";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
