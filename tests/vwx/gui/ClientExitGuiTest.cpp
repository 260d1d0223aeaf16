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

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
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

// Where a task's captured state goes at the end, its release runs idle
// passes, as the yield of an update's record does when it ends its
// progress dialog; first it lets the other task's work end.
class CIdleAtRelease
{
public:
  CIdleAtRelease(std::promise<void>& tOpen, const std::atomic<bool>& bOtherEnded, int& nPasses)
    : m_tOpen(tOpen), m_bOtherEnded(bOtherEnded), m_nPasses(nPasses)
  {
  }
  CIdleAtRelease(const CIdleAtRelease&) = delete;
  CIdleAtRelease& operator=(const CIdleAtRelease&) = delete;
  ~CIdleAtRelease()
  {
    m_tOpen.set_value();
    for (int i = 0; i < 5000 && !m_bOtherEnded; ++i)
      wxMilliSleep(1);
    // A few passes past the other thread's end, so that its worker finds
    // the thread ended whenever it is given a turn.
    for (int i = 0; i < 20; ++i, ++m_nPasses)
    {
      wxMilliSleep(1);
      wxTheApp->ProcessIdle();
    }
  }

private:
  std::promise<void>& m_tOpen;
  const std::atomic<bool>& m_bOtherEnded;
  int& m_nPasses;
};

// The end finishes the tasks one after the other. Idle passes run while
// one of them lets go of what it held must not complete another task whose
// thread has ended meanwhile: no completion runs once the end has begun,
// and a worker deleting itself there would pull its entry from under the
// end's walk.
TEST(ClientExitGuiTest, IdlePassesWhileTheEndFinishesATaskCompleteNoOtherTask)
{
  std::promise<void> tOpen;
  std::atomic<bool> bOtherEnded{false};
  bool bOtherCompleted = false;
  int nPasses = 0;
  RunOnDemoRepos({}, [&](TDemoRepos&) {
    const std::shared_ptr<CIdleAtRelease> pRelease = std::make_shared<CIdleAtRelease>(tOpen, bOtherEnded, nPasses);
    VWX::RunTask(
      nullptr,
      [] {
        while (VWX::RunOnGuiThread([] {}))
        {
        }
      },
      [pRelease] {});
    std::shared_future<void> tOpened = tOpen.get_future().share();
    VWX::RunTask(
      nullptr,
      [tOpened, &bOtherEnded] {
        tOpened.wait();
        bOtherEnded = true;
      },
      [&bOtherCompleted] { bOtherCompleted = true; });
  });
  EXPECT_TRUE(bOtherEnded);
  EXPECT_EQ(nPasses, 20) << "the first task's captured state went at the end";
  EXPECT_FALSE(bOtherCompleted) << "a completion ran during the end";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
