// The list view's merges and sorts in steps: with every step the least
// there is, each case gives the rows, selection and focus of the same work
// done in one step; reports, header clicks and leaving the node while the
// work is under way.

#include "GuiHarness.h"
#include "ListViewFixture.h"
#include "VWXApplication.h"

#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CListNode;
using TEST::RunInFullClient;
using TEST::RunPass;
using TEST::RunTurns;
using TEST::TNames;
using TEST::TScene;

// Children made by name; each case asks for them as it goes.
struct TPool
{
  CListNode& Node(const std::string& strName)
  {
    for (const std::unique_ptr<CListNode>& pNode : aNodes)
      if (pNode->Name() == strName)
        return *pNode;
    aNodes.emplace_back(new CListNode(wxString::FromUTF8(strName).wc_str()));
    return *aNodes.back();
  }
  std::vector<CNode*> Nodes(const TNames& aNames)
  {
    std::vector<CNode*> aList;
    for (const std::string& strName : aNames)
      aList.push_back(&Node(strName));
    return aList;
  }
  std::vector<std::unique_ptr<CListNode>> aNodes;
};

TNames Numbered(int nFirst, int nEnd)
{
  TNames aNames;
  for (int i = nFirst; i < nEnd; ++i)
    aNames.push_back("n" + std::to_string(1000 + i));
  return aNames;
}

struct TStepCase
{
  const char* pszName;
  // Shows the first rows and selects; done in one step.
  std::function<void(TScene&, TPool&)> fnSetUp;
  // The work to compare.
  std::function<void(TScene&, TPool&)> fnAct;
};

struct TOutcome
{
  TNames aRows;
  TNames aSelected;
  std::string strFocused;
  int nTurns = 0;
};

TOutcome RunCase(const TStepCase& tCase, bool bLeastSteps)
{
  TScene s;
  s.parent.SetColumns({L"Name", L"Kind"});
  s.parent.SetMultiSelectFlag(true);
  TPool tPool;
  tCase.fnSetUp(s, tPool);
  if (bLeastSteps)
    s.pView->SetStepTime(0);
  tCase.fnAct(s, tPool);
  TOutcome tOutcome;
  tOutcome.nTurns = RunTurns(*s.pView);
  EXPECT_FALSE(s.pView->HasPendingWork()) << tCase.pszName;
  tOutcome.aRows = s.Rows();
  tOutcome.aSelected = s.Selected();
  tOutcome.strFocused = s.Focused();
  return tOutcome;
}

void Focus(TScene& s, long nRow)
{
  s.pView->SetItemState(nRow, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

// Gives the parent new children and merges.
void Merge(TScene& s, TPool& tPool, const TNames& aNames)
{
  s.Quietly(tPool.Nodes(aNames));
  s.pView->InsertItems();
}

TEST(ListViewStepsGuiTest, TheLeastStepsGiveTheResultOfOne)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TNames aMany = Numbered(0, 150);
    TNames aShuffled;
    for (int i = 149; i >= 0; i -= 2)
      aShuffled.push_back(aMany[i]);
    for (int i = 0; i < 150; i += 3)
      aShuffled.push_back(aMany[i]);
    const std::vector<TStepCase> aCases = {
      {"in place: rows move, selection and focus follow",
       [](TScene& s, TPool& p) {
         s.Show(p.Nodes({"A", "B", "C", "D"}));
         s.Select({1, 2});
         Focus(s, 1);
       },
       [](TScene& s, TPool& p) { Merge(s, p, {"A", "C", "B", "D", "E"}); }},
      {"new children of a sorted node are sorted in",
       [](TScene& s, TPool& p) {
         s.parent.SetListSortCol(0);
         s.Show(p.Nodes({"cherry", "apple", "banana"}));
         s.Select({1});
         Focus(s, 1);
       },
       [](TScene& s, TPool& p) { Merge(s, p, {"cherry", "apple", "banana", "date", "aardvark"}); }},
      {"a rebuild of a long list keeps a few selected rows",
       [aMany](TScene& s, TPool& p) {
         s.Show(p.Nodes(aMany));
         s.Select({5, 70, 149});
         Focus(s, 70);
       },
       [aShuffled](TScene& s, TPool& p) { Merge(s, p, aShuffled); }},
      {"a rebuild with every row selected leaves the new one out",
       [aMany](TScene& s, TPool& p) {
         s.Show(p.Nodes(aMany));
         s.pView->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
         Focus(s, 3);
       },
       [aMany](TScene& s, TPool& p) {
         TNames aMore = aMany;
         aMore.insert(aMore.begin() + 40, "new");
         Merge(s, p, aMore);
       }},
      {"a header click sorts and keeps the selection",
       [](TScene& s, TPool& p) {
         s.Show(p.Nodes({"cherry", "apple", "fig", "banana", "elder"}));
         s.Select({0, 3});
         Focus(s, 3);
       },
       [](TScene& s, TPool&) { s.ClickHeader(0); }},
      {"a second click while the first sorts reverses",
       [](TScene& s, TPool& p) {
         s.Show(p.Nodes({"cherry", "apple", "fig", "banana", "elder"}));
         s.Select({2});
       },
       [](TScene& s, TPool&) {
         s.ClickHeader(0);
         s.ClickHeader(0);
       }},
      {"ties keep their order under the node's own sort",
       [](TScene& s, TPool& p) {
         std::vector<CNode*> aNodes = p.Nodes({"b1", "a", "b2", "c", "b3"});
         p.Node("b1").SetCell(0, L"b");
         p.Node("b2").SetCell(0, L"b");
         p.Node("b3").SetCell(0, L"b");
         s.Show(aNodes);
         s.parent.bOwnSortReversed = true;
       },
       [](TScene& s, TPool&) { s.ClickHeader(0); }},
      {"a long list sorted by its header",
       [aShuffled](TScene& s, TPool& p) {
         s.Show(p.Nodes(aShuffled));
         s.Select({0, 1, 2});
         Focus(s, 2);
       },
       [](TScene& s, TPool&) { s.ClickHeader(0); }},
    };
    for (const TStepCase& tCase : aCases)
    {
      const TOutcome tOne = RunCase(tCase, false);
      const TOutcome tLeast = RunCase(tCase, true);
      EXPECT_EQ(0, tOne.nTurns) << tCase.pszName << ": done inside the call";
      EXPECT_GT(tLeast.nTurns, 3) << tCase.pszName << ": the work went over turns";
      EXPECT_EQ(tOne.aRows, tLeast.aRows) << tCase.pszName;
      EXPECT_EQ(tOne.aSelected, tLeast.aSelected) << tCase.pszName;
      EXPECT_EQ(tOne.strFocused, tLeast.strFocused) << tCase.pszName;
    }
  });
}

// What the one-step results above are compared with must itself be right.
TEST(ListViewStepsGuiTest, TheOneStepResultsAreTheMergesAndSorts)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.parent.SetMultiSelectFlag(true);
    TPool p;
    TNames aMany = Numbered(0, 150);
    s.Show(p.Nodes(aMany));
    s.pView->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Focus(s, 3);
    TNames aMore = aMany;
    aMore.insert(aMore.begin() + 40, "new");
    s.pView->SetStepTime(0);
    Merge(s, p, aMore);
    EXPECT_TRUE(s.pView->HasPendingWork());
    EXPECT_EQ(150, s.pView->GetItemCount()) << "the old rows stay until the end";
    RunTurns(*s.pView);
    EXPECT_EQ(aMore, s.Rows());
    EXPECT_EQ(aMany, s.Selected());
    EXPECT_EQ("n1003", s.Focused());
  });
}

// A row the user chooses while a merge goes on over turns (a click, or the
// row a context menu opens on, before a background refresh has ended)
// stays chosen when the rows switch, at whichever turn the choice fell;
// before, a choice made after the work had taken the selection was lost and
// a command from that menu found no row.
TEST(ListViewStepsGuiTest, AChoiceMadeWhileAMergeGoesOnIsKept)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const TNames aOld = Numbered(0, 12);
    TNames aNew(aOld.rbegin(), aOld.rend());
    aNew.insert(aNew.begin() + 5, "new");
    auto fnStart = [&](TScene& s, TPool& p) {
      s.Show(p.Nodes(aOld));
      s.Select({2});
      Focus(s, 2);
      s.pView->SetStepTime(0);
      Merge(s, p, aNew);
    };
    int nTurns = 0;
    {
      TScene s;
      TPool p;
      fnStart(s, p);
      nTurns = RunTurns(*s.pView);
    }
    ASSERT_GT(nTurns, 10) << "the merge went over turns";
    for (int nAt = 0; nAt < nTurns; ++nAt)
    {
      TScene s;
      TPool p;
      fnStart(s, p);
      for (int i = 0; i < nAt && s.pView->HasPendingWork(); ++i)
      {
        wxIdleEvent tIdle;
        s.pView->ProcessWindowEvent(tIdle);
      }
      ASSERT_TRUE(s.pView->HasPendingWork()) << nAt;
      // As a right click on row 7 does: the old choice goes, the row is
      // selected and focused.
      const std::string strChosen = s.Rows()[7];
      s.pView->SetItemState(2, 0, wxLIST_STATE_SELECTED);
      s.pView->SetItemState(7, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      RunTurns(*s.pView);
      EXPECT_EQ(aNew, s.Rows()) << "chosen before turn " << nAt;
      EXPECT_EQ(TNames{strChosen}, s.Selected()) << "chosen before turn " << nAt;
      EXPECT_EQ(strChosen, s.Focused()) << "chosen before turn " << nAt;
    }
  });
}

TEST(ListViewStepsGuiTest, ReportsDuringTheWorkAreAppliedOrRestartTheWalk)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    TPool p;
    s.Show(p.Nodes({"c", "a", "b"}));
    s.pView->SetStepTime(0);
    // A report for a row's node while the rows are sorted waits for the
    // end of the sort, and then merges.
    s.ClickHeader(0);
    wxIdleEvent tTurn;
    s.pView->ProcessWindowEvent(tTurn);
    ASSERT_TRUE(s.pView->HasPendingWork());
    s.Quietly(p.Nodes({"c", "a", "b", "d"}));
    s.pView->Refresh(CNodePtr(&p.Node("a")), false);
    RunPass();
    EXPECT_TRUE(s.pView->HasPendingWork());
    RunTurns(*s.pView);
    EXPECT_EQ(TNames({"a", "b", "c"}), s.Rows()) << "the sort ends first";
    RunPass();
    RunTurns(*s.pView);
    EXPECT_EQ(TNames({"a", "b", "c", "d"}), s.Rows()) << "then the report merges";

    // A report for the shown node while a merge walks starts the walk
    // again: its end shows the latest children, and nothing follows.
    Merge(s, p, {"a", "b", "c", "d", "e"});
    s.pView->ProcessWindowEvent(tTurn);
    ASSERT_TRUE(s.pView->HasPendingWork());
    s.Quietly(p.Nodes({"a", "b", "c", "d", "e", "f"}));
    s.pView->Refresh(CNodePtr(&s.parent), false);
    RunPass();
    RunTurns(*s.pView);
    EXPECT_EQ(TNames({"a", "b", "c", "d", "e", "f"}), s.Rows());
    RunPass();
    EXPECT_FALSE(s.pView->HasPendingWork()) << "no merge left to do";

    // A header click while a merge walks sorts what the walk finds.
    s.parent.SetListSortCol(-1);
    Merge(s, p, {"f", "e", "d", "c", "b", "a"});
    s.pView->ProcessWindowEvent(tTurn);
    ASSERT_TRUE(s.pView->HasPendingWork());
    s.ClickHeader(0);
    RunTurns(*s.pView);
    EXPECT_EQ(TNames({"a", "b", "c", "d", "e", "f"}), s.Rows());
  });
}

TEST(ListViewStepsGuiTest, TheWorkHoldsDeletionsAndTheBusyCursorUntilItEndsOrTheNodeIsLeft)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    TPool p;
    CApplication& tApp = *CApplication::GetInstance();
    s.Show(p.Nodes({"a", "b"}));
    EXPECT_FALSE(tApp.AreNodeDeletesHeld()) << "a small merge is done inside the call";
    s.pView->SetStepTime(0);
    Merge(s, p, {"b", "a", "c"});
    EXPECT_TRUE(tApp.AreNodeDeletesHeld());
    EXPECT_TRUE(wxIsBusy());
    bool bGone = false;
    CListNode* pDropped = new CListNode(L"dropped");
    pDropped->SetGone(&bGone);
    tApp.AddDeferredNodeDelete(CNodePtr(pDropped));
    RunPass();
    EXPECT_FALSE(bGone) << "the rows shown may still name a node the idle pass would delete";
    RunTurns(*s.pView);
    EXPECT_FALSE(tApp.AreNodeDeletesHeld());
    EXPECT_FALSE(wxIsBusy());
    RunPass();
    EXPECT_TRUE(bGone) << "deleted once the work is done";

    Merge(s, p, {"a", "b"});
    ASSERT_TRUE(s.pView->HasPendingWork());
    s.pView->OnNavigateAway(true);
    EXPECT_FALSE(s.pView->HasPendingWork());
    EXPECT_FALSE(tApp.AreNodeDeletesHeld());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(0, s.pView->GetItemCount());
  });
}

} // namespace
} // namespace KOLVEX
