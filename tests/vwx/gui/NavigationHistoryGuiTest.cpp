// Back, Forward and Up as a user meets them in the main window: the
// Streams perspective of the demo repository, its tree clicked, and
// Back, Forward and Up pressed on the perspective's toolbar or as Alt and an
// arrow key with the focus in the tree. The history is the whole of what
// was opened: Back and Forward walk it, an open after a Back adds to its
// end, and Up records nothing.

#include "HistoryCase.h"
#include "RepositoryPspDriver.h"
#include "VWXCommandIDs.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::TDemoRepos;
using namespace VWX;

// The tree's items by letter: the streams S, I and R and the stream folder
// F at the top level, each item's path and its node's text; U is the
// hidden root, the Streams node, which Up reaches but no click does.
struct TItem
{
  const char* pszPath;
  const char* pszText;
};

const std::map<char, TItem> ITEMS = {
  {'S', {"demo", "demo"}}, {'I', {"demo_dev", "demo_dev"}}, {'R', {"demo_test", "demo_test"}},
  {'F', {"releases", "releases"}}, {'U', {nullptr, "Streams"}}};

// Letters to the texts of their nodes, blank-separated.
std::string Texts(const std::string& strLetters)
{
  std::string strTexts;
  for (char cItem : strLetters)
    strTexts += cItem == ' ' ? std::string(" ") : std::string(ITEMS.at(cItem).pszText);
  return strTexts;
}

// Steps, blank-separated: an item's letter clicks it; "<", ">" and "^"
// press Back, Forward and Up on the toolbar, "alt+<", "alt+>" and "alt+^"
// their keys. The history and the node shown are given by letter too.
class NavigationHistory : public TEST::HistoryCaseTest
{
};

TEST_P(NavigationHistory, Walk)
{
  const TEST::THistoryCase& tWalk = GetParam();
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady()) << "a tree and a toolbar with Back, Forward and Up on the screen";
    EXPECT_FALSE(tPsp.IsToolEnabled(CMD_BACK)) << "a new perspective";
    EXPECT_FALSE(tPsp.IsToolEnabled(CMD_FORWARD)) << "a new perspective";

    std::istringstream tSteps(tWalk.pszSteps);
    for (std::string strStep; tSteps >> strStep;)
    {
      if (ITEMS.count(strStep[0]) != 0 && ITEMS.at(strStep[0]).pszPath != nullptr)
        ASSERT_TRUE(tPsp.ClickItem(ITEMS.at(strStep[0]).pszPath)) << strStep << " did not open; shown: " << tPsp.Shown();
      else
        ASSERT_TRUE(tPsp.Press(strStep)) << strStep;
    }
    EXPECT_EQ(tPsp.History(), Texts(tWalk.pszHistory));
    EXPECT_EQ(tPsp.Position(), tWalk.nPosition);
    EXPECT_EQ(tPsp.Shown(), Texts(tWalk.pszShown));
    if (std::string(tWalk.pszShown) != "U")
      EXPECT_EQ(tPsp.Selected(), Texts(tWalk.pszShown)) << "the tree follows the node shown";
    else
      EXPECT_EQ(tPsp.Selected(), Texts("I")) << "the hidden root is never selected: the stream Up came from stays";
    EXPECT_EQ(tPsp.IsToolEnabled(CMD_BACK), tWalk.bBack) << "Back";
    EXPECT_EQ(tPsp.IsToolEnabled(CMD_FORWARD), tWalk.bForward) << "Forward";
  });
}

const TEST::THistoryCase WALKS[] = {
  // Opening A, B, C, Back twice, then D: the history keeps all four.
  {"OpeningAfterTwoBacksAddsToTheEnd", "S I F < < R", "S I F R", 3, "R", true, false},
  {"ThenBackShowsTheEntryBefore", "S I F < < R <", "S I F R", 2, "F", true, true},
  {"BackTwiceShowsTheFirst", "S I F < <", "S I F", 0, "S", false, true},
  {"ForwardAfterBack", "S I F < < >", "S I F", 1, "I", true, true},
  {"ForwardToTheEnd", "S I F < < > >", "S I F", 2, "F", true, false},
  {"BackAndForwardAtTheEndsDoNothing", "S < I > >", "S I", 1, "I", true, false},
  {"UpShowsTheParentAndRecordsNothing", "S I ^", "S I", 1, "U", true, false},
  {"BackAfterUp", "S I ^ <", "S I", 0, "S", false, true},
  {"TheKeysWalkTheSameHistory", "S I F alt+< alt+< R alt+<", "S I F R", 2, "F", true, true},
  {"AltRightAfterAltLeft", "S I alt+< alt+>", "S I", 1, "I", true, false},
  {"AltUpRecordsNothing", "S I alt+^", "S I", 1, "U", true, false},
};

// Show History chosen with real input over a stream's file: the history
// takes the list's tab while the list's own menu event is still being
// handled; the list goes only once that is over, and the client goes on.
TEST(NavigationHistoryGuiTest, ShowHistoryChosenByHandTakesTheListsTabAndTheClientGoesOn)
{
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev"));
    // New, Open, Open in New Tab, Open in New Window, Save As, Show History.
    ASSERT_GE(tPsp.ChooseFromRowMenuByKeys("a.txt", 5), 1) << "the row's menu opened";
    EXPECT_TRUE(TEST::WaitFor([&] { return tPsp.Shown() == "History of 'a.txt'"; })) << tPsp.Shown();
    EXPECT_EQ(tPsp.TabCount(), 1) << "the history in the list's place";
    EXPECT_TRUE(tPsp.ClickItem("demo_test")) << "the client still answers";
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, NavigationHistory, ::testing::ValuesIn(WALKS), TEST::HistoryCaseTest::Name);

} // namespace
} // namespace KOLVEX
