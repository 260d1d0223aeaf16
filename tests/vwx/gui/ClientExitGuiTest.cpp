// The full client's end with a wait still on: the windows the wait
// disabled are enabled again while the repository's nodes still live.
// Enabling a window runs the toolkit's handlers (a tool under the pointer
// puts its help in the status bar, which paints the frame with every list
// on it), so a list could otherwise paint a node already deleted.

#include "DemoReposFixture.h"
#include "ExitProbeWorker.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "VWXApplication.h"
#include "VWXGuiThreadCall.h"
#include "VWXServerNodeFactory.h"
#include "VWXWindowTaskWorker.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <memory>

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

// A task still running at the end holds what its functions captured (a
// submit's clone of a connection, a node): it goes once the task's thread
// has ended, before the connections close, not with the worker after them.
// The task's work asks the GUI thread for turns until the end gives them
// up, so its completion is still pending when the client closes.
TEST(ClientExitGuiTest, ATaskPendingAtTheEndLetsGoOfWhatItCapturedBeforeTheConnectionsClose)
{
  std::weak_ptr<int> captured;
  bool bLooked = false;
  bool bHeldAtClose = true;
  int nConnectionsAtClose = -1;
  RunOnDemoRepos({}, [&](TDemoRepos&) {
    const std::shared_ptr<int> pCaptured = std::make_shared<int>(1);
    captured = pCaptured;
    VWX::RunTask(
      nullptr,
      [] {
        while (VWX::RunOnGuiThread([] {}))
        {
        }
      },
      [pCaptured] {});
    App().AddCommandWorker(new CExitProbeWorker([&] {
      bLooked = true;
      bHeldAtClose = !captured.expired();
      nConnectionsAtClose = App().GetServerNodeFactory().GetConnectionNodeCount();
    }));
  });
  ASSERT_TRUE(bLooked);
  EXPECT_GT(nConnectionsAtClose, 0) << "looked before the connections closed";
  EXPECT_FALSE(bHeldAtClose) << "the task's functions still held what they captured";
  EXPECT_TRUE(captured.expired());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
