#include "VWXViewToolbar.h"

namespace KOLVEX {
namespace VWX {

CViewToolbar::CViewToolbar(wxWindow* pParent, wxWindow* pView, wxEvtHandler* pReceiver)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL, wxToolBarNameStr),
    m_pTarget(pView), m_pTargetReceiver(pReceiver)
{
}

bool CViewToolbar::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  if (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI)
    return wxToolBar::ProcessEvent(event);
  // Asked at each event: a handler pushed on the view since takes part.
  wxEvtHandler* pTarget = m_pTargetReceiver != nullptr ? m_pTargetReceiver : m_pTarget->GetEventHandler();
  return pTarget->ProcessEvent(event);
}

} // namespace VWX
} // namespace KOLVEX
