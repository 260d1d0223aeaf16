#include "ModalDriver.h"
#include "ModalDriverLife.h"

#include "GuiHarness.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

const int TICK_MS = 20;
// A guard against a test that would wait for ever, not a time limit on
// anything measured: about ten seconds of loop turns.
const int GIVE_UP_TICKS = 500;
// How long a dialog without a script stays up before it is cancelled.
const int LEFT_OPEN_TICKS = 25;
// How long a scripted dialog may take to close after its last step, which
// may have to finish a round trip to the server first: on a machine busy
// with window tests side by side that takes more than the half second that
// suffices when it is idle. Again a guard, not a time limit: a dialog that
// closes does so at once.
const int CLOSING_TICKS = 250;

int s_nLive = 0;

} // namespace

CModalDriver::CModalDriver() : m_tTimer(this)
{
  Bind(wxEVT_TIMER, &CModalDriver::OnTick, this);
  Register();
  ++s_nLive;
}

CModalDriver::~CModalDriver()
{
  --s_nLive;
  m_tTimer.Stop();
  Unregister();
}

int LiveModalDrivers()
{
  return s_nLive;
}

void CModalDriver::Answer(int nAnswer, const TStep& pfnInspect)
{
  TAction tAction;
  tAction.bAnswer = true;
  tAction.nAnswer = nAnswer;
  if (pfnInspect)
    tAction.aSteps.push_back(pfnInspect);
  m_aQueue.push_back(tAction);
}

void CModalDriver::Script(const std::vector<TStep>& aSteps)
{
  TAction tAction;
  tAction.aSteps = aSteps;
  m_aQueue.push_back(tAction);
}

int CModalDriver::Enter(wxDialog* pDialog)
{
  m_aEntered.push_back(pDialog);
  if (m_aQueue.empty())
  {
    // Cancelled without being shown: ending it from the timer would be
    // tried on every tick while the dialog stayed up (a native message box
    // ends only by its own buttons), a failure each time.
    ADD_FAILURE() << "a modal dialog nobody expected: \"" << pDialog->GetTitle().utf8_string() << "\"";
    return wxID_CANCEL;
  }
  TAction tAction = m_aQueue.front();
  m_aQueue.pop_front();
  if (tAction.bAnswer)
  {
    for (const TStep& pfnStep : tAction.aSteps)
      pfnStep(*pDialog);
    return tAction.nAnswer;
  }
  auto pRun = std::make_shared<TRun>();
  pRun->pDialog = pDialog;
  pRun->aSteps = tAction.aSteps;
  m_aRunning.push_back(pRun);
  if (!m_tTimer.IsRunning())
    m_tTimer.Start(TICK_MS);
  return wxID_NONE;
}

void CModalDriver::Exit(wxDialog* pDialog)
{
  for (auto it = m_aRunning.begin(); it != m_aRunning.end(); ++it)
  {
    if ((*it)->pDialog == pDialog)
    {
      m_aRunning.erase(it);
      break;
    }
  }
  if (m_aRunning.empty())
    m_tTimer.Stop();
}

// Only the innermost dialog is driven: the ones beneath wait for it.
void CModalDriver::OnTick(wxTimerEvent& /*event*/)
{
  if (m_aRunning.empty())
    return;
  Advance(*m_aRunning.back());
}

// A user acts only on a dialog that is on the screen and takes input: the
// application disables the one modal dialog while the GUI thread waits
// (a server call of a node refresh at idle, say) and enables it at the
// next idle pass, and a press meanwhile would be lost.
bool CModalDriver::TakesInput(wxDialog& tDialog)
{
  return tDialog.IsShownOnScreen() && tDialog.IsEnabled();
}

// Steps run as events posted to the dialog, not inside the timer's own
// callback: a step that opens a nested dialog would otherwise block the
// timer that has to drive it.
void CModalDriver::Advance(TRun& tRun)
{
  wxDialog* pDialog = tRun.pDialog;
  ++tRun.nTicks;
  if (tRun.bStepPosted)
    return;
  if (tRun.nNext < tRun.aSteps.size())
  {
    if (TakesInput(*pDialog))
    {
      std::shared_ptr<TRun> pRun = m_aRunning.back();
      tRun.bStepPosted = true;
      pDialog->CallAfter([pRun] { RunNextStep(*pRun); });
    }
    else if (tRun.nTicks > GIVE_UP_TICKS)
    {
      ADD_FAILURE() << "the dialog \"" << pDialog->GetTitle().utf8_string() << "\" never came up or never took input";
      CancelOnce(tRun);
    }
    return;
  }
  // Every step is done: the dialog should be on its way out.
  if (tRun.nTicks > (tRun.aSteps.empty() ? LEFT_OPEN_TICKS : CLOSING_TICKS))
  {
    if (!tRun.aSteps.empty() && !tRun.bCancelled)
      ADD_FAILURE() << "the dialog \"" << pDialog->GetTitle().utf8_string() << "\" was left open";
    CancelOnce(tRun);
  }
}

// A dialog the cancel does not end is not cancelled again on every tick:
// the test has failed once and its own time-out ends it.
void CModalDriver::CancelOnce(TRun& tRun)
{
  if (tRun.bCancelled)
    return;
  tRun.bCancelled = true;
  tRun.pDialog->EndModal(wxID_CANCEL);
}

// Between the tick that posted it and now the dialog may have stopped
// taking input (a wait begun by an event handled in between): the step
// then waits for a later tick. Marked done only afterwards: a step that
// lets the loop run (a screenshot waiting for the paint) must not see the
// next one start.
void CModalDriver::RunNextStep(TRun& tRun)
{
  if (TakesInput(*tRun.pDialog))
  {
    const TStep pfnStep = tRun.aSteps[tRun.nNext++];
    pfnStep(*tRun.pDialog);
    tRun.nTicks = 0;
  }
  tRun.bStepPosted = false;
}

CModalDriver::TStep CModalDriver::Press(const char* pszName)
{
  return PressId(wxXmlResource::GetXRCID(pszName));
}

CModalDriver::TStep CModalDriver::PressId(int nId)
{
  return [nId](wxDialog& tDialog) {
    wxWindow* pButton = tDialog.FindWindow(nId);
    ASSERT_NE(pButton, nullptr) << "no button " << nId;
    // The buttons' states as a user would meet them: the toolkit updates
    // them at idle, which on a busy machine may not have come yet when the
    // dialog first shows.
    tDialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (!pButton->IsEnabled() || !pButton->IsShown())
      return;
    wxCommandEvent tEvent(wxEVT_BUTTON, nId);
    tEvent.SetEventObject(pButton);
    pButton->ProcessWindowEvent(tEvent);
  };
}

CModalDriver::TStep CModalDriver::Tick(int nId, bool bValue)
{
  return [nId, bValue](wxDialog& tDialog) {
    wxCheckBox* pBox = wxDynamicCast(tDialog.FindWindow(nId), wxCheckBox);
    ASSERT_NE(pBox, nullptr) << "no check box " << nId;
    Click(pBox, bValue);
  };
}

namespace {

wxTextCtrl* FirstShownText(wxWindow* pWindow)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pChild))
      if (pText->IsShownOnScreen())
        return pText;
    if (wxTextCtrl* pFound = FirstShownText(pChild))
      return pFound;
  }
  return nullptr;
}

} // namespace

CModalDriver::TStep CModalDriver::TypeInFirstText(const wchar_t* pszText)
{
  return [pszText](wxDialog& tDialog) {
    wxTextCtrl* pText = FirstShownText(&tDialog);
    ASSERT_NE(pText, nullptr) << "no text box shown";
    pText->SetValue(pszText);
  };
}

void CModalDriver::Click(wxCheckBox* pBox, bool bValue)
{
  if (!pBox->IsEnabled())
    return;
  pBox->SetValue(bValue);
  wxCommandEvent tEvent(wxEVT_CHECKBOX, pBox->GetId());
  tEvent.SetEventObject(pBox);
  tEvent.SetInt(bValue ? 1 : 0);
  pBox->ProcessWindowEvent(tEvent);
}

CModalDriver::TStep CModalDriver::Close()
{
  return [](wxDialog& tDialog) { tDialog.Close(); };
}

CModalDriver::TStep CModalDriver::EndWith(int nResult)
{
  return [nResult](wxDialog& tDialog) { tDialog.EndModal(nResult); };
}

CModalDriver::TStep CModalDriver::UpdateUI()
{
  return [](wxDialog& tDialog) { tDialog.UpdateWindowUI(wxUPDATE_UI_RECURSE); };
}

CModalDriver::TStep CModalDriver::Screenshot(const std::string& strName)
{
  // A window just mapped is painted on later turns of the loop: a capture
  // at once would show what was on the screen before it.
  return [strName](wxDialog& tDialog) {
    for (int i = 0; i < 10; ++i)
    {
      tDialog.Refresh();
      tDialog.Update();
      wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_ALL);
      wxMilliSleep(20);
    }
    SaveScreenshot(&tDialog, ScreenshotDir() + "/" + strName + ".png");
  };
}

} // namespace TEST
} // namespace KOLVEX
