// A perspective's navigation history in the full client: sequences of
// opens, Back, Forward and Up, and of display nodes set directly, each
// checked for the history, its position, the window shown and what Back
// and Forward answer; and the nodes that give no window on the way.

#include "GuiHarness.h"
#include "HistoryCase.h"
#include "PerspectiveFixture.h"
#include "VWXCommandIDs.h"

#include <wx/event.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CPanelPerspective;
using TEST::CShowNodes;
using TEST::RunInFullClient;
using namespace VWX;

bool Enabled(CPerspective& tPerspective, int nCommand)
{
  wxUpdateUIEvent tEvent(nCommand);
  tPerspective.HandleUpdateUI(tEvent);
  return tEvent.GetEnabled();
}

// Steps, blank-separated: a name opens that node with mode 0; "<", ">"
// and "^" are Back, Forward and Up; "set:A" sets the display node, "set:-"
// an empty one; "open:-" opens an empty node; "off:A" and "on:A" make a
// node give no window or give one again.
void Play(CPerspective& tPerspective, CShowNodes& tNodes, const std::string& strSteps)
{
  std::istringstream tSteps(strSteps);
  std::string strStep;
  while (tSteps >> strStep)
  {
    const size_t nColon = strStep.find(':');
    const std::string strVerb = nColon == std::string::npos ? "" : strStep.substr(0, nColon);
    const std::string strArg = nColon == std::string::npos ? strStep : strStep.substr(nColon + 1);
    // Only the steps that name a node look it up: "<" names none.
    const auto node = [&] { return strArg == "-" ? CNodePtr() : CNodePtr(tNodes[strArg]); };
    if (strStep == "<" || strStep == ">" || strStep == "^")
    {
      const int nCommand = strStep == "<" ? CMD_BACK : strStep == ">" ? CMD_FORWARD : CMD_UP;
      EXPECT_TRUE(tPerspective.HandleCmd(nCommand)) << strStep << " counts as handled";
    }
    else if (strVerb == "set")
      tPerspective.SetDisplayNode(node());
    else if (strVerb == "off" || strVerb == "on")
      tNodes[strArg]->bGivesWindow = strVerb == "on";
    else
      tPerspective.OpenWindow(node(), WND_LAUNCH_DEFAULT, 0);
  }
}

class PerspectiveHistory : public TEST::HistoryCaseTest
{
};

// Nodes: B and Y have first parents P and Z; Z gives no window.
TEST_P(PerspectiveHistory, Sequence)
{
  const TEST::THistoryCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CShowNodes tNodes("A B C D P X Y Z");
    tNodes["P"]->AddChild(tNodes["B"]);
    tNodes["Z"]->AddChild(tNodes["Y"]);
    tNodes["Z"]->bGivesWindow = false;
    {
      CPanelPerspective tPerspective;
      Play(tPerspective, tNodes, tCase.pszSteps);
      EXPECT_EQ(CShowNodes::Names(tPerspective.GetHistory()), tCase.pszHistory);
      EXPECT_EQ(tPerspective.GetHistoryPosition(), tCase.nPosition);
      EXPECT_EQ(tPerspective.ShownName(), tCase.pszShown);
      EXPECT_EQ(Enabled(tPerspective, CMD_BACK), tCase.bBack);
      EXPECT_EQ(Enabled(tPerspective, CMD_FORWARD), tCase.bForward);
      EXPECT_EQ(Enabled(tPerspective, CMD_UP), tCase.bUp);
      if (IWndDetail* pShown = tPerspective.GetDisplayIWnd())
      {
        EXPECT_EQ(wxWindow::FindWindowById(pShown->GetWxWnd()->GetId()), pShown->GetWxWnd());
        EXPECT_EQ(pShown->GetWxWnd()->GetParent(), tPerspective.GetContainerPanel());
        EXPECT_TRUE(pShown->GetWxWnd()->IsShown());
      }
    }
  });
}

const TEST::THistoryCase HISTORY_CASES[] = {
  {"New", "< > ^", "", 0, "", false, false, false},
  {"OpeningAfterBackKeepsLaterEntries", "A B C < < D", "A B C D", 3, "D", true, false, false},
  {"ThenBackShowsTheEntryBefore", "A B C < < D <", "A B C D", 2, "C", true, true, false},
  {"BackTwiceShowsTheFirst", "A B C < <", "A B C", 0, "A", false, true, false},
  {"ForwardAfterBack", "A B C < < >", "A B C", 1, "B", true, true, true},
  {"ANodeOpenedTwiceGivesTwoEntries", "A A", "A A", 1, "A", true, false, false},
  {"UpWithoutParentsDoesNothing", "A ^", "A", 0, "A", false, false, false},
  {"UpShowsTheFirstParentAndRecordsNothing", "A B ^", "A B", 1, "P", true, false, false},
  {"BackAfterUpShowsTheEntryBeforeThePosition", "A B ^ <", "A B", 0, "A", false, true, false},
  {"ANodeWithoutAWindowChangesNothing", "A off:B B", "A", 0, "A", false, false, false},
  {"AnEmptyDisplayNodeIsNotRecorded", "set:A set:- set:B", "A B", 1, "", true, false, true},
  {"BackOverAnEmptyDisplayNode", "set:A set:- set:B <", "A B", 0, "A", false, true, false},
  {"OpeningAnEmptyNodeDoesNothing", "A open:-", "A", 0, "A", false, false, false},
  // Navigating onto a node that no longer gives a window.
  {"BackOntoANodeWithoutAWindowStays", "A X B off:X <", "A X B", 2, "B", true, false, true},
  {"ThenAnOpenIsRecorded", "A X B off:X < C", "A X B C", 3, "C", true, false, false},
  {"ForwardOntoANodeWithoutAWindowStays", "A X B < < off:X >", "A X B", 0, "A", false, true, false},
  {"ThenAnOpenIsRecordedAfterForward", "A X B < < off:X > C", "A X B C", 3, "C", true, false, false},
  {"UpOntoAParentWithoutAWindowStays", "A Y ^", "A Y", 1, "Y", true, false, true},
  {"ThenAnOpenIsRecordedAfterUp", "A Y ^ C", "A Y C", 2, "C", true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PerspectiveHistory, ::testing::ValuesIn(HISTORY_CASES), TEST::HistoryCaseTest::Name);

// What is shown and what is destroyed as windows replace each other.
TEST(PerspectiveHistoryGuiTest, ANewWindowReplacesAndDestroysThePrevious)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes tNodes("A B");
    CPanelPerspective tPerspective;
    tPerspective.OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_DEFAULT, 0);
    auto* pFirst = dynamic_cast<TEST::CRecordingWnd*>(tPerspective.GetDisplayIWnd());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->nPopulated, 1) << "populated once shown";
    const long nFirstId = pFirst->GetId();

    tPerspective.OpenRawWnd(pFirst);
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), pFirst) << "the window shown again destroys nothing";
    EXPECT_EQ(wxWindow::FindWindowById(nFirstId), pFirst);

    tPerspective.OpenWindow(CNodePtr(tNodes["B"]), WND_LAUNCH_DEFAULT, 0);
    EXPECT_EQ(wxWindow::FindWindowById(nFirstId), nullptr) << "the previous window is gone";
    EXPECT_EQ(tPerspective.ShownName(), "B");

    wxPanel* pRaw = new wxPanel(tPerspective.GetContainerPanel());
    pRaw->Hide();
    const long nShownId = tPerspective.GetDisplayIWnd()->GetWxWnd()->GetId();
    tPerspective.OpenRawWnd(pRaw);
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), nullptr) << "a plain window is no detail window";
    EXPECT_EQ(wxWindow::FindWindowById(nShownId), nullptr);
    EXPECT_TRUE(pRaw->IsShown());
    EXPECT_EQ(tPerspective.GetContainerPanel()->GetSizer()->GetItemCount(), 1u);
  });
}

} // namespace
} // namespace KOLVEX
