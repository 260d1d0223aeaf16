/*
 * Fills a tool bar with the tools of an image view and diverts their menu and update-UI events,
 * while other events take the normal wxToolBar path.
 */
#include "VWXImageEditorToolbar.h"

#include "VWXImageEditorCtrl.h"

namespace KOLVEX {
namespace VWX {

CImageEditorToolbar::CImageEditorToolbar(wxWindow* pParent, CImageEditorCtrl* pView, bool bLarge,
                                         wxEvtHandler* pReceiver)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL, wxToolBarNameStr),
    m_pView(pView), m_pReceiver(pReceiver)
{
  // The view adds its tools before Realize, which lays out what has been added so far.
  m_pView->AppendToolbarTools(this, bLarge);
  Realize();
}

bool CImageEditorToolbar::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  if (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI)
    return wxToolBar::ProcessEvent(event);
  wxEvtHandler* pTarget = m_pReceiver != nullptr ? m_pReceiver : m_pView->GetEventHandler();
  // The target's result is returned as is; the tool bar's own handlers are not tried for these two
  // event types.
  return pTarget->ProcessEvent(event);
}

} // namespace VWX
} // namespace KOLVEX
