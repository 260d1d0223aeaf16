// The shared progress dialog on the test display: steps, throttled updates
// and estimates on fake clocks, cancel and close, its lock seen from other
// threads, the application's progress state, the host callback, and the
// progress events.

#include "KitFixture.h"
#include "VCMStopWatch.h"
#include "VRMProgressCancel.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXMultiProgressDlg.h"
#include "VWXMultiProgressEvent.h"
#include "VWXProgressChangeEvent.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CMultiProgressDlg;
using VWX::CMultiProgressEvent;
using VWX::CProgressChangeEvent;

// Two fake clocks that stand still until a test moves them: the seconds feed the elapsed and
// remaining times, the milliseconds feed the stop watch behind the throttled refresh. They are
// atomic, so a read from another thread is well defined.
std::atomic<long> s_nSeconds{0};
std::atomic<int64_t> s_nMilliseconds{0};

// A plain function, because the dialog takes its time source as a function pointer and a capturing
// lambda would not convert to one.
long FakeSeconds()
{
  return s_nSeconds.load();
}

int64_t FakeMilliseconds()
{
  return s_nMilliseconds.load();
}

// (value, range) pairs in the order of their arrival.
typedef std::vector<std::pair<int, int>> TChanges;

// A frame whose status bar (when it has one) records the progress changes
// queued on it.
class CRecordingFrame
{
public:
  explicit CRecordingFrame(bool bStatusBar) : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"recording"))
  {
    m_pTarget = m_pFrame;
    // With a status bar the recorder listens there, otherwise on the frame itself, which lets a
    // test show that a frame without a bar is sent nothing.
    if (bStatusBar)
      m_pTarget = m_pFrame->CreateStatusBar();
    m_pTarget->Bind(VWX::wxEVT_PROGRESSCHANGE, &CRecordingFrame::OnChange, this);
  }
  // Changes queued after the test has looked are not recorded any more.
  ~CRecordingFrame()
  {
    // Destroy() only marks the frame for deletion at the next idle time. Until then its status bar
    // can still receive events, and a handler left bound would be called on a recorder that is
    // gone.
    m_pTarget->Unbind(VWX::wxEVT_PROGRESSCHANGE, &CRecordingFrame::OnChange, this);
    m_pFrame->Destroy();
  }

  // What has been queued so far, delivered.
  const TChanges& Changes()
  {
    // The changes are queued, not sent, so they have to be delivered before the list is read.
    wxTheApp->ProcessPendingEvents();
    return m_aChanges;
  }
  void Clear()
  {
    // What is already queued is delivered first and then dropped; clearing alone would let those
    // changes turn up in the next Changes().
    wxTheApp->ProcessPendingEvents();
    m_aChanges.clear();
  }

private:
  void OnChange(CProgressChangeEvent& event) { m_aChanges.emplace_back(event.m_nValue, event.m_nRange); }

  // Belongs to the toolkit and is given up with Destroy(), not delete. The status bar is its child
  // and goes with it.
  wxFrame* m_pFrame;
  wxEvtHandler* m_pTarget;
  TChanges m_aChanges;
};

struct TCallbackCall
{
  void* pData;
  // Keeps a null text apart from an empty one, since strText is empty for both.
  bool bNullText;
  std::string strText;
  int nStep;
  int nOverall;
};

// Global because the callback is a plain function; SetUp() empties it for each test.
std::vector<TCallbackCall> s_aCallbacks;

void RecordCallback(void* pData, const char* pszText, int nStep, int nOverall)
{
  // The text is copied, so the record does not depend on how long the caller's buffer lives. A
  // std::string must not be built from null, hence the test.
  s_aCallbacks.push_back({pData, pszText == nullptr, pszText != nullptr ? pszText : "", nStep, nOverall});
}

// Opens the lock to the test.
class CLockableDlg : public CMultiProgressDlg
{
public:
  CLockableDlg() : CMultiProgressDlg(nullptr) {}
  using CMultiProgressDlg::GetLock;
};

class MultiProgressTest : public TEST::CKitFixture
{
protected:
  void SetUp() override
  {
    TEST::CKitFixture::SetUp();
    s_nSeconds = 1000000;
    s_nMilliseconds = 0;
    s_aCallbacks.clear();
    // Both clocks are installed before GetProgressWindow() creates the dialog, so it does not see
    // real time.
    CMultiProgressDlg::SetSecondsSource(&FakeSeconds);
    VCM::CStopWatch::SetTimeSource(&FakeMilliseconds);
    m_pDlg = wxGetApp().GetProgressWindow();
  }
  void TearDown() override
  {
    // The raw getter returns null when a test has already closed the dialog, whereas
    // GetProgressWindow() would create a new one here.
    if (CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindowRaw())
      pDlg->Destroy();
    // Destroyed windows are deleted at idle time. Events and deletions are dealt with before the
    // fake clocks are taken away and before the base fixture is torn down.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();  // deletes the windows destroyed
    CMultiProgressDlg::SetSecondsSource(nullptr);
    VCM::CStopWatch::SetTimeSource(nullptr);
    TEST::CKitFixture::TearDown();
  }

  // Counts from the value set in SetUp(), so At(0) is the start of the run and At(40) is forty
  // seconds into it.
  static void At(long nSecondsIntoRun) { s_nSeconds = 1000000 + nSecondsIntoRun; }

  // One call opens a refresh window, the next, 100 ms on, refreshes.
  static void RefreshingUpdate(CMultiProgressDlg& tDlg, int nValue, const wchar_t* pszText)
  {
    // Counts as two updates: tests that look at queued changes or callbacks get entries from both
    // calls.
    tDlg.Update(nValue, pszText);
    s_nMilliseconds += 100;
    tDlg.Update(nValue, pszText);
  }

  static void PressCancel(CMultiProgressDlg& tDlg)
  {
    // The event is built by hand and processed at once, so the effects of the cancel are complete
    // when this function returns and no real mouse click is needed.
    wxCommandEvent event(wxEVT_BUTTON, wxID_CANCEL);
    event.SetEventObject(tDlg.GetCancelButton());
    tDlg.GetCancelButton()->GetEventHandler()->ProcessEvent(event);
  }

  static std::string Text(wxStaticText* pLabel) { return pLabel->GetLabelText().utf8_string(); }

  static void Paint(wxWindow* pWindow)
  {
    // Thirty rounds of 20 ms give the display at least 0.6 s to map and draw the window before a
    // screenshot is taken.
    for (int i = 0; i < 30; ++i)
    {
      pWindow->Refresh();
      pWindow->Update();
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
  }

  // The application's, which its window disabler leaves enabled.
  CMultiProgressDlg* m_pDlg = nullptr;
};

// ---- The fresh dialog and its steps ---------------------------------------------------------

TEST_F(MultiProgressTest, FreshDialogShowsEmptyTextsZeroGaugesAndADisabledCancel)
{
  CMultiProgressDlg& tDlg = *m_pDlg;
  EXPECT_EQ(tDlg.GetTitle(), "Kolvex Operation Progress");
  EXPECT_EQ(tDlg.GetName(), "dialogBox");
  EXPECT_TRUE(tDlg.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(Text(tDlg.GetMessageLabel()), "");
  EXPECT_EQ(Text(tDlg.GetStepLabel()), "");
  EXPECT_TRUE(tDlg.GetMessageLabel()->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  for (wxGauge* pGauge : {tDlg.GetOverallGauge(), tDlg.GetStepGauge()})
  {
    EXPECT_EQ(pGauge->GetValue(), 0);
    EXPECT_EQ(pGauge->GetRange(), 100);
    EXPECT_EQ(pGauge->GetMinSize(), wxSize(400, 20));
  }
  EXPECT_EQ(Text(tDlg.GetElapsedLabel()), "0:00:00");
  EXPECT_EQ(Text(tDlg.GetRemainingLabel()), "Unknown");
  std::vector<std::string> aTexts;
  // Goes through the direct children in their order of creation, so the comparison pins down the
  // order of the labels as well as their wording.
  for (wxWindow* pChild : tDlg.GetChildren())
    if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
      aTexts.push_back(Text(pText));
  EXPECT_EQ(aTexts, (std::vector<std::string>{"Overall Progress", "", "Elapsed Time :", "0:00:00", "Remaining Time :",
                                              "Unknown"}));
  wxButton* pCancel = dynamic_cast<wxButton*>(tDlg.FindWindow(wxID_CANCEL));
  ASSERT_NE(pCancel, nullptr);
  EXPECT_EQ(pCancel->GetId(), 5101);
  EXPECT_EQ(pCancel->GetLabelText(), "Cancel");
  EXPECT_FALSE(pCancel->IsEnabled());

  tDlg.Show();
  Paint(&tDlg);
  EXPECT_TRUE(TEST::SaveScreenshot(&tDlg, TEST::ScreenshotDir() + "/progress-fresh.png"));
  tDlg.SetMaxProgress(3);
  tDlg.SetMessage(L"Getting files from the server");
  // Two calls bring the dialog to step 2 of 3, so the second screenshot shows both gauges partly
  // filled.
  tDlg.NextProgress(L"Receiving src/main.cpp", 100, true);
  tDlg.NextProgress(L"Receiving src/main.cpp", 100, true);
  At(40);
  RefreshingUpdate(tDlg, 50, nullptr);
  Paint(&tDlg);
  EXPECT_TRUE(TEST::SaveScreenshot(&tDlg, TEST::ScreenshotDir() + "/progress-running.png"));
  EXPECT_EQ(Text(tDlg.GetMessageLabel()), "Getting files from the server");
  // The message was set while the dialog was already shown; the label must have grown with it, or
  // the text would be cut off.
  EXPECT_GE(tDlg.GetMessageLabel()->GetSize().x, tDlg.GetMessageLabel()->GetBestSize().x);
}

TEST_F(MultiProgressTest, EachStepAdvancesTheOverallGaugeUpToTheLastAndQueuesItsStart)
{
  CRecordingFrame tWithBar(true);
  CRecordingFrame tWithoutBar(false);
  m_pDlg->SetMaxProgress(3);
  // Each step is worth 100 on the overall gauge, whatever its own range: 3 steps give 300.
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetRange(), 300);
  // A step starts at 100 times the number of steps before it. The fourth step exceeds the maximum
  // of 3 and stays at 200, the start of the last one, instead of moving on to 300.
  const struct
  {
    int nRange;
    int nOverall;
  } aSteps[] = {{10, 0}, {20, 100}, {30, 200}, {40, 200}};
  for (const auto& tStep : aSteps)
  {
    tWithBar.Clear();
    m_pDlg->NextProgress(L"step", tStep.nRange, false);
    EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), tStep.nOverall) << tStep.nRange;
    EXPECT_EQ(m_pDlg->GetStepGauge()->GetRange(), tStep.nRange);
    // Starting a step queues exactly one change: value 0 with the range of the new step.
    EXPECT_EQ(tWithBar.Changes(), (TChanges{{0, tStep.nRange}})) << tStep.nRange;
  }
  EXPECT_TRUE(tWithoutBar.Changes().empty());
}

TEST_F(MultiProgressTest, UpdatesRefreshOnlyWhenA100MsWindowCloses)
{
  CRecordingFrame tBar(true);
  int nData = 0;
  m_pDlg->SetProgressCallback(&RecordCallback, &nData);
  m_pDlg->SetMaxProgress(3);
  // Two steps put the overall gauge at 100. The records are cleared afterwards so that only the
  // updates are counted.
  m_pDlg->NextProgress(L"t", 100, true);
  m_pDlg->NextProgress(L"t", 100, true);
  tBar.Clear();
  s_aCallbacks.clear();

  m_pDlg->Update(50, nullptr);  // opens the window
  s_nMilliseconds += 99;
  m_pDlg->Update(60, nullptr);  // too soon
  // At 99 ms neither gauge has moved, yet both updates were queued for the status bar and reported
  // to the callback: the throttle holds back the dialog's own display.
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), 100);
  EXPECT_EQ(m_pDlg->GetStepGauge()->GetValue(), 0);
  EXPECT_EQ(tBar.Changes(), (TChanges{{50, 100}, {60, 100}}));
  EXPECT_EQ(s_aCallbacks.size(), 2u);

  s_nMilliseconds += 1;
  tBar.Clear();
  m_pDlg->Update(50, nullptr);
  // Now the window is 100 ms old and the refresh happens: 100 from the finished step plus 50 of
  // 100 makes 150. This update queues its change twice.
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), 150);
  EXPECT_EQ(m_pDlg->GetStepGauge()->GetValue(), 50);
  EXPECT_EQ(tBar.Changes(), (TChanges{{50, 100}, {50, 100}}));

  // Time spent between windows does not count. Even 500 ms after the last refresh, this update
  // just opens a window and leaves the gauge at 150.
  s_nMilliseconds += 500;
  m_pDlg->Update(80, nullptr);  // the first after a refresh opens a new window
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), 150);

  s_nMilliseconds += 100;
  tBar.Clear();
  // The window is due, but 101 lies above the range of 100: gauges and step text stay as they
  // were, while the change is still queued once.
  m_pDlg->Update(101, L"above");
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), 150);
  EXPECT_EQ(m_pDlg->GetStepGauge()->GetValue(), 50);
  EXPECT_EQ(Text(m_pDlg->GetStepLabel()), "t");
  EXPECT_EQ(tBar.Changes(), (TChanges{{101, 100}}));
}

// ---- Estimates ------------------------------------------------------------------------------

TEST_F(MultiProgressTest, RemainingTimeIsEstimatedFromStepsAndPositions)
{
  // Capped: one step took 300 s, the other 29 would take 8700 s, so 2:00:00 is shown. Step and
  // whole: half the step took 100 s, leaving 100 s, and 150 of 200 took 200 s, leaving 200 * 50 /
  // 150 = 66 s. A fifth or less: 50 of 1000 overall is too little for a whole estimate.
  const struct
  {
    const char* pszCase;
    int nSteps;
    int nRange;
    std::vector<long> aStepStarts;
    int nValue;  // 0: no update
    long nUpdateAt;
    int nOverall;
    const char* pszRemaining;
  } aCases[] = {
    {"capped at two hours", 30, 100, {0, 300}, 0, 0, 100, "2:00:00"},
    {"first step", 30, 100, {0}, 0, 0, 0, "Unknown"},
    {"a fifth or less", 10, 100, {0}, 50, 100, 50, "0:01:40 / unknown"},
    {"step and whole", 2, 100, {0, 100}, 50, 200, 150, "0:01:40 / 0:01:06"},
    {"byte counts", 3, 2000000000, {0, 10}, 1000000000, 20, 150, "0:00:10 / 0:00:20"},
  };
  for (const auto& tCase : aCases)
  {
    // A dialog of its own for each row, so no step, start time or open refresh window carries over
    // from the row before.
    CMultiProgressDlg* pDlg = new CMultiProgressDlg(nullptr);
    // The clock goes back to the start before SetMaxProgress(), since the previous row left it at
    // a later time.
    At(0);
    pDlg->SetMaxProgress(tCase.nSteps);
    for (long nStart : tCase.aStepStarts)
    {
      At(nStart);
      pDlg->NextProgress(L"step", tCase.nRange, true);
    }
    if (tCase.nValue != 0)
    {
      At(tCase.nUpdateAt);
      // A single Update() would merely open the refresh window and leave the estimate of the
      // step's start in the label. In the byte-count row, scaling 1000000000 to a hundred-point
      // step would overflow 32 bits if multiplied first.
      RefreshingUpdate(*pDlg, tCase.nValue, nullptr);
    }
    EXPECT_EQ(pDlg->GetOverallGauge()->GetValue(), tCase.nOverall) << tCase.pszCase;
    EXPECT_EQ(Text(pDlg->GetRemainingLabel()), tCase.pszRemaining) << tCase.pszCase;
    pDlg->Destroy();
  }
}

TEST_F(MultiProgressTest, ElapsedTimeAndNearlyComplete)
{
  m_pDlg->SetMaxProgress(3);
  m_pDlg->NextProgress(L"a", 100, true);
  m_pDlg->NextProgress(L"b", 100, true);
  m_pDlg->NextProgress(L"c", 100, true);
  // 3725 s are one hour, two minutes and five seconds.
  At(3725);
  RefreshingUpdate(*m_pDlg, 25, nullptr);
  EXPECT_EQ(Text(m_pDlg->GetElapsedLabel()), "1:02:05");
  // Two finished steps and 25 of the third make 225 of 300, exactly three quarters, which does not
  // count as nearly complete yet; 226 does.
  EXPECT_EQ(m_pDlg->GetOverallGauge()->GetValue(), 225);
  EXPECT_FALSE(m_pDlg->IsNearlyComplete());
  RefreshingUpdate(*m_pDlg, 26, nullptr);
  EXPECT_TRUE(m_pDlg->IsNearlyComplete());
}

// ---- Cancel and close -----------------------------------------------------------------------

TEST_F(MultiProgressTest, CancelWaitsForDoCancelOrHidesAtOnce)
{
  m_pDlg->Show();
  m_pDlg->SetMaxProgress(2);
  m_pDlg->NextProgress(L"t", 100, true);
  // With this off, a cancel is noted and the button disabled, but the dialog stays up until
  // SetDoCancel(true).
  m_pDlg->SetDoCancel(false);
  EXPECT_TRUE(m_pDlg->GetCancelButton()->IsEnabled());
  PressCancel(*m_pDlg);
  EXPECT_FALSE(m_pDlg->GetCancelButton()->IsEnabled());
  EXPECT_TRUE(m_pDlg->IsShown());
  EXPECT_TRUE(m_pDlg->IsPendingCancel());
  // Moves far past the 100 ms, so the unchanged gauge and text below are due to the cancel and not
  // to the throttle.
  s_nMilliseconds += 1000;
  EXPECT_THROW(m_pDlg->Update(50, L"changed"), VRM::EProgressCancel);
  // The second call throws too: reporting the cancel does not use it up, so a worker that swallows
  // one exception is stopped by its next call.
  EXPECT_THROW(m_pDlg->Update(50, L"changed"), VRM::EProgressCancel);
  EXPECT_EQ(m_pDlg->GetStepGauge()->GetValue(), 0);
  EXPECT_EQ(Text(m_pDlg->GetStepLabel()), "t");
  EXPECT_THROW(m_pDlg->NextProgress(L"next", 100, true), VRM::EProgressCancel);
  EXPECT_TRUE(m_pDlg->IsPendingCancel());
  // Carries out the cancel that was held back, hiding the dialog at once.
  m_pDlg->SetDoCancel(true);
  EXPECT_FALSE(m_pDlg->IsShown());

  // Starts over for the other case: cancelling is now allowed, so a press hides the dialog
  // immediately.
  m_pDlg->EndProgress();
  m_pDlg->SetMaxProgress(1);
  m_pDlg->NextProgress(L"t", 100, true);
  m_pDlg->Show();
  PressCancel(*m_pDlg);
  EXPECT_FALSE(m_pDlg->IsShown());
  EXPECT_TRUE(m_pDlg->IsPendingCancel());
}

TEST_F(MultiProgressTest, PendingCancelIsForgottenByTheOperationsThatStartAgain)
{
  const struct
  {
    const char* pszOperation;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    void (*pfnRun)(CMultiProgressDlg&);
  } aCases[] = {
    {"SetMessage", [](CMultiProgressDlg& tDlg) { tDlg.SetMessage(L"m"); }},
    {"SetMaxProgress", [](CMultiProgressDlg& tDlg) { tDlg.SetMaxProgress(2); }},
    {"EndProgress", [](CMultiProgressDlg& tDlg) { tDlg.EndProgress(); }},
  };
  for (const auto& tCase : aCases)
  {
    m_pDlg->SetMaxProgress(2);
    m_pDlg->NextProgress(L"t", 100, false);
    PressCancel(*m_pDlg);
    // An ASSERT, because without a pending cancel the check after the operation would pass for no
    // reason.
    ASSERT_TRUE(m_pDlg->IsPendingCancel());
    tCase.pfnRun(*m_pDlg);
    EXPECT_FALSE(m_pDlg->IsPendingCancel()) << tCase.pszOperation;
    m_pDlg->EndProgress();
  }
}

TEST_F(MultiProgressTest, CloseDuringAnOperationCancelsItAndKeepsTheDialog)
{
  CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  ASSERT_EQ(wxGetApp().GetProgressWindow(), pDlg);
  pDlg->Show();
  pDlg->SetMaxProgress(2);
  pDlg->NextProgress(L"t", 100, true);
  // Close() returns false when the close is vetoed.
  EXPECT_FALSE(pDlg->Close(false));  // vetoed, and hidden as a cancel
  // Had the dialog been destroyed, it would be deleted here and the raw getter below would notice.
  wxTheApp->ProcessIdle();  // deletes the windows destroyed
  EXPECT_EQ(wxGetApp().GetProgressWindowRaw(), pDlg);
  EXPECT_FALSE(pDlg->IsShown());
  EXPECT_TRUE(pDlg->IsPendingCancel());
  EXPECT_THROW(pDlg->Update(10, nullptr), VRM::EProgressCancel);

  pDlg->EndProgress();
  pDlg->SetMaxProgress(2);
  pDlg->NextProgress(L"t", 100, true);
  // The same close with cancelling held back: the dialog stays visible with its button disabled,
  // just as after a press of Cancel.
  pDlg->SetDoCancel(false);
  pDlg->Show();
  EXPECT_FALSE(pDlg->Close(false));  // vetoed
  EXPECT_TRUE(pDlg->IsShown());
  EXPECT_FALSE(pDlg->GetCancelButton()->IsEnabled());
  EXPECT_TRUE(pDlg->IsPendingCancel());
  pDlg->EndProgress();
  EXPECT_EQ(wxGetApp().GetProgressWindowRaw(), pDlg);
}

TEST_F(MultiProgressTest, ForcedCloseKeepsTheDialogForWorkersUntilTheOperationEnds)
{
  CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  pDlg->Show();
  pDlg->SetMaxProgress(2);
  pDlg->NextProgress(L"t", 100, false);
  std::atomic<bool> bStop{false};
  std::atomic<bool> bSeen{false};
  // Stands for a worker still using the dialog while it is closed. It polls because
  // IsPendingCancel() also answers false while another thread holds the lock, so one false means
  // nothing.
  std::thread tWorker([&] {
    while (!bStop.load() && !bSeen.load())
      if (pDlg->IsPendingCancel())
        bSeen = true;
  });
  // A forced close cannot be vetoed, so the dialog has to survive by hiding itself and putting off
  // its destruction.
  pDlg->Close(true);
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();  // deletes the windows destroyed
  EXPECT_EQ(wxGetApp().GetProgressWindowRaw(), pDlg);
  EXPECT_FALSE(pDlg->IsShown());
  // Waits about a second at most. bStop then ends the worker even if it saw nothing, so join()
  // cannot hang; the checks before it are EXPECTs, since leaving the test with the thread unjoined
  // would end the program.
  for (int i = 0; i < 500 && !bSeen.load(); ++i)
    wxMilliSleep(2);
  bStop = true;
  tWorker.join();
  EXPECT_TRUE(bSeen.load());

  // The end of the operation carries out the delayed close: the application forgets the dialog at
  // once, while the object lives until idle time. That is why the next call on pDlg must come
  // before ProcessIdle().
  pDlg->EndProgress();
  EXPECT_EQ(wxGetApp().GetProgressWindowRaw(), nullptr);
  pDlg->HideIfApplicable();  // what the connection layer does next
  wxTheApp->ProcessIdle();  // deletes the windows destroyed
  CMultiProgressDlg* pNext = wxGetApp().GetProgressWindow();
  ASSERT_NE(pNext, nullptr);
  EXPECT_FALSE(pNext->IsPendingCancel());
  EXPECT_EQ(pNext->GetOverallGauge()->GetValue(), 0);
}

TEST_F(MultiProgressTest, CloseOutsideAnOperationDestroysTheDialog)
{
  CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  pDlg->Show();
  EXPECT_TRUE(pDlg->Close(false));
  // The application's pointer is cleared by the close itself, before the window is deleted, so the
  // next request gets a new dialog.
  EXPECT_EQ(wxGetApp().GetProgressWindowRaw(), nullptr);
  wxTheApp->ProcessIdle();  // deletes the windows destroyed
  EXPECT_NE(wxGetApp().GetProgressWindow(), nullptr);
}

// A window closed a moment ago stays until the next idle time deletes it,
// and would take a dialog parented to it along, leaving the application
// and the workers that were handed the dialog holding a deleted window.
TEST_F(MultiProgressTest, AWindowClosedAMomentAgoIsNoParentForTheDialog)
{
  // The fixture's dialog has to go first; otherwise GetProgressWindow() would return it and no
  // parent would be chosen.
  m_pDlg->Destroy();
  wxTheApp->ProcessIdle();  // deletes the windows destroyed
  ASSERT_EQ(wxGetApp().GetProgressWindowRaw(), nullptr);
  wxFrame* pClosed = new wxFrame(nullptr, wxID_ANY, L"closed");
  pClosed->Show();
  pClosed->Destroy();
  // The toolkit keeps the only shown window up until it is deleted.
  ASSERT_TRUE(pClosed->IsShown());

  CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  EXPECT_NE(pDlg->GetParent(), pClosed);
  wxTheApp->ProcessIdle();  // deletes the closed frame
  // Deleting the frame would have deleted a dialog parented to it, and the raw getter would not
  // return pDlg any more.
  ASSERT_EQ(wxGetApp().GetProgressWindowRaw(), pDlg);
  EXPECT_EQ(pDlg->GetTitle(), "Kolvex Operation Progress");
}

// ---- The lock and the application's progress state ------------------------------------------

TEST_F(MultiProgressTest, QueriesAnswerFalseWhileAnotherThreadHoldsTheLock)
{
  CLockableDlg* pDlg = new CLockableDlg;
  pDlg->Show();  // wait registered
  pDlg->SetMaxProgress(2);
  pDlg->NextProgress(L"t", 100, false);
  PressCancel(*pDlg);
  pDlg->SetDoCancel(true);
  // All three answers must be true beforehand, so that a false below can come only from the lock
  // being held.
  ASSERT_TRUE(pDlg->IsPendingCancel() && pDlg->GetDoCancel() && pDlg->IsWaitRegistered());

  // Handshake between the threads: 1 says that the lock is held, 2 asks the holder to release it.
  std::atomic<int> nStage{0};
  std::thread tHolder([&] {
    pDlg->GetLock().Lock();
    nStage = 1;
    while (nStage.load() != 2)
      std::this_thread::yield();
    pDlg->GetLock().Unlock();
  });
  while (nStage.load() != 1)
    std::this_thread::yield();
  // The queries do not wait for the lock; they give up and answer false. A caller must therefore
  // read false as no or not known just now, and ask again.
  EXPECT_FALSE(pDlg->IsPendingCancel());
  EXPECT_FALSE(pDlg->GetDoCancel());
  EXPECT_FALSE(pDlg->IsWaitRegistered());
  nStage = 2;
  tHolder.join();
  EXPECT_TRUE(pDlg->IsPendingCancel() && pDlg->GetDoCancel() && pDlg->IsWaitRegistered());

  // The GUI thread takes the lock again inside the operations that hold it.
  pDlg->GetLock().Lock();
  pDlg->SetMaxProgress(1);
  pDlg->NextProgress(L"again", 100, true);
  // SetMaxProgress() has dropped the pending cancel but left the permission to cancel as it was.
  EXPECT_TRUE(pDlg->IsPendingCancel() == false && pDlg->GetDoCancel());
  pDlg->GetLock().Unlock();
  pDlg->EndProgress();
  pDlg->Destroy();
}

TEST_F(MultiProgressTest, ShowingRegistersTheProgressWaitOncePerOperation)
{
  CRecordingFrame tBar(true);
  // The count is compared with its value at the start, since other waits may be registered
  // already.
  const int nBefore = wxGetApp().GetWaitCount();
  m_pDlg->SetMaxProgress(2);
  m_pDlg->Show();
  m_pDlg->Hide();
  m_pDlg->Show();
  // Hiding does not give the wait back, so showing the dialog again within the operation does not
  // add a second one.
  EXPECT_EQ(wxGetApp().GetWaitCount(), nBefore + 1);
  EXPECT_TRUE(wxGetApp().IsProgressDlgActive());
  EXPECT_TRUE(m_pDlg->IsWaitRegistered());
  tBar.Clear();
  m_pDlg->EndProgress();
  EXPECT_EQ(wxGetApp().GetWaitCount(), nBefore);
  EXPECT_FALSE(wxGetApp().IsProgressDlgActive());
  EXPECT_FALSE(m_pDlg->IsWaitRegistered());
  // A change of (-1, -1) tells the status bar that the operation is over.
  EXPECT_EQ(tBar.Changes(), (TChanges{{-1, -1}}));
  // Ending twice must not give back a wait that is no longer held, or the count would fall below
  // its start.
  m_pDlg->EndProgress();
  EXPECT_EQ(wxGetApp().GetWaitCount(), nBefore);

  m_pDlg->Hide();
  m_pDlg->SetMaxProgress(1);
  m_pDlg->Show();
  EXPECT_EQ(wxGetApp().GetWaitCount(), nBefore + 1);
  m_pDlg->EndProgress();
  EXPECT_EQ(wxGetApp().GetWaitCount(), nBefore);
}

// ---- The host callback, parents and texts ---------------------------------------------------

TEST_F(MultiProgressTest, HostCallbackGetsStepTextAndPositionsAndTheDialogStaysHidden)
{
  int nData = 0;
  m_pDlg->SetProgressCallback(&RecordCallback, &nData);
  // With a host callback set the host shows the progress itself, so this call leaves the dialog
  // hidden.
  m_pDlg->ShowIfApplicable();
  EXPECT_FALSE(m_pDlg->IsShown());
  m_pDlg->SetMaxProgress(3);
  m_pDlg->SetMessage(L"the message line");
  m_pDlg->NextProgress(L"t", 100, true);  // overall still 0
  m_pDlg->NextProgress(L"", 100, true);   // no text
  // Neither step was reported: the first because the overall position was still 0, the second, at
  // 100, because its text was empty.
  EXPECT_TRUE(s_aCallbacks.empty());
  m_pDlg->NextProgress(L"t", 100, true);
  s_aCallbacks.clear();
  // Step 2 of 3 once more, for the positions the table of the issue gives.
  m_pDlg->SetMaxProgress(3);
  // SetMaxProgress() has restarted the count, so these two calls reach step 2 with 100 overall;
  // the update to 50 then makes 150.
  m_pDlg->NextProgress(L"t", 100, true);
  m_pDlg->NextProgress(L"t", 100, true);
  s_aCallbacks.clear();
  RefreshingUpdate(*m_pDlg, 50, nullptr);
  ASSERT_FALSE(s_aCallbacks.empty());
  // A reference into the vector, valid only until the next callback is recorded. The checks on it
  // must stay before EndProgress(), which adds an entry and may move the elements.
  const TCallbackCall& tLast = s_aCallbacks.back();
  EXPECT_EQ(tLast.pData, &nData);
  EXPECT_EQ(tLast.strText, "t");
  EXPECT_EQ(tLast.nStep, 50);
  EXPECT_EQ(tLast.nOverall, 150);
  m_pDlg->EndProgress();
  // The end is reported as a null text with both positions 0, which differs from an empty text.
  EXPECT_TRUE(s_aCallbacks.back().bNullText);
  EXPECT_EQ(s_aCallbacks.back().nStep, 0);
  EXPECT_EQ(s_aCallbacks.back().nOverall, 0);
  // A direct Show() still works with a callback set, and HideIfApplicable() then leaves the dialog
  // alone.
  m_pDlg->Show();
  m_pDlg->HideIfApplicable();
  EXPECT_TRUE(m_pDlg->IsShown());
}

TEST_F(MultiProgressTest, HidingReparentsTheDialogToTheMainFrame)
{
  ASSERT_NE(VWX::GetMainFrameWindow(), nullptr);
  wxFrame* pOther = new wxFrame(nullptr, wxID_ANY, L"other");
  CMultiProgressDlg* pDlg = new CMultiProgressDlg(pOther);
  EXPECT_EQ(pDlg->GetParent(), pOther);
  pDlg->ShowIfApplicable();
  EXPECT_TRUE(pDlg->IsShown());
  pDlg->HideIfApplicable();
  EXPECT_FALSE(pDlg->IsShown());
  // The new parent lets the former one be destroyed without taking the dialog along as its child.
  EXPECT_EQ(pDlg->GetParent(), VWX::GetMainFrameWindow());
  pDlg->Destroy();
  pOther->Destroy();
}

TEST_F(MultiProgressTest, NullAndEmptyTexts)
{
  m_pDlg->SetMaxProgress(2);
  m_pDlg->SetMessage(L"m");
  m_pDlg->SetMessage(nullptr);
  EXPECT_EQ(Text(m_pDlg->GetMessageLabel()), "");
  m_pDlg->NextProgress(L"step text", 100, true);
  // In an update a null text means no change, so the step keeps the text it was started with.
  RefreshingUpdate(*m_pDlg, 10, nullptr);
  EXPECT_EQ(Text(m_pDlg->GetStepLabel()), "step text");
  // An empty text, in contrast, clears the label, and the gauge still moves.
  RefreshingUpdate(*m_pDlg, 20, L"");
  EXPECT_EQ(Text(m_pDlg->GetStepLabel()), "");
  EXPECT_EQ(m_pDlg->GetStepGauge()->GetValue(), 20);
  // For a new step null clears the text; there is no earlier one to keep, unlike in an update.
  m_pDlg->NextProgress(nullptr, 100, true);
  EXPECT_EQ(Text(m_pDlg->GetStepLabel()), "");
}

// ---- Events ---------------------------------------------------------------------------------

// Sits in front of the main frame's own handlers and keeps a copy of each
// progress event that reaches them.
class CFrameTap : public wxEvtHandler
{
public:
  CFrameTap() { Bind(VWX::wxEVT_MULTIPROGRESS, &CFrameTap::OnEvent, this); }

  std::vector<std::unique_ptr<CMultiProgressEvent>> m_aSeen;

private:
  void OnEvent(CMultiProgressEvent& event)
  {
    // The event belongs to the dispatcher and is gone after the call, so a clone is kept. Clone()
    // returns a wxEvent pointer, hence the cast.
    m_aSeen.emplace_back(static_cast<CMultiProgressEvent*>(event.Clone()));
    // Passes the event on, so the main frame's own handlers still run.
    event.Skip();
  }
};

TEST_F(MultiProgressTest, EventsPostedFromAWorkerReachTheMainFrameWhole)
{
  wxWindow* pFrame = VWX::GetMainFrameWindow();
  ASSERT_NE(pFrame, nullptr);
  CFrameTap tTap;
  // Once pushed, the tap is what GetEventHandler() returns, so the worker posts to it. It lives on
  // the stack and must be popped before the test returns.
  pFrame->PushEventHandler(&tTap);
  std::thread tWorker([pFrame] {
    for (int nKind = 0; nKind <= 6; ++nKind)
    {
      // The values 0 to 6 cover seven event types; the connection reference is null because the
      // test is about the fields.
      CMultiProgressEvent event(VRW::TObjectInvokeRef<VRM::CConnectionProxyBase>(nullptr),
                                static_cast<VWX::TMultiProgressEvtType>(nKind));
      // The accented letter shows that the text crosses the threads as Unicode, and the number
      // tells the events apart.
      event.m_strText = VCM::CString(wxString::Format(L"text %d \u00e9", nKind));
      event.m_nPosition = 10 + nKind;
      event.m_nCount = 20 + nKind;
      event.m_bFirstFlag = true;
      event.m_bSecondFlag = true;
      // Queues a clone, so the local event may go out of scope at the end of the round. This is
      // the way to reach a window from a thread other than the GUI's.
      pFrame->GetEventHandler()->AddPendingEvent(event);
    }
  });
  // Joined before the events are delivered, so that all seven are in the queue.
  tWorker.join();
  wxTheApp->ProcessPendingEvents();
  // Taken off before the first ASSERT, which could otherwise leave the frame with a pointer to a
  // dead handler.
  pFrame->PopEventHandler();
  ASSERT_EQ(tTap.m_aSeen.size(), 7u);
  for (int nKind = 0; nKind <= 6; ++nKind)
  {
    const CMultiProgressEvent& event = *tTap.m_aSeen[nKind];
    EXPECT_EQ(event.GetEventType(), VWX::wxEVT_MULTIPROGRESS);
    EXPECT_EQ(event.GetId(), 0);
    EXPECT_EQ(event.m_nType, nKind);
    EXPECT_EQ(wxString(event.m_strText.wc_str()), wxString::Format(L"text %d \u00e9", nKind));
    EXPECT_EQ(event.m_nPosition, 10 + nKind);
    EXPECT_EQ(event.m_nCount, 20 + nKind);
    EXPECT_TRUE(event.m_bFirstFlag && event.m_bSecondFlag);
  }
}

TEST_F(MultiProgressTest, ProgressChangeEventsCopyValueAndRangeAndTypesComeInOrder)
{
  // The toolkit hands out event types in order of registration, so this holds only while the two
  // are registered one directly after the other.
  EXPECT_EQ(VWX::wxEVT_PROGRESSCHANGE, VWX::wxEVT_MULTIPROGRESS + 1);
  // The two ends in use: -1 as in the end-of-operation change, and a range near the top of a
  // 32-bit int, as byte counts can give.
  CProgressChangeEvent tSource(-1, 2000000000);
  std::unique_ptr<wxEvent> pClone(tSource.Clone());
  const CProgressChangeEvent* pCopy = dynamic_cast<const CProgressChangeEvent*>(pClone.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetEventType(), VWX::wxEVT_PROGRESSCHANGE);
  EXPECT_EQ(pCopy->GetId(), 0);
  EXPECT_EQ(pCopy->m_nValue, -1);
  EXPECT_EQ(pCopy->m_nRange, 2000000000);
  // A sender may fill in just the fields its event type needs; the rest must arrive as empty, zero
  // and false.
  CMultiProgressEvent tFresh(VRW::TObjectInvokeRef<VRM::CConnectionProxyBase>(nullptr), VWX::PROGRESS_UPDATE);
  EXPECT_TRUE(tFresh.m_strText.empty());
  EXPECT_EQ(tFresh.m_nPosition, 0);
  EXPECT_EQ(tFresh.m_nCount, 0);
  EXPECT_FALSE(tFresh.m_bFirstFlag || tFresh.m_bSecondFlag);
}

} // namespace
} // namespace KOLVEX
