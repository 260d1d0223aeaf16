// The filter box of a perspective's toolbar as a user meets it across a
// refresh of the repositories: the Streams perspective of the demo
// repository shows a list, text is typed into its filter box, and the
// frame's connection status changes, which fills every perspective's
// toolbar again. The box stays on the toolbar, at its right end, with the
// text typed, and the toolkit says nothing.

#include "GuiHarness.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "VWXFilterCtrl.h"
#include "VWXFrame.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::WaitFor;
using namespace VWX;

// The box is the toolbar's last tool and lies inside the toolbar.
bool ShownAtTheEnd(CSplitPspTB* pTools, CFilterCtrl* pBox)
{
  const size_t nTools = pTools->GetToolsCount();
  if (nTools == 0 || !pBox->IsShownOnScreen())
    return false;
  const wxToolBarToolBase* pLast = pTools->GetToolByPos(static_cast<int>(nTools - 1));
  const wxRect tBox = pBox->GetRect();
  return pLast->IsControl() && pLast->GetControl() == pBox && tBox.width > 0 &&
         tBox.GetRight() < pTools->GetClientSize().GetWidth();
}

TEST(FilterBoxRefreshGuiTest, ARepositoryRefreshKeepsTheFilterBoxWithItsText)
{
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("releases"));
    CSplitPspTB* pTools = tPsp.GetPerspective()->GetFilterTB();
    CFilterCtrl* pBox = pTools->GetFilterBar();
    ASSERT_NE(pBox, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ShownAtTheEnd(pTools, pBox); }));
    const size_t nTools = pTools->GetToolsCount();
    pBox->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return pBox->HasFocus(); }));
    TEST::Input().Text("rel");
    ASSERT_TRUE(WaitFor([&] { return pBox->GetValue() == "rel"; })) << pBox->GetValue().utf8_string();

    TEST::CStderrCapture tErrors;
    MainFrame().NtfConnectionStatus();
    ASSERT_TRUE(WaitFor([] { return !MainFrame().IsConnectionStatusChanged(); }));
    CFilterCtrl* pAfter = pTools->GetFilterBar();
    ASSERT_NE(pAfter, nullptr) << "the box went with the refreshed toolbar";
    EXPECT_TRUE(WaitFor([&] { return ShownAtTheEnd(pTools, pAfter); })) << "the box is back at the toolbar's end";
    EXPECT_EQ(pTools->GetToolsCount(), nTools);
    EXPECT_EQ(pAfter->GetValue().utf8_string(), "rel") << "the text typed stays";
    EXPECT_EQ(tPsp.Shown(), "releases");
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace
} // namespace KOLVEX
