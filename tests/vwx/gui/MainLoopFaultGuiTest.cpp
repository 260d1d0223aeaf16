// Faults that reach the client's main loop: the client goes on and says
// what went wrong, and a test whose body ends by one leaves nothing to the
// tests after it.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ModalDriverLife.h"
#include "ReposContextFixture.h"
#include "VRMServerDisconnected.h"
#include "VWXFrame.h"
#include "WaitFor.h"

#include <wx/app.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::MainFrame;
using TEST::WaitFor;

TEST(MainLoopFaultGuiTest, AFaultThatReachesTheLoopLeavesTheClientGoingOn)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    wxTheApp->CallAfter([] { throw VRM::EServerDisconnected(); });
    bool bLater = false;
    wxTheApp->CallAfter([&bLater] { bLater = true; });
    EXPECT_TRUE(WaitFor([&bLater] { return bLater; })) << "the loop goes on";
    EXPECT_TRUE(MainFrame().IsShown());
  });
}

// The start without a registered server: Escape in the wizard and in the
// repository dialog, then a body that ends by a lost connection.
void StartWhoseBodyThrows()
{
  TEST::RunChoosingInFullClient(
    [](CModalDriver& tDriver) {
      tDriver.Script({TEST::EscapeKey()});
      tDriver.Script({TEST::EscapeKey()});
    },
    [](CModalDriver&) { throw VRM::EServerDisconnected(); });
}

TEST(MainLoopFaultGuiTest, ABodyThatEndsByAnExceptionFreesItsDialogDriver)
{
  TEST::CGuiHome tHome;
  TEST::WriteOption(L"/Connection/FinderPorts", "");
  const int nBefore = TEST::LiveModalDrivers();
  EXPECT_NONFATAL_FAILURE(StartWhoseBodyThrows(), "the test's body ended by an exception: Connection to server lost");
  EXPECT_EQ(TEST::LiveModalDrivers(), nBefore) << "a driver left registered answers every later dialog";
}

} // namespace
} // namespace KOLVEX
