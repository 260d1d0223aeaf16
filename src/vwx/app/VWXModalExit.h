#pragma once
// An exit asked for while modal dialogs run (a signal, Ctrl+Q in a dialog,
// the close of the frame) ends the dialogs first, innermost first, each
// answering wxID_CANCEL as its Cancel button would, and a running
// operation's progress dialog is cancelled; only then does the frame close.
// The frame's destruction would otherwise delete a dialog that still lives
// on its caller's stack inside ShowModal. While the dialogs are being ended
// the caller of each ShowModal goes on as after a cancel, and any dialog it
// shows meanwhile (a question, an error box) answers wxID_CANCEL unseen.
// The toolkit drops the window manager's close of the main window while a
// dialog is modal; it is taken here and asks for the exit as the others do.

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

class wxDialog;
class wxKeyEvent;
class wxTopLevelWindow;
typedef struct _GdkWindow GdkWindow;

namespace KOLVEX {
namespace VWX {

class CModalExit : public wxModalDialogHook
{
public:
  // The progress window of a running operation, null when none is shown.
  typedef std::function<wxTopLevelWindow*()> TProgressSource;
  // fnRequestExit runs when the exit key (Ctrl+Q) is pressed in a modal
  // dialog and when the main window is closed while one runs. bWatchClose
  // false leaves the toolkit's event handler alone (a host program's).
  CModalExit(TProgressSource fnProgress, std::function<void()> fnRequestExit, bool bWatchClose);
  ~CModalExit() override;
  CModalExit(const CModalExit&) = delete;
  CModalExit& operator=(const CModalExit&) = delete;

  // False when nothing stands in the way of an exit: the caller closes at
  // once. Otherwise the dialogs are ended and fnThen runs, from the event
  // loop that is left once the last of them has returned.
  bool EndsFirst(std::function<void()> fnThen);
  bool IsEnding() const { return m_bEnding; }
  size_t GetOpenCount() const { return m_aOpen.size(); }
  // True when the close of the toolkit window was taken as an exit request.
  bool TakesClose(GdkWindow* pWindow);

protected:
  int Enter(wxDialog* pDialog) override;
  void Exit(wxDialog* pDialog) override;

private:
  void Step();
  // Drops the entries whose dialog has gone or runs no modal loop.
  void PruneOpen();
  // Ends the innermost dialog; false while it is not in its loop yet.
  bool EndInnermost();
  // True while an operation's progress window still stands.
  bool CancelProgress();
  void StepLater(int nMilliseconds);
  void OnCharHook(wxKeyEvent& event);
  // The toolkit's event handler is ours while a dialog is modal; a yield
  // puts the toolkit's own back, so the watch puts ours back again.
  void WatchClose(bool bWatch);
  void KeepWatching();

  TProgressSource m_fnProgress;
  std::function<void()> m_fnRequestExit;
  std::function<void()> m_fnThen;
  // Innermost last. A hook registered before this one may answer a
  // dialog unseen after this one was told of it, and then no hook hears of
  // its end: the entries are weak and pruned before they are used.
  std::vector<wxWeakRef<wxDialog>> m_aOpen;
  // The dialog whose Cancel button was pressed: when a step finds it still
  // open (its page refused the cancel), it is ended without the button.
  wxDialog* m_pCancelPressed;
  bool m_bProgressCancelled;
  int m_nProgressSteps;
  bool m_bEnding;
  bool m_bWatchClose;
  bool m_bWatching;
  wxTimer m_tTimer;
  wxTimer m_tWatchTimer;
};

} // namespace VWX
} // namespace KOLVEX
