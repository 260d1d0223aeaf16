// The status bar's count of a list's rows as a user meets it in the main
// window: the Repository perspective of the demo repository shows the
// repository's list, whose count the status bar gives, and once the list's
// tab is closed the count is gone with it.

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
    ASSERT_TRUE(tPsp.ClickItem(""));
    ASSERT_EQ(tPsp.Rows(), "Streams|Issue Views|Shared Folders|");
    EXPECT_EQ(tPsp.StatusText(), "3 Items");
    ASSERT_EQ(tPsp.TabCount(), 1);
    ASSERT_TRUE(tPsp.MiddleClickSelectedTab());
    EXPECT_EQ(tPsp.TabCount(), 0);
    EXPECT_EQ(tPsp.StatusText(), "") << "the count of a list no longer shown";
    ASSERT_TRUE(tPsp.ClickItem("Streams"));
    EXPECT_EQ(tPsp.StatusText(), "0 Items") << "a list shown again counts again";
  });
}

} // namespace
} // namespace KOLVEX
