// Progress on the GUI thread: when the shared dialog shows, multi-progress
// runs begun explicitly or by a lone step, cancelling, and the do-cancel
// setting with its ten-second hold.

#include "ProxyFixture.h"
#include "VRMProgressCancel.h"

#include <algorithm>

using namespace KOLVEX;
using KOLVEX::TEST::CFakeClock;
using KOLVEX::TEST::CProxyFixture;

namespace {

// Drives a proxy's progress calls on the main test thread and compares the ordered strings the
// fake dialog records with what each step should send. The fake clock moves only when a test
// advances it, so the time limits are checked to the millisecond. A begin opens state in the
// proxy, the client side and the dialog, and the matching end has to close it again. The table
// tests empty the dialog's log before each row, because the dialog is shared by the whole test.
class ProgressTest : public CProxyFixture
{
protected:
  // Matches the whole recorded string, so a call with arguments has to be spelled out in full. The
  // result is 0 when no dialog was made, since the log is then empty.
  int CountCalls(const std::string& strCall) const
  {
    const std::vector<std::string> aCalls = DialogCalls();
    return static_cast<int>(std::count(aCalls.begin(), aCalls.end(), strCall));
  }
  // Compares only the start of the string, so each entry keeps its value in brackets and the order
  // of the changes can be checked too.
  std::vector<std::string> DoCancelCalls() const
  {
    std::vector<std::string> aCalls;
    for (const std::string& strCall : DialogCalls())
      if (strCall.rfind("SetDoCancel", 0) == 0)
        aCalls.push_back(strCall);
    return aCalls;
  }
};

} // namespace

TEST_F(ProgressTest, TheDialogShowsOnlyForOperationsThatTakeLong)
{
  struct TUpdate
  {
    // Counted from the begin of the step, not from the previous update.
    int64_t nAtMs;
    int nPercent;
  };
  struct TRow
  {
    const char* pszName;
    std::vector<TUpdate> aUpdates;
    // The update at which the dialog shows; -1 never.
    int nShowsAt;
  };
  // Together the rows fix three limits: nothing shows up to and including 1,000 ms; after that a
  // step at 75% or less shows; beyond 5,000 ms any step shows. In the third row 90% at 5,000 ms
  // still waits and 95% at 5,001 ms shows, which is index 3.
  const TRow aRows[] = {
    {"900 ms never shows", {{300, 10}, {600, 30}, {900, 60}}, -1},
    {"20% at 1.5 s shows then", {{500, 5}, {1500, 20}, {2500, 40}}, 1},
    {"80% at 1.5 s waits for 5 s", {{1500, 80}, {3000, 85}, {5000, 90}, {5001, 95}, {6000, 99}}, 3},
    {"just over a second", {{1000, 10}, {1001, 10}}, 1},
    {"75% is not nearly complete", {{1500, 75}}, 0},
    {"76% is", {{1500, 76}}, -1},
  };
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    Dialog().ClearCalls();
    Proxy().OnProgressBegin(L"Copying", 100, false, false);
    int64_t nNow = 0;
    int nShownAt = -1;
    for (size_t i = 0; i < row.aUpdates.size(); ++i)
    {
      // Advance takes a distance, so the absolute times are turned into gaps: 500 then 1500
      // advances by 500 and by 1,000.
      CFakeClock::Advance(row.aUpdates[i].nAtMs - nNow);
      nNow = row.aUpdates[i].nAtMs;
      const int nShowsBefore = CountCalls("ShowIfApplicable");
      Proxy().OnProgressUpdate(row.aUpdates[i].nPercent, L"file");
      // Comparing the count before and after ties the show to this very update, and the test for a
      // negative value keeps the first one.
      if (CountCalls("ShowIfApplicable") > nShowsBefore && nShownAt < 0)
        nShownAt = static_cast<int>(i);
    }
    EXPECT_EQ(nShownAt, row.nShowsAt);
    // Past five seconds a dialog not shown yet shows; a shown one does not
    // show twice.
    CFakeClock::Advance(20000);
    Proxy().OnProgressUpdate(100, L"file");
    // Holds for rows that expect -1 as well: the 76% row gets its one show only now, at 21.5 s,
    // although the step stands at 100%.
    EXPECT_EQ(CountCalls("ShowIfApplicable"), 1);
    if (row.nShowsAt >= 0)
    {
      // The dialog has to be centred directly after it shows. Both asserts come first because the
      // iterator is read one past the show.
      const std::vector<std::string> aCalls = DialogCalls();
      auto itShow = std::find(aCalls.begin(), aCalls.end(), "ShowIfApplicable");
      ASSERT_NE(itShow, aCalls.end());
      ASSERT_NE(itShow + 1, aCalls.end());
      EXPECT_EQ(*(itShow + 1), "Centre(wxBOTH)");
    }
    // Closes the lone step, so that the next row's begin opens a new one with nothing shown yet.
    Proxy().OnProgressEnd();
  }
}

TEST_F(ProgressTest, AShownDialogIsNeverShownAgainEvenWhenAHostHidesIt)
{
  // With a host callback the dialog never reports itself shown: only the
  // proxy's own memory stops a second show.
  Dialog().InstallHostCallback();
  Proxy().OnMultiProgressBegin(L"Copying", 1);
  Proxy().OnProgressBegin(L"Step", 100, false, false);
  CFakeClock::Advance(1500);
  // 20% at 1.5 s meets the early rule and gives the single show. The later updates, from 11.5 s
  // on, are past five seconds and would show again without that memory.
  Proxy().OnProgressUpdate(20, nullptr);
  CFakeClock::Advance(10000);
  Proxy().OnProgressUpdate(30, nullptr);
  Proxy().OnProgressUpdate(40, nullptr);
  EXPECT_EQ(CountCalls("ShowIfApplicable"), 1);
}

TEST_F(ProgressTest, AStepBegunWithShowNowShowsAndCentresAtOnce)
{
  Proxy().OnMultiProgressBegin(L"Copying", 2);
  // The third argument comes out as the last value of NextProgress; the fourth asks for the show,
  // which happens before the step reaches the dialog.
  Proxy().OnProgressBegin(L"Step", 10, true, true);
  CFakeClock::Advance(6000);
  // Six seconds would be enough for a show by time, so its absence from the log proves that the
  // show at the begin was remembered.
  Proxy().OnProgressUpdate(5, L"half");
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"SetMaxProgress(2)", "SetMessage(Copying)", "ShowIfApplicable",
                                                     "Centre(wxBOTH)", "NextProgress(Step,10,1)", "Update(5,half)"}));
}

TEST_F(ProgressTest, ALoneStepOpensAndClosesAOneStepMultiProgress)
{
  Proxy().OnProgressBegin(L"Step", 100, false, false);
  // State 2 stands for a multi-progress the step opened itself, 1 for one begun explicitly and 0
  // for none. The end of a step closes state 2 but leaves state 1 alone.
  EXPECT_EQ(Proxy().GetMultiProgressState(), 2);
  EXPECT_EQ(m_app.GetWaitCount(), 1);
  EXPECT_EQ(Proxy().GetWaitCount(), 1u);

  Proxy().OnProgressEnd();
  EXPECT_EQ(Proxy().GetMultiProgressState(), 0);
  EXPECT_EQ(m_app.GetWaitCount(), 0);
  EXPECT_EQ(Proxy().GetWaitCount(), 0u);
  // The lone step lends its own text to the multi-progress it opens, with a maximum of one step.
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"SetMaxProgress(1)", "SetMessage(Step)",
                                                     "NextProgress(Step,100,0)", "EndProgress", "HideIfApplicable"}));
}

TEST_F(ProgressTest, AStepInsideAnExplicitMultiProgressLeavesItRunning)
{
  Proxy().OnMultiProgressBegin(L"Job", 2);
  Proxy().OnProgressBegin(L"First", 10, false, false);
  Proxy().OnProgressEnd();
  EXPECT_EQ(Proxy().GetMultiProgressState(), 1);
  EXPECT_EQ(m_app.GetWaitCount(), 1);
  EXPECT_EQ(CountCalls("EndProgress"), 0);

  // Closes the run although only one of the two announced steps took place; the number of steps
  // does not decide the end.
  Proxy().OnMultiProgressEnd();
  EXPECT_EQ(Proxy().GetMultiProgressState(), 0);
  EXPECT_EQ(m_app.GetWaitCount(), 0);
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"SetMaxProgress(2)", "SetMessage(Job)", "NextProgress(First,10,0)",
                                                     "EndProgress", "HideIfApplicable"}));
}

TEST_F(ProgressTest, ACancelledDialogAbortsTheOperation)
{
  Proxy().OnProgressBegin(L"Step", 100, true, false);
  ASSERT_TRUE(Dialog().PressCancel());
  EXPECT_THROW(Proxy().OnProgressUpdate(10, nullptr), VRM::EProgressCancel);
  // The cancel stays pending after it was thrown once, so beginning another step is refused as
  // well.
  EXPECT_THROW(Proxy().OnProgressBegin(L"Next", 100, true, false), VRM::EProgressCancel);
}

TEST_F(ProgressTest, SwitchingDoCancelBackOnIsHeldForTenSeconds)
{
  struct TChange
  {
    // Counted from the previous change, unlike the update times in the table for showing the
    // dialog.
    int64_t nAfterMs;
    bool bValue;
  };
  struct TRow
  {
    const char* pszName;
    std::vector<TChange> aChanges;
    // What reaches the dialog. A change that is held back or alters nothing leaves no entry.
    std::vector<std::string> aDialogCalls;
    bool bFinal;
  };
  // In the last row the second try comes 6,000 + 5,000 = 11,000 ms after switching off and is
  // taken. Had the ignored try at 6,000 ms restarted the hold, only 5,000 ms would have passed.
  const TRow aRows[] = {
    {"on again after 3 s is ignored", {{0, false}, {3000, true}}, {"SetDoCancel(0)"}, false},
    {"on again after 11 s is taken", {{0, false}, {11000, true}}, {"SetDoCancel(0)", "SetDoCancel(1)"}, true},
    {"9,999 ms is still held", {{0, false}, {9999, true}}, {"SetDoCancel(0)"}, false},
    {"10 s is not", {{0, false}, {10000, true}}, {"SetDoCancel(0)", "SetDoCancel(1)"}, true},
    {"off is always taken", {{0, false}, {11000, true}, {1, false}},
     {"SetDoCancel(0)", "SetDoCancel(1)", "SetDoCancel(0)"}, false},
    {"the same value does nothing", {{20000, true}, {0, true}}, {}, true},
    {"a held change does not restart the hold", {{0, false}, {6000, true}, {5000, true}},
     {"SetDoCancel(0)", "SetDoCancel(1)"}, true},
  };
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    // The value and the start of the hold belong to the proxy, so each row needs one without
    // earlier changes.
    VRW::TObjectInvokeRef<TEST::CTestProxyBase> pProxy(new TEST::CTestProxyBase());
    // The row before may have left the dialog at false. This comes ahead of ClearCalls so that the
    // reset itself is not counted.
    Dialog().SetDoCancel(true);
    Dialog().ClearCalls();
    CFakeClock::Advance(20000);
    for (const TChange& change : row.aChanges)
    {
      CFakeClock::Advance(change.nAfterMs);
      pProxy->OnProgressSetDoCancel(change.bValue);
    }
    EXPECT_EQ(DoCancelCalls(), row.aDialogCalls);
    EXPECT_EQ(pProxy->IsDoCancel(), row.bFinal);
    // This getter asks the dialog while IsDoCancel asks the proxy, so the two must agree after
    // refused changes too.
    EXPECT_EQ(pProxy->OnProgressGetDoCancel(), row.bFinal) << "the dialog holds what the proxy took";
  }
}

TEST_F(ProgressTest, AllowCancelAndDoCancelAreAskedOfTheDialog)
{
  Proxy().OnProgressSetAllowCancel(true);
  EXPECT_TRUE(Dialog().IsCancelEnabled());
  Proxy().OnProgressSetAllowCancel(false);
  EXPECT_FALSE(Dialog().IsCancelEnabled());

  EXPECT_TRUE(Proxy().OnProgressGetDoCancel());
  // The lock is held by this same thread, so the getter may only try it; waiting for it could
  // never succeed.
  std::unique_lock<std::mutex> busy = Dialog().HoldLock();
  EXPECT_FALSE(Proxy().OnProgressGetDoCancel()) << "a busy dialog answers false";
}

TEST_F(ProgressTest, EndingGivesTheFocusBackToTheParentOrElseTheTopModalDialog)
{
  TEST::CFakeWindow parent;
  TEST::CFakeWindow modal;
  Dialog().SetParent(&parent);
  Proxy().OnMultiProgressBegin(L"Job", 1);
  Proxy().OnMultiProgressEnd();
  EXPECT_EQ(parent.m_aCalls, std::vector<std::string>({"Enable(1)", "SetFocus"}));

  // The parent stays set, which makes this a test of precedence and not just of a missing parent.
  m_frame.SetModalDialogs(true, &modal);
  Proxy().OnMultiProgressBegin(L"Job", 1);
  Proxy().OnMultiProgressEnd();
  EXPECT_EQ(modal.m_aCalls, std::vector<std::string>({"Enable(1)", "SetFocus"}));
  EXPECT_EQ(parent.m_aCalls.size(), 2u) << "a modal dialog takes the focus instead of the parent";
}
