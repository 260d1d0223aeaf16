#pragma once
// Answers the modal dialogs a test opens, from inside their modal loops.
// Actions are queued before the dialog is shown and taken in order, one per
// dialog: an answer returns at once without showing the dialog (the way to
// answer the toolkit's own message box), a script runs its steps on later
// loop turns while the dialog is on the screen and takes input. A dialog no
// action was queued for, or one a script leaves open, fails the test and is
// cancelled, so a test never hangs on a window nobody answers.

#include <wx/modalhook.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxCheckBox;
class wxDialog;

namespace KOLVEX {
namespace TEST {

class CModalDriver : public wxEvtHandler, public wxModalDialogHook
{
public:
  typedef std::function<void(wxDialog&)> TStep;

  CModalDriver();
  ~CModalDriver() override;
  CModalDriver(const CModalDriver&) = delete;
  CModalDriver& operator=(const CModalDriver&) = delete;

  // The next dialog returns nAnswer from ShowModal without being shown;
  // pfnInspect sees it first.
  void Answer(int nAnswer, const TStep& pfnInspect = TStep());
  // The next dialog runs the steps, one per loop turn, each once it is
  // shown and enabled.
  // The last one is expected to end the dialog.
  void Script(const std::vector<TStep>& aSteps);

  // Every dialog that reached ShowModal, in order, and how many are up.
  const std::vector<wxDialog*>& GetEntered() const { return m_aEntered; }
  int GetOpen() const { return static_cast<int>(m_aRunning.size()); }
  bool AllUsed() const { return m_aQueue.empty(); }

  // Steps.
  // Presses the button as a click would: nothing happens while it is
  // disabled or hidden.
  static TStep Press(const char* pszName);
  static TStep PressId(int nId);
  // Ticks or clears a check box and tells the dialog, as a click would:
  // nothing happens while it is disabled.
  static TStep Tick(int nId, bool bValue = true);
  // Puts the text in the first text box shown on the screen, in window
  // order, as typing would.
  static TStep TypeInFirstText(const wchar_t* pszText);
  static void Click(wxCheckBox* pBox, bool bValue);
  // The close button of the title bar.
  static TStep Close();
  static TStep EndWith(int nResult);
  // Runs the dialog's update-UI handlers now, as the idle pass would.
  static TStep UpdateUI();
  static TStep Screenshot(const std::string& strName);

protected:
  int Enter(wxDialog* pDialog) override;
  void Exit(wxDialog* pDialog) override;

private:
  struct TAction
  {
    bool bAnswer = false;
    int nAnswer = 0;
    std::vector<TStep> aSteps;
  };
  struct TRun
  {
    wxDialog* pDialog = nullptr;
    std::vector<TStep> aSteps;
    size_t nNext = 0;
    int nTicks = 0;
    // A step posted to the dialog and not yet run.
    bool bStepPosted = false;
    bool bCancelled = false;
  };

  void OnTick(wxTimerEvent& event);
  void Advance(TRun& tRun);
  static bool TakesInput(wxDialog& tDialog);
  static void RunNextStep(TRun& tRun);
  static void CancelOnce(TRun& tRun);

  std::deque<TAction> m_aQueue;
  std::vector<std::shared_ptr<TRun>> m_aRunning;
  std::vector<wxDialog*> m_aEntered;
  wxTimer m_tTimer;
};

} // namespace TEST
} // namespace KOLVEX
