// The status bar's count of a list's rows as a user meets it in the main
// window: the Streams perspective of the demo repository shows the list of
// the stream folder "releases", whose count the status bar gives, and once
// the list's tab is closed the count is gone with it; Up from a top-level
// stream shows the Streams list and its count.

#include "RepositoryPspDriver.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::TDemoRepos;

TEST(StatusCountGuiTest, ClosingTheLastTabClearsTheCount)
{
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("releases"));
    ASSERT_EQ(tPsp.Rows(), "demo_rel|archive|");
    EXPECT_EQ(tPsp.StatusText(), "2 Items");
    ASSERT_EQ(tPsp.TabCount(), 1);
    ASSERT_TRUE(tPsp.MiddleClickSelectedTab());
    EXPECT_EQ(tPsp.TabCount(), 0);
    EXPECT_EQ(tPsp.StatusText(), "") << "the count of a list no longer shown";
    ASSERT_TRUE(tPsp.ClickItem("releases/demo_rel"));
    EXPECT_EQ(tPsp.StatusText(), "1 Folders 3 Files") << "a list shown again counts again";
    ASSERT_TRUE(tPsp.ClickItem("demo_dev"));
    ASSERT_TRUE(tPsp.Press("alt+^"));
    EXPECT_EQ(tPsp.Shown(), "Streams");
    EXPECT_EQ(tPsp.Rows(), "demo|demo_dev|demo_test|releases|compare_left|compare_right|demo_release|");
    EXPECT_EQ(tPsp.StatusText(), "7 Items");
  });
}

} // namespace
} // namespace KOLVEX
