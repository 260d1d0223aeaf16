// A row of a node's list opened as a user opens it in the main window: in
// the Streams perspective of the demo repository, the stream "demo" shown
// from the tree, Up to the list of the Streams node, and one of its rows
// double-clicked or chosen with Enter. The row's node is shown in its
// place, the tree follows it, and the history records it after "demo" (Up
// records nothing), so Back returns there.

#include "RepositoryPspDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::TDemoRepos;

struct TActivation
{
  const char* pszName;
  const char* pszRow;
  bool bEnter;
};

void PrintTo(const TActivation& tCase, std::ostream* pStream)
{
  *pStream << (tCase.bEnter ? "Enter on " : "double click on ") << tCase.pszRow;
}

class ListActivation : public ::testing::TestWithParam<TActivation>
{
};

TEST_P(ListActivation, OpensTheRowsNode)
{
  const TActivation& tCase = GetParam();
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo"));
    ASSERT_TRUE(tPsp.Press("^"));
    ASSERT_EQ(tPsp.Rows(), "demo|demo_dev|demo_test|releases|compare_left|compare_right|demo_release|")
      << "the Streams node's list";
    if (tCase.bEnter)
      EXPECT_TRUE(tPsp.EnterOnRow(tCase.pszRow)) << "shown: " << tPsp.Shown();
    else
      EXPECT_TRUE(tPsp.DoubleClickRow(tCase.pszRow)) << "shown: " << tPsp.Shown();
    EXPECT_EQ(tPsp.Shown(), tCase.pszRow);
    EXPECT_EQ(tPsp.Selected(), tCase.pszRow) << "the tree follows";
    EXPECT_EQ(tPsp.History(), std::string("demo ") + tCase.pszRow);
    ASSERT_TRUE(tPsp.Press("<"));
    EXPECT_EQ(tPsp.Shown(), "demo") << "Back returns to the stream";
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, ListActivation,
                         ::testing::Values(TActivation{"DoubleClickAStream", "demo_dev", false},
                                           TActivation{"DoubleClickAFolder", "releases", false},
                                           TActivation{"EnterOnAStream", "demo_test", true}),
                         [](const ::testing::TestParamInfo<TActivation>& tInfo) { return tInfo.param.pszName; });

} // namespace
} // namespace KOLVEX
