// The compare side the user browses: the stream selector in its project-item
// mode opens on the side's snapshot, and its choice becomes the side's
// header, against the local server's demo compare streams.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "StreamSelectorSteps.h"
#include "VWCGuiStreamData.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXStreamSelectionPanel.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::Pick;
using TEST::TDemoRepos;
using TEST::TPick;

// Pairs what is picked in the selector with the header text the side must then give.
struct TBrowseCase
{
  TPick tPick;
  // The stream path comes first, then a backtick and the item, then a caret and the changeset; a
  // part not picked leaves out its mark too. Stream /demo/compare_left, folder docs and changeset
  // 13 give "/demo/compare_left`docs^13".
  const char* pszHeader;
};

TEST(GuiStreamDataGuiTest, TheSelectorsChoiceBecomesTheSidesHeader)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const TBrowseCase cases[] = {
      {TPick("/demo/compare_left"), "/demo/compare_left"},
      {TPick("/demo/compare_right", "src/deep"), "/demo/compare_right`src/deep"},
      {TPick("/demo/compare_left", "docs", "13"), "/demo/compare_left`docs^13"},
    };
    for (const TBrowseCase& c : cases)
    {
      // A new side for each case, so no header or dirty state carries over from the case before.
      VWC::CGuiStreamData side(t.pFactory);
      EXPECT_TRUE(side.CanBrowse());
      CModalDriver tDriver;
      // Scripted before OnBrowse, which returns only once the modal selector is closed. The pick
      // must come before OK, which ends the dialog.
      tDriver.Script({Pick(c.tPick), CModalDriver::PressId(wxID_OK)});
      ASSERT_TRUE(side.OnBrowse(nullptr)) << c.pszHeader;
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(side.GetHeaderString().ToUTF8String(), c.pszHeader);
      // Checked ahead of OnRefresh, which loads the list for the new header.
      EXPECT_TRUE(side.IsDirty());
      EXPECT_TRUE(side.OnRefresh()) << c.pszHeader;
      EXPECT_GT(side.GetData().GetSize(), 0);
    }
  });
}

TEST(GuiStreamDataGuiTest, TheSelectorOpensOnTheSidesSnapshotAndCancelChangesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VWC::CGuiStreamData side(t.pFactory);
    side.SetHeaderString(L"/demo/compare_right`src^15");
    // Loaded before browsing, so the last IsDirty check tells of Cancel alone.
    ASSERT_TRUE(side.OnRefresh());
    TEST::TSelectorState tState;
    CModalDriver tDriver;
    // The fields are read into tState while the dialog is up; the checks run after it has closed.
    tDriver.Script(
      {[&](wxDialog& tDialog) { TEST::ReadSelector(tDialog, tState); }, CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_FALSE(side.OnBrowse(nullptr));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tState.strTitle, "Select a Project Item");
    EXPECT_EQ(tState.strStream, "/demo/compare_right");
    EXPECT_EQ(tState.strFolder, "src");
    EXPECT_EQ(tState.strChangeset, "15") << "a side at a changeset opens with it given";
    EXPECT_EQ(side.GetHeaderString().ToUTF8String(), "/demo/compare_right`src^15");
    EXPECT_FALSE(side.IsDirty()) << "Cancel keeps the side and its list";
  });
}

TEST(GuiStreamDataGuiTest, WithoutAFactoryThereIsNothingToBrowse)
{
  // No driver is scripted here: OnBrowse must return false without opening a dialog.
  VWC::CGuiStreamData side(nullptr);
  EXPECT_FALSE(side.OnBrowse(nullptr));
  EXPECT_EQ(side.GetReposProxy(), nullptr);
}

} // namespace
} // namespace KOLVEX
