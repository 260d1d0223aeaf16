/*
 * Fills itself with the annotate window's tools and passes their menu and update events straight
 * to that window's handler, whose result is returned without falling back to the toolbar's own
 * handling.
 */
#include "VWAToolbar.h"

#include "VWAAnnotateWnd.h"

namespace KOLVEX {
namespace VWA {

CToolbar::CToolbar(wxWindow* pParent, CAnnotateWnd* pWindow, bool bBigImages)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT), m_pWindow(pWindow)
{
  m_pWindow->AppendToolbarTools(this, bBigImages, false);
  // Tools must be added before this call, which lays them out.
  Realize();
}

bool CToolbar::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  if ((nType == wxEVT_MENU || nType == wxEVT_UPDATE_UI) && m_pWindow != nullptr)
    return m_pWindow->GetEventHandler()->ProcessEvent(event);
  return wxToolBar::ProcessEvent(event);
}

} // namespace VWA
} // namespace KOLVEX
