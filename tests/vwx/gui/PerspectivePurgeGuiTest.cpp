// A node deleted while perspectives remember it: the idle pass that deletes
// it takes every history entry of it out of every registered perspective,
// moves the position to the entry that stays nearest, and clears a display
// node that was it, so that Back and Forward never reach a node gone.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "PerspectiveFixture.h"
#include "VWXCommandIDs.h"
#include "VWXMainFrame.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CPanelPerspective;
using TEST::CShowNodes;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using namespace VWX;

bool Enabled(CPerspective& tPerspective, int nCommand)
{
  wxUpdateUIEvent tEvent(nCommand);
  tPerspective.HandleUpdateUI(tEvent);
  return tEvent.GetEnabled();
}

struct TPurgeCase
{
  const char* pszName;
  // Opened in order, then this many times Back.
  const char* pszOpened;
  int nBacks;
  const char* pszDeleted;
  const char* pszHistory;
  unsigned int nPosition;
};

void PrintTo(const TPurgeCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszOpened << " less " << tCase.pszDeleted;
}

class PerspectivePurge : public ::testing::TestWithParam<TPurgeCase>
{
};

TEST_P(PerspectivePurge, DeletedThroughTheIdlePass)
{
  const TPurgeCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CTestNodeFactory tFactory;
    CShowNodes tNodes("A B C D P", &tFactory);
    tNodes["P"]->AddChild(tNodes["B"]);
    CPanelPerspective tPerspective;
    std::istringstream tOpened(tCase.pszOpened);
    std::string strName;
    while (tOpened >> strName)
      tPerspective.OpenWindow(CNodePtr(tNodes[strName]), WND_LAUNCH_DEFAULT, 0);
    for (int i = 0; i < tCase.nBacks; ++i)
      tPerspective.HandleCmd(CMD_BACK);
    const bool bWasShown = tPerspective.GetDisplayNode() == CNodePtr(tNodes[tCase.pszDeleted]);

    tNodes[tCase.pszDeleted]->Delete();
    TEST::Idle();
    tNodes.Forget(tCase.pszDeleted);
    ASSERT_EQ(tFactory.nRemoved, 1);

    EXPECT_EQ(CShowNodes::Names(tPerspective.GetHistory()), tCase.pszHistory);
    EXPECT_EQ(tPerspective.GetHistoryPosition(), tCase.nPosition);
    if (bWasShown)
    {
      EXPECT_FALSE(tPerspective.GetDisplayNode()) << "the display node was the node deleted";
      EXPECT_FALSE(Enabled(tPerspective, CMD_UP));
    }
    // Walking the history that is left reads no node gone.
    const int nCount = tPerspective.GetHistory().GetCount();
    EXPECT_EQ(Enabled(tPerspective, CMD_BACK), tCase.nPosition > 0);
    EXPECT_EQ(Enabled(tPerspective, CMD_FORWARD), nCount > 0 && tCase.nPosition + 1 < static_cast<unsigned>(nCount));
    for (int i = 0; i < nCount; ++i)
      tPerspective.HandleCmd(CMD_BACK);
    EXPECT_EQ(tPerspective.GetHistoryPosition(), 0u);
    for (int i = 0; i < nCount; ++i)
      tPerspective.HandleCmd(CMD_FORWARD);
    EXPECT_EQ(tPerspective.GetHistoryPosition(), nCount > 0 ? static_cast<unsigned>(nCount - 1) : 0u);
    // With one entry left nothing moved, and the window shown still names
    // the node gone.
    if (nCount > 1)
    {
      const std::string strHistory = tCase.pszHistory;
      EXPECT_EQ(tPerspective.ShownName(), strHistory.substr(strHistory.rfind(' ') + 1));
    }
  });
}

const TPurgeCase PURGE_CASES[] = {
  {"CurrentEntryRemovedGivesWayToTheOneBefore", "A B C B D", 1, "B", "A C D", 1},
  {"KeptCurrentEntryMovesDown", "A B C B D", 0, "B", "A C D", 2},
  {"FirstEntryRemoved", "B A", 1, "B", "A", 0},
  {"OnlyEntryRemoved", "B", 0, "B", "", 0},
  {"ANodeNotInTheHistory", "A C", 0, "D", "A C", 1},
  {"TheShownNodeWithAParent", "A B", 0, "B", "A", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, PerspectivePurge, ::testing::ValuesIn(PURGE_CASES),
                         [](const ::testing::TestParamInfo<TPurgeCase>& tInfo) { return tInfo.param.pszName; });

// Every registered perspective forgets the node, the floating frames too.
TEST(PerspectivePurgeGuiTest, EveryRegisteredPerspectiveForgetsTheNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CTestNodeFactory tFactory;
    CShowNodes tNodes("A B", &tFactory);
    CPanelPerspective tFirst, tSecond;
    tFirst.OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_DEFAULT, 0);
    tFirst.OpenWindow(CNodePtr(tNodes["B"]), WND_LAUNCH_DEFAULT, 0);
    tSecond.OpenWindow(CNodePtr(tNodes["B"]), WND_LAUNCH_DEFAULT, 0);
    tFirst.OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_NEW_FRAME, 0);
    CPerspective* pFloating = MainFrameBase().GetPerspectives()[MainFrameBase().GetPerspectives().GetCount() - 1];
    ASSERT_EQ(pFloating->GetType(), PSP_FLOATING_WINDOW);
    EXPECT_EQ(CShowNodes::Names(pFloating->GetHistory()), "A");

    tNodes["A"]->Delete();
    TEST::Idle();
    tNodes.Forget("A");
    EXPECT_EQ(CShowNodes::Names(tFirst.GetHistory()), "B");
    EXPECT_EQ(CShowNodes::Names(tSecond.GetHistory()), "B");
    EXPECT_EQ(pFloating->GetHistory().GetCount(), 0);
    EXPECT_FALSE(pFloating->GetDisplayNode());
  });
}

} // namespace
} // namespace KOLVEX
