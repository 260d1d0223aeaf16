#include "VWXModalExit.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

// A click of a Cancel button takes its dialog's own road (a wizard's page
// is told, a progress run is cancelled); a page that refuses is given this
// long before its dialog is ended without it.
const int CANCEL_ANSWER_MS = 50;
// How often a cancelled operation is looked at, and for how many looks
// its end is waited for before the exit goes on without it.
const int PROGRESS_LOOK_MS = 20;
const int PROGRESS_LOOKS = 250;
const int WATCH_RENEWAL_MS = 200;

CModalExit* s_pWatching = nullptr;

void OnToolkitEvent(GdkEvent* pEvent, gpointer)
{
  if (pEvent->type == GDK_DELETE && s_pWatching != nullptr && s_pWatching->TakesClose(pEvent->any.window))
    return;
  gtk_main_do_event(pEvent);
}

void PutOwnHandler()
{
  gdk_event_handler_set(&OnToolkitEvent, nullptr, nullptr);
}

// What the toolkit installs itself: every event to GTK's dispatch.
void ToGtk(GdkEvent* pEvent, gpointer)
{
  gtk_main_do_event(pEvent);
}

void PutToolkitHandler()
{
  gdk_event_handler_set(&ToGtk, nullptr, nullptr);
}

wxButton* ShownCancelButton(wxWindow* pWindow)
{
  wxButton* pButton = wxDynamicCast(pWindow->FindWindow(wxID_CANCEL), wxButton);
  return pButton != nullptr && pButton->IsShownOnScreen() && pButton->IsEnabled() ? pButton : nullptr;
}

void Click(wxButton* pButton)
{
  wxCommandEvent tClick(wxEVT_BUTTON, pButton->GetId());
  tClick.SetEventObject(pButton);
  pButton->ProcessWindowEvent(tClick);
}

// A yield or a loop of its own (a synchronous call waiting for its reply)
// has a caller on the stack that the frame's close would pull the ground
// from under.
bool InNestedLoop()
{
  const wxEventLoopBase* pActive = wxEventLoopBase::GetActive();
  const wxEventLoopBase* pMain = wxTheApp != nullptr ? wxTheApp->GetMainLoop() : nullptr;
  if (pActive != nullptr && pActive->IsYielding())
    return true;
  return pMain != nullptr && pActive != nullptr && pActive != pMain;
}

} // namespace

CModalExit::CModalExit(TProgressSource fnProgress, std::function<void()> fnRequestExit, bool bWatchClose)
  : m_fnProgress(std::move(fnProgress)), m_fnRequestExit(std::move(fnRequestExit)), m_pCancelPressed(nullptr),
    m_bProgressCancelled(false), m_nProgressSteps(0), m_bEnding(false), m_bWatchClose(bWatchClose),
    m_bWatching(false)
{
  m_tTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
  m_tWatchTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { KeepWatching(); });
  Register();
}

CModalExit::~CModalExit()
{
  m_tTimer.Stop();
  WatchClose(false);
  for (wxDialog* pDialog : m_aOpen)
  {
    if (pDialog != nullptr)
      pDialog->Unbind(wxEVT_CHAR_HOOK, &CModalExit::OnCharHook, this);
  }
}

bool CModalExit::EndsFirst(std::function<void()> fnThen)
{
  if (m_bEnding)
    return true;
  PruneOpen();
  if (m_aOpen.empty() && (!m_fnProgress || m_fnProgress() == nullptr))
    return false;
  m_bEnding = true;
  m_fnThen = std::move(fnThen);
  m_pCancelPressed = nullptr;
  m_bProgressCancelled = false;
  m_nProgressSteps = 0;
  StepLater(1);
  return true;
}

int CModalExit::Enter(wxDialog* pDialog)
{
  if (m_bEnding)
    return wxID_CANCEL;
  m_aOpen.push_back(pDialog);
  pDialog->Bind(wxEVT_CHAR_HOOK, &CModalExit::OnCharHook, this);
  WatchClose(true);
  return wxID_NONE;
}

void CModalExit::Exit(wxDialog* pDialog)
{
  const auto it = std::find_if(m_aOpen.rbegin(), m_aOpen.rend(),
                               [pDialog](const wxWeakRef<wxDialog>& tOpen) { return tOpen.get() == pDialog; });
  if (it != m_aOpen.rend())
  {
    m_aOpen.erase(std::next(it).base());
    pDialog->Unbind(wxEVT_CHAR_HOOK, &CModalExit::OnCharHook, this);
  }
  if (pDialog == m_pCancelPressed)
    m_pCancelPressed = nullptr;
  if (m_aOpen.empty())
    WatchClose(false);
  if (m_bEnding)
    StepLater(1);
}

// One dialog per step: the next one out is in its own loop again only once
// the inner one's ShowModal has returned to it.
void CModalExit::Step()
{
  if (!m_bEnding)
    return;
  PruneOpen();
  if (!m_aOpen.empty())
  {
    if (!EndInnermost())
      StepLater(5);
    else if (m_pCancelPressed != nullptr)
      StepLater(CANCEL_ANSWER_MS);
    return;
  }
  if (CancelProgress())
  {
    StepLater(PROGRESS_LOOK_MS);
    return;
  }
  if (InNestedLoop())
  {
    StepLater(PROGRESS_LOOK_MS);
    return;
  }
  m_bEnding = false;
  std::function<void()> fnThen = std::move(m_fnThen);
  m_fnThen = nullptr;
  if (fnThen)
    fnThen();
}

// From an event every dialog told of is in its loop: one that is not was
// answered by another hook.
void CModalExit::PruneOpen()
{
  m_aOpen.erase(std::remove_if(m_aOpen.begin(), m_aOpen.end(),
                               [](const wxWeakRef<wxDialog>& tOpen) {
                                 wxDialog* pDialog = tOpen.get();
                                 if (pDialog == nullptr)
                                   return true;
                                 GtkWidget* pWidget = pDialog->GetHandle();
                                 const bool bNativeShown = pWidget != nullptr && GTK_IS_DIALOG(pWidget) &&
                                                           gtk_widget_get_visible(pWidget);
                                 return !pDialog->IsModal() && !bNativeShown;
                               }),
                m_aOpen.end());
  if (m_aOpen.empty())
    WatchClose(false);
}

// A box the toolkit runs in its own loop (a stock message box) is answered
// as its window's close would; the client's dialogs press their Cancel
// button, else end as Escape ends them.
bool CModalExit::EndInnermost()
{
  wxDialog* pDialog = m_aOpen.back();
  GtkWidget* pWidget = pDialog->GetHandle();
  if (pWidget != nullptr && GTK_IS_DIALOG(pWidget) && !pDialog->IsModal())
  {
    if (!gtk_widget_get_visible(pWidget))
      return false;
    gtk_dialog_response(GTK_DIALOG(pWidget), GTK_RESPONSE_CANCEL);
    return true;
  }
  if (!pDialog->IsModal())
    return false;
  wxButton* pCancel = ShownCancelButton(pDialog);
  if (pCancel != nullptr && pDialog != m_pCancelPressed)
  {
    m_pCancelPressed = pDialog;
    Click(pCancel);
    return true;
  }
  m_pCancelPressed = nullptr;
  pDialog->EndModal(wxID_CANCEL);
  return true;
}

bool CModalExit::CancelProgress()
{
  wxTopLevelWindow* pProgress = m_fnProgress ? m_fnProgress() : nullptr;
  if (pProgress == nullptr || ++m_nProgressSteps > PROGRESS_LOOKS)
    return false;
  if (!m_bProgressCancelled)
  {
    m_bProgressCancelled = true;
    if (wxButton* pCancel = ShownCancelButton(pProgress))
      Click(pCancel);
  }
  return true;
}

void CModalExit::StepLater(int nMilliseconds)
{
  m_tTimer.StartOnce(nMilliseconds);
}

// Accelerators of the frame do not reach a dialog: the exit key is
// looked for here, in every modal dialog of the client.
void CModalExit::OnCharHook(wxKeyEvent& event)
{
  if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'Q' && m_fnRequestExit)
  {
    m_fnRequestExit();
    return;
  }
  event.Skip();
}

bool CModalExit::TakesClose(GdkWindow* pWindow)
{
  wxWindow* pMain = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  GtkWidget* pWidget = pMain != nullptr ? pMain->GetHandle() : nullptr;
  PruneOpen();
  if (m_aOpen.empty() || pWidget == nullptr || pWindow == nullptr || gtk_widget_get_window(pWidget) != pWindow ||
      !m_fnRequestExit)
    return false;
  m_fnRequestExit();
  return true;
}

void CModalExit::WatchClose(bool bWatch)
{
  if (!m_bWatchClose || bWatch == m_bWatching)
    return;
  m_bWatching = bWatch;
  if (bWatch)
  {
    s_pWatching = this;
    PutOwnHandler();
    m_tWatchTimer.Start(WATCH_RENEWAL_MS);
    return;
  }
  m_tWatchTimer.Stop();
  s_pWatching = nullptr;
  PutToolkitHandler();
}

// Inside a yield the toolkit's handler sorts the events the yield takes;
// it is left to it until the yield ends.
void CModalExit::KeepWatching()
{
  const wxEventLoopBase* pActive = wxEventLoopBase::GetActive();
  if (m_bWatching && (pActive == nullptr || !pActive->IsYielding()))
    PutOwnHandler();
}

} // namespace VWX
} // namespace KOLVEX
