/*
 * Shows a long operation as two gauges, one for the whole and one for the current step, and
 * reports it to the frames' status bars and an optional callback. SetMaxProgress opens an
 * operation, NextProgress enters a step, Update moves within it and EndProgress closes it. A press
 * of Cancel stops nothing itself: it leaves a flag that the next NextProgress or Update turns into
 * an EProgressCancel exception, which unwinds the work. The flags, counters and gauges are shared
 * under m_tLock, which must be recursive, since methods holding it call others that take it again.
 */
#include "VWXMultiProgressDlg.h"

#include "VCMAutoMutex.h"
#include "VRMProgressCancel.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXProgressChangeEvent.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <atomic>

namespace KOLVEX {
namespace VWX {

namespace {

// The overall gauge gives each step this many units whatever the step's own range: with 4 steps it
// runs to 400, and step 3 half done stands at 250.
const int UNITS_PER_STEP = 100;
const int64_t REFRESH_WINDOW_MS = 100;
const unsigned long REMAINING_CAP_SECONDS = 7200;
const int GAUGE_WIDTH = 400;
const int GAUGE_HEIGHT = 20;

long LocalSeconds()
{
  // Whole seconds: until the first one has passed the elapsed time is 0, and so is an estimate
  // made from it.
  return wxGetLocalTime();
}

// Atomic because the source can be replaced while another thread reads the time.
std::atomic<CMultiProgressDlg::TSecondsSource> s_pfnSeconds{&LocalSeconds};

// A clock that went back counts as no time at all.
unsigned long Seconds(int64_t nSeconds)
{
  return nSeconds > 0 ? static_cast<unsigned long>(nSeconds) : 0UL;
}

// Estimates are made in 64 bits: positions of byte counts times 100 and
// times elapsed seconds leave the range of int.
int64_t Remaining(int64_t nElapsed, int64_t nRange, int64_t nPosition)
{
  // Assumes the pace so far holds: 30 s for 100 of 400 units gives 30 * 400 / 100 - 30 = 90 s. The
  // floor of 1 keeps position 0 from dividing by zero.
  return nElapsed * nRange / std::max<int64_t>(nPosition, 1) - nElapsed;
}

} // namespace

wxBEGIN_EVENT_TABLE(CMultiProgressDlg, CDialog)
  EVT_CLOSE(CMultiProgressDlg::OnCloseWindow)
  EVT_BUTTON(wxID_CANCEL, CMultiProgressDlg::OnCancel)
wxEND_EVENT_TABLE()

CMultiProgressDlg::CMultiProgressDlg(wxWindow* pParent)
  : CDialog(pParent, -1, L"Kolvex Operation Progress", wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, L"dialogBox"),
    m_pOverallGauge(nullptr), m_pMessage(nullptr), m_pStepText(nullptr), m_pStepGauge(nullptr),
    m_pElapsed(nullptr), m_pRemaining(nullptr), m_pCancel(nullptr), m_nStepCount(1), m_nCurrentStep(0),
    m_nStepStart(Now()), m_nOperationStart(m_nStepStart), m_pfnCallback(nullptr), m_pCallbackData(nullptr),
    m_bPendingCancel(false), m_bDoCancel(true), m_bWaitRegistered(false), m_bUpdateWatchRunning(false),
    m_bInOperation(false), m_bDestroyAtEnd(false)
{
  CreateControls();
  if (pParent != nullptr)
    CentreOnParent(wxBOTH);
  // There is nothing to cancel yet; SetMaxProgress enables the button.
  m_pCancel->Enable(false);
}

// A dialog that goes some other way than its own close (the toolkit's
// clean-up at exit) still leaves the application without a dangling
// pointer and without a wait that nobody will end.
CMultiProgressDlg::~CMultiProgressDlg()
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  // Pairs with BeginProgressDlg in InitDialog; the flag is already down when EndProgress has ended
  // the wait.
  if (m_bWaitRegistered)
    pApp->EndProgressDlg();
  // After DestroyNow the application may already hold a newer dialog while this one waits for
  // deletion, and that one must stay known to it.
  if (pApp->GetProgressWindowRaw() == this)
    pApp->ProgressWindowDestroy();
}

void CMultiProgressDlg::CreateControls()
{
  wxBoxSizer* pMain = new wxBoxSizer(wxVERTICAL);

  wxPanel* pBanner = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
  pBanner->SetBackgroundColour(*wxWHITE);
  wxBoxSizer* pBannerSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pMessage = new wxStaticText(pBanner, wxID_ANY, wxEmptyString);
  wxFont tBold = m_pMessage->GetFont();
  tBold.MakeBold();
  m_pMessage->SetFont(tBold);
  pBannerSizer->Add(m_pMessage, 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
  pBanner->SetSizer(pBannerSizer);
  pMain->Add(pBanner, 0, wxEXPAND);
  pMain->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);

  const wxSize tGaugeSize(GAUGE_WIDTH, GAUGE_HEIGHT);
  wxBoxSizer* pBody = new wxBoxSizer(wxVERTICAL);
  pBody->Add(new wxStaticText(this, wxID_ANY, L"Overall Progress"));
  m_pOverallGauge = new wxGauge(this, wxID_ANY, UNITS_PER_STEP, wxDefaultPosition, tGaugeSize, wxGA_HORIZONTAL);
  pBody->Add(m_pOverallGauge, 0, wxEXPAND | wxTOP, 10);
  m_pStepText = new wxStaticText(this, wxID_ANY, wxEmptyString);
  pBody->Add(m_pStepText, 0, wxEXPAND | wxTOP, 20);
  m_pStepGauge = new wxGauge(this, wxID_ANY, UNITS_PER_STEP, wxDefaultPosition, tGaugeSize, wxGA_HORIZONTAL);
  pBody->Add(m_pStepGauge, 0, wxEXPAND | wxTOP, 10);
  wxFlexGridSizer* pTimes = new wxFlexGridSizer(2, 5, 20);
  pTimes->Add(new wxStaticText(this, wxID_ANY, L"Elapsed Time :"));
  m_pElapsed = new wxStaticText(this, wxID_ANY, wxEmptyString);
  pTimes->Add(m_pElapsed);
  pTimes->Add(new wxStaticText(this, wxID_ANY, L"Remaining Time :"));
  m_pRemaining = new wxStaticText(this, wxID_ANY, L"Unknown");
  pTimes->Add(m_pRemaining);
  pBody->Add(pTimes, 1, wxEXPAND | wxTOP, 20);
  pMain->Add(pBody, 1, wxEXPAND | wxALL, 10);

  pMain->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
  m_pCancel = new wxButton(this, wxID_CANCEL, L"&Cancel");
  pMain->Add(m_pCancel, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);

  // The label gets its text before the Fit below, so that the width of a time is counted in the
  // dialog's size.
  SetTimeLabel(0, m_pElapsed);
  SetSizer(pMain);
  Layout();
  pMain->Fit(this);
}

// ---- Operations -----------------------------------------------------------------------------

void CMultiProgressDlg::SetMaxProgress(int nSteps)
{
  VCM::CAutoMutex tHold(m_tLock);
  m_nOperationStart = Now();
  m_nStepStart = m_nOperationStart;
  m_nCurrentStep = 0;
  // The gauge's value is left alone here; the first NextProgress sets it to (1 - 1) * 100 = 0.
  m_pOverallGauge->SetRange(nSteps * UNITS_PER_STEP);
  m_nStepCount = nSteps;
  SetAllowCancel(true);
  m_bPendingCancel = false;
  // From here until EndProgress a close of the window counts as a cancel instead of destroying the
  // dialog.
  m_bInOperation = true;
}

void CMultiProgressDlg::SetMessage(const wchar_t* pszMessage)
{
  VCM::CAutoMutex tHold(m_tLock);
  m_pMessage->SetLabelText(pszMessage != nullptr ? pszMessage : L"");
  // The new text changes the label's size, and the banner's sizer does not follow by itself.
  m_pMessage->GetParent()->Layout();
  m_bPendingCancel = false;
  UpdateCallback();
}

void CMultiProgressDlg::NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel)
{
  VCM::CAutoMutex tHold(m_tLock);
  // Thrown before anything of the new step is set. The flag stays up, so further calls throw as
  // well until SetMaxProgress, SetMessage or EndProgress clears it.
  if (m_bPendingCancel)
    throw VRM::EProgressCancel();
  const long nNow = Now();
  m_nStepStart = nNow;
  SetAllowCancel(bAllowCancel);
  // Decides what a press does during this step: hide the dialog at once, or just grey the button.
  m_bDoCancel = bAllowCancel;
  m_bPendingCancel = false;
  // The counter stops at the announced count: in an operation of 3 steps a fourth call stays at
  // step 3, and the overall gauge returns to 200.
  if (m_nCurrentStep < m_nStepCount)
    ++m_nCurrentStep;
  m_pStepText->SetLabelText(pszText != nullptr ? pszText : L"");
  // Zero goes in before the range, so the last step's position never lies beyond a shorter new
  // range.
  m_pStepGauge->SetValue(0);
  m_pStepGauge->SetRange(nRange);
  NotifyProgress(0, nRange);
  // Counts finished steps only: entering step 3 of 4 shows 200 of 400.
  m_pOverallGauge->SetValue((m_nCurrentStep - 1) * UNITS_PER_STEP);
  const int64_t nElapsed = static_cast<int64_t>(nNow) - m_nOperationStart;
  SetTimeLabel(Seconds(nElapsed), m_pElapsed);
  const int nPosition = m_pOverallGauge->GetValue();
  // At 0 no step is finished and there is no pace to go by. Entering step 3 of 4 after 60 s gives
  // 60 * 400 / 200 - 60 = 60 s left.
  if (nPosition > 0)
  {
    const unsigned long nRemaining = Seconds(Remaining(nElapsed, m_pOverallGauge->GetRange(), nPosition));
    SetTimeLabel(std::min(nRemaining, REMAINING_CAP_SECONDS), m_pRemaining);
  }
  else
    m_pRemaining->SetLabelText(L"Unknown");
  UpdateCallback();
  // Paints at once, without waiting for the event loop. The qualifier is needed because this
  // class's own Update hides the toolkit's.
  wxWindow::Update();
}

// The answer is true whenever it returns; a cancel comes out as the exception.
bool CMultiProgressDlg::Update(int nPosition, const wchar_t* pszText)
{
  VCM::CAutoMutex tHold(m_tLock);
  if (m_bPendingCancel)
    throw VRM::EProgressCancel();
  NotifyProgress(nPosition, m_pStepGauge->GetRange());
  // The turn is asked for first, so a position beyond the range uses it up without a redraw.
  if (TakeRefreshTurn() && nPosition <= m_pStepGauge->GetRange())
    RefreshStep(nPosition, pszText);
  // The callback is given what the gauges hold, which may lag behind nPosition between two
  // redraws.
  UpdateCallback();
  return true;
}

// Limits redrawing, since updates may come far faster than labels can be painted. The first call
// opens a window and draws nothing; the first call at 100 ms or later draws and closes it. Calls
// at 0, 40, 110, 120 and 230 ms redraw at 110 and 230. A last position falling inside a window
// stays undrawn.
bool CMultiProgressDlg::TakeRefreshTurn()
{
  if (!m_bUpdateWatchRunning)
  {
    m_tUpdateWatch.Start();
    m_bUpdateWatchRunning = true;
    return false;
  }
  if (m_tUpdateWatch.Time() < REFRESH_WINDOW_MS)
    return false;
  m_bUpdateWatchRunning = false;
  return true;
}

void CMultiProgressDlg::RefreshStep(int nValue, const wchar_t* pszText)
{
  const int nStepRange = m_pStepGauge->GetRange();
  m_pStepGauge->SetValue(nValue);
  NotifyProgress(nValue, nStepRange);
  // A step without a range counts as 1, which keeps the divisions here and in the estimate
  // defined.
  const int64_t nRange = nStepRange != 0 ? nStepRange : 1;
  // In step 2, 30 of 60 gives 100 + 30 * 100 / 60 = 150.
  const int64_t nOverall =
    static_cast<int64_t>(m_nCurrentStep - 1) * UNITS_PER_STEP + static_cast<int64_t>(nValue) * UNITS_PER_STEP / nRange;
  if (nOverall > 0 && nOverall <= m_pOverallGauge->GetRange())
    m_pOverallGauge->SetValue(static_cast<int>(nOverall));
  if (pszText != nullptr)
    m_pStepText->SetLabelText(pszText);
  const long nNow = Now();
  SetTimeLabel(Seconds(static_cast<int64_t>(nNow) - m_nOperationStart), m_pElapsed);
  ShowStepEstimate(nValue, nRange, nNow);
  wxWindow::Update();
}

void CMultiProgressDlg::ShowStepEstimate(int64_t nValue, int64_t nRange, int64_t nNow)
{
  const int64_t nStepElapsed = nNow - m_nStepStart;
  // The same rule as Remaining, for this step alone: 10 s for 25 of 100 leaves 30 s.
  const unsigned long nStepEstimate = Seconds(nStepElapsed * nRange / std::max<int64_t>(nValue, 1) - nStepElapsed);
  const int nPosition = m_pOverallGauge->GetValue();
  const int nOverallRange = m_pOverallGauge->GetRange();
  // The first fifth is too little to judge the whole by: with a range of 400 the overall estimate
  // appears once the gauge is past 80. Until then the 0 passed below prints as unknown.
  if (nPosition <= nOverallRange / 5)
  {
    SetTimeLabel(nStepEstimate, 0, m_pRemaining);
    return;
  }
  const int64_t nElapsed = nNow - m_nOperationStart;
  SetTimeLabel(nStepEstimate, Seconds(Remaining(nElapsed, nOverallRange, nPosition)), m_pRemaining);
}

void CMultiProgressDlg::EndProgress()
{
  VCM::CAutoMutex tHold(m_tLock);
  if (m_bWaitRegistered)
  {
    wxGetApp().EndProgressDlg();
    m_bWaitRegistered = false;
  }
  NotifyProgress(-1, -1);
  // A null text marks the end for the callback; UpdateCallback passes an empty string at the
  // least.
  if (m_pfnCallback != nullptr)
    m_pfnCallback(m_pCallbackData, nullptr, 0, 0);
  m_bPendingCancel = false;
  m_bInOperation = false;
  // Carries out a close that could not be refused during the operation. The toolkit deletes the
  // window later, so tHold can still release the lock on return.
  if (m_bDestroyAtEnd)
    DestroyNow();
}

void CMultiProgressDlg::SetAllowCancel(bool bAllow)
{
  VCM::CAutoMutex tHold(m_tLock);
  m_pCancel->Enable(bAllow);
}

void CMultiProgressDlg::SetDoCancel(bool bDoCancel)
{
  VCM::CAutoMutex tHold(m_tLock);
  m_bDoCancel = bDoCancel;
  // A cancel pressed while hiding was not allowed takes effect now.
  if (bDoCancel && m_bPendingCancel)
    DoCancel();
}

void CMultiProgressDlg::DoCancel()
{
  VCM::CAutoMutex tHold(m_tLock);
  Hide();
}

// A worker never waits for the GUI thread: a busy lock answers false.
bool CMultiProgressDlg::TryRead(const bool& bFlag)
{
  // The flag comes by reference so that it is read under the lock; by value it would be read
  // before. False can therefore also mean that the lock was busy, and a caller has to ask again.
  if (!m_tLock.TryLock())
    return false;
  const bool bResult = bFlag;
  m_tLock.Unlock();
  return bResult;
}

bool CMultiProgressDlg::GetDoCancel()
{
  return TryRead(m_bDoCancel);
}

bool CMultiProgressDlg::IsPendingCancel()
{
  return TryRead(m_bPendingCancel);
}

bool CMultiProgressDlg::IsWaitRegistered()
{
  return TryRead(m_bWaitRegistered);
}

bool CMultiProgressDlg::IsNearlyComplete()
{
  VCM::CAutoMutex tHold(m_tLock);
  // Strictly above three quarters: of 400 units, 301 passes and 300 does not. The 64-bit product
  // keeps a large range from overflowing.
  return m_pOverallGauge->GetValue() > static_cast<int64_t>(m_pOverallGauge->GetRange()) * 75 / 100;
}

void CMultiProgressDlg::ShowIfApplicable()
{
  // With a callback installed the progress is shown by its owner, and the dialog stays out of
  // sight.
  if (m_pfnCallback == nullptr)
    Show(true);
}

void CMultiProgressDlg::HideIfApplicable()
{
  if (m_pfnCallback != nullptr)
    return;
  Hide();
  wxWindow* pFrame = GetMainFrameWindow();
  // The toolkit deletes children with their parent; under the main frame the dialog outlives the
  // window it was shown over.
  if (pFrame != nullptr && GetParent() != pFrame)
    Reparent(pFrame);
}

void CMultiProgressDlg::SetProgressCallback(TProgressCallback pfnCallback, void* pData)
{
  // Both are set under one lock, so that an update does not call the new function with the old
  // data.
  VCM::CAutoMutex tHold(m_tLock);
  m_pfnCallback = pfnCallback;
  m_pCallbackData = pData;
}

void CMultiProgressDlg::GetProgress(int& nRange, int& nValue)
{
  nRange = m_pStepGauge->GetRange();
  nValue = m_pStepGauge->GetValue();
}

// Raising the dialog lets events run, and a worker's progress replayed in
// them takes the lock: it is let go for the raise.
void CMultiProgressDlg::InitDialog()
{
  m_tLock.Lock();
  // A dialog hidden and shown again within one operation registers no second wait, as EndProgress
  // ends just one.
  if (!m_bWaitRegistered)
  {
    wxGetApp().BeginProgressDlg();
    m_tLock.Unlock();
    Raise();
    m_tLock.Lock();
    m_bWaitRegistered = true;
  }
  m_tLock.Unlock();
  CDialog::InitDialog();
}

// ---- Cancel and close -----------------------------------------------------------------------

void CMultiProgressDlg::PressCancel()
{
  // Set before the choice below, so the work is stopped at its next call whether the dialog hides
  // or stays.
  m_bPendingCancel = true;
  if (m_bDoCancel)
    DoCancel();
  else
    SetAllowCancel(false);
}

void CMultiProgressDlg::OnCancel(wxCommandEvent&)
{
  VCM::CAutoMutex tHold(m_tLock);
  PressCancel();
}

// During an operation a close is the Cancel button: destroying the dialog
// there would leave the operation running uncancelled and take the lock
// away from the workers that still ask it. A close that cannot be refused
// hides the dialog, which goes once the operation has ended.
void CMultiProgressDlg::OnCloseWindow(wxCloseEvent& event)
{
  VCM::CAutoMutex tHold(m_tLock);
  if (m_bInOperation)
  {
    PressCancel();
    if (event.CanVeto())
    {
      event.Veto();
      return;
    }
    Hide();
    m_bDestroyAtEnd = true;
    return;
  }
  // Outside an operation the close is still refused while the last step's ban on cancelling
  // stands.
  if (event.CanVeto() && !m_bDoCancel)
  {
    PressCancel();
    event.Veto();
    return;
  }
  DestroyNow();
}

// The toolkit deletes the window at idle time; the application forgets it
// now, so the next request makes a new one.
void CMultiProgressDlg::DestroyNow()
{
  // Forgotten first: the destructor then finds that the application no longer points here and
  // leaves it alone.
  wxGetApp().ProgressWindowDestroy();
  Destroy();
}

// ---- Broadcast, callback and time labels ----------------------------------------------------

// Runs on every update. Frames are told apart by the toolkit's class
// information, a few pointer comparisons, where the language's cast would
// compare type names across the shared libraries; the dialog itself, never a
// frame, is passed over without asking. Every bar is queued its own copy of
// one event.
void CMultiProgressDlg::NotifyProgress(int nValue, int nRange)
{
  const CProgressChangeEvent tEvent(nValue, nRange);
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    if (pWindow == this || !pWindow->IsKindOf(wxCLASSINFO(wxFrame)))
      continue;
    // Queued rather than handled here, so no bar's handler runs under the lock the caller holds.
    // The class test above makes the static cast valid.
    if (wxStatusBar* pBar = static_cast<wxFrame*>(pWindow)->GetStatusBar())
      pBar->GetEventHandler()->AddPendingEvent(tEvent);
  }
}

void CMultiProgressDlg::UpdateCallback()
{
  if (m_pfnCallback == nullptr)
    return;
  const wxString strText = m_pStepText->GetLabelText();
  const int nStep = m_pStepGauge->GetValue();
  const int nOverall = m_pOverallGauge->GetValue();
  // Nothing is reported until a step has a text and the overall gauge has left 0, which in the
  // first step takes a redraw.
  if (strText.empty() || nOverall <= 0)
    return;
  const wxCharBuffer tText = strText.mb_str(wxConvLibc);
  // The text lives in tText and is valid for the length of the call; a callback that keeps it must
  // copy it.
  m_pfnCallback(m_pCallbackData, tText.data() != nullptr ? tText.data() : "", nStep, nOverall);
}

void CMultiProgressDlg::SetTimeLabel(unsigned long nSeconds, wxStaticText* pLabel)
{
  if (pLabel == nullptr)
    return;
  // Hours are not padded and may pass 24: 3725 s reads 1:02:05.
  pLabel->SetLabelText(wxString::Format(L"%lu:%02lu:%02lu", nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60));
}

void CMultiProgressDlg::SetTimeLabel(unsigned long nStepSeconds, unsigned long nOverallSeconds, wxStaticText* pLabel)
{
  if (pLabel == nullptr)
    return;
  const unsigned long nStepH = nStepSeconds / 3600, nStepM = nStepSeconds % 3600 / 60, nStepS = nStepSeconds % 60;
  // An overall estimate that really comes to 0, as with a full gauge, reads unknown too.
  if (nOverallSeconds == 0)
  {
    pLabel->SetLabelText(wxString::Format(L"%lu:%02lu:%02lu / unknown", nStepH, nStepM, nStepS));
    return;
  }
  pLabel->SetLabelText(wxString::Format(L"%lu:%02lu:%02lu / %lu:%02lu:%02lu", nStepH, nStepM, nStepS,
                                        nOverallSeconds / 3600, nOverallSeconds % 3600 / 60, nOverallSeconds % 60));
}

long CMultiProgressDlg::Now()
{
  return s_pfnSeconds.load()();
}

void CMultiProgressDlg::SetSecondsSource(TSecondsSource pfnSource)
{
  // Null brings the local clock back, so Now always has a function to call.
  s_pfnSeconds.store(pfnSource != nullptr ? pfnSource : &LocalSeconds);
}

} // namespace VWX
} // namespace KOLVEX
