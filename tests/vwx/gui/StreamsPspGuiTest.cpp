// The Streams perspective as the Repository button makes it: named
// "Streams", its tree the repository's streams and stream folder with their
// pictures, and the getting-started key read on population, which opens
// nothing either way (its page comes later).

#include "RepositoryPspDriver.h"
#include "VWXDlgConfig.h"
#include "VWXPspCtrler.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"

#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::TDemoRepos;
using namespace VWX;

// The tree's top level: text and picture of each item.
std::vector<std::pair<std::string, int>> TopLevel(CTreeView& tTree)
{
  std::vector<std::pair<std::string, int>> aItems;
  // The cookie carries the walk's position from GetFirstChild to GetNextChild, so both calls must
  // share this one. The walk ends at the first invalid item, and a root without children gives an
  // empty list.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
       item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
    aItems.emplace_back(tTree.GetItemText(item).utf8_string(), static_cast<int>(tTree.GetNodeFromItemId(item)->GetTreeImage(false)));
  return aItems;
}

// The parameter is the value stored under the getting-started key before the perspective is built.
class StreamsPspGettingStarted : public ::testing::TestWithParam<bool>
{
};

TEST_P(StreamsPspGettingStarted, TheKeyIsReadAndNothingOpens)
{
  const bool bShow = GetParam();
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    // Written before the driver exists, because the perspective reads the key while it is being
    // populated; a later write would come too late for WantedGettingStarted.
    CDlgConfig(L"StreamGettingStarted", 0, 0).Write(L"show", bShow);
    CRepositoryPspDriver tPsp(tDemo);
    // A failed ASSERT leaves only this lambda, which is enough to keep the perspective's pointer
    // from being used below.
    ASSERT_TRUE(tPsp.IsReady());
    CStreamsPsp* pPsp = tPsp.GetPerspective();
    EXPECT_EQ(pPsp->GetPspName().utf8_string(), "Streams");
    EXPECT_EQ(pPsp->GetType(), PSP_REPOSITORY);
    EXPECT_EQ(static_cast<int>(pPsp->GetPspImage()), 30);
    EXPECT_EQ(pPsp->WantedGettingStarted(), bShow);
    EXPECT_EQ(tPsp.TabCount(), 0) << "the getting-started page has no window yet";
    CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
    // With the root hidden, the first items a user sees are the root's children, which is where
    // TopLevel starts.
    EXPECT_TRUE(pTree->HasFlag(wxTR_HIDE_ROOT));
    // The comparison covers order as well as text and picture. The parentheses around the expected
    // vector keep the macro from splitting it at its commas.
    EXPECT_EQ(TopLevel(*pTree), (std::vector<std::pair<std::string, int>>{
                                  {"demo", 31}, {"demo_dev", 31}, {"demo_test", 31}, {"releases", 19},
                                  {"compare_left", 31}, {"compare_right", 31}, {"demo_release", 31}}));
  });
}

INSTANTIATE_TEST_SUITE_P(Show, StreamsPspGettingStarted, ::testing::Bool());

// What reaches the perspective's own table: menu commands of 20000 to 20393
// only, buttons of any id; each taken once.
struct TTableCase
{
  const char* pszLabel;
  bool bButton;
  int nId;
  bool bTaken;
};

class StreamsPspTable : public ::testing::TestWithParam<TTableCase>
{
};

TEST_P(StreamsPspTable, TakesMenuCommandsOfItsRangeAndEveryButton)
{
  const TTableCase& tCase = GetParam();
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady());
    CStreamsPsp* pPsp = tPsp.GetPerspective();
    // Only the difference is checked, so commands counted while the perspective was set up do not
    // matter.
    const int nBefore = pPsp->GetTableCommandCount();
    wxCommandEvent tEvent(tCase.bButton ? wxEVT_BUTTON : wxEVT_MENU, tCase.nId);
    tEvent.SetEventObject(pPsp);
    // ProcessEvent runs the handlers before it returns, so the count can be read without an idle
    // turn.
    pPsp->GetEventHandler()->ProcessEvent(tEvent);
    // Exactly one is expected: a command handled twice would give 2 and fail.
    EXPECT_EQ(pPsp->GetTableCommandCount() - nBefore, tCase.bTaken ? 1 : 0);
  });
}

// Id 19999 is refused as a menu command but taken as a button, so the event's type decides there,
// not the id alone.
INSTANTIATE_TEST_SUITE_P(Cases, StreamsPspTable,
                         ::testing::Values(TTableCase{"MenuBelowTheRange", false, 19999, false},
                                           TTableCase{"MenuAtTheRangesStart", false, 20000, true},
                                           TTableCase{"MenuAtTheRangesEnd", false, 20393, true},
                                           TTableCase{"MenuAboveTheRange", false, 20394, false},
                                           TTableCase{"ButtonBelowTheRange", true, 19999, true},
                                           TTableCase{"ButtonAboveTheRange", true, 30000, true}),
                         [](const ::testing::TestParamInfo<TTableCase>& info) {
                           // The label becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(info.param.pszLabel);
                         });

} // namespace
} // namespace KOLVEX
