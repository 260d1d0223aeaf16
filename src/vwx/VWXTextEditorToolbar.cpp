/*
 * Fills a toolbar with an editor's tools and redirects their command events.
 */
#include "VWXTextEditorToolbar.h"

#include "VWXTextEditorCtrl.h"

namespace KOLVEX {
namespace VWX {

CTextEditorToolbar::CTextEditorToolbar(wxWindow* pParent, CTextEditorCtrl* pEditor, bool bBig,
                                       wxEvtHandler* pHandler)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT, wxToolBarNameStr),
    m_pEditor(pEditor),
    m_pHandler(pHandler)
{
  m_pEditor->AppendToolbarTools(this, bBig);
  // wxWidgets needs Realize after tools are added for them to appear.
  Realize();
}

bool CTextEditorToolbar::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  // Tool clicks arrive as wxEVT_MENU; other events, such as painting, stay with the toolbar.
  if (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI)
    return wxToolBar::ProcessEvent(event);
  wxEvtHandler* pTarget = m_pHandler != nullptr ? m_pHandler : m_pEditor->GetEventHandler();
  return pTarget->ProcessEvent(event);
}

} // namespace VWX
} // namespace KOLVEX
