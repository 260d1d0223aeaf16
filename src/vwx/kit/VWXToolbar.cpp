/*
 * Lets a client fill the bar with tools at construction and later routes the tools' events to that
 * client's handler.
 */
#include "VWXToolbar.h"

#include "VWXImageDiffCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXToolbarClient.h"

namespace KOLVEX {
namespace VWX {

CToolbar::CToolbar(wxWindow* pParent, IToolbarClient* pClient, bool bLargeIcons)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL,
              wxToolBarNameStr),
    m_pClient(pClient)
{
  if (m_pClient != nullptr)
    m_pClient->AppendToolbarTools(this, bLargeIcons);
  // Realize comes after the tools are added, since wxToolBar lays out and shows them only then.
  Realize();
}

CToolbar::CToolbar(wxWindow* pParent, CTextDiffCtrl* pCtrl, bool bLargeIcons)
  : CToolbar(pParent, static_cast<IToolbarClient*>(pCtrl), bLargeIcons)
{
}

CToolbar::CToolbar(wxWindow* pParent, CImageDiffCtrl* pCtrl, bool bLargeIcons)
  : CToolbar(pParent, static_cast<IToolbarClient*>(pCtrl), bLargeIcons)
{
}

CToolbar::~CToolbar() {}

bool CToolbar::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  if (m_pClient != nullptr && (nType == wxEVT_MENU || nType == wxEVT_UPDATE_UI))
  {
    // Without a handler the event falls through to the tool bar's own processing.
    if (wxEvtHandler* pHandler = m_pClient->GetToolbarEventHandler())
      return pHandler->ProcessEvent(event);
  }
  return wxToolBar::ProcessEvent(event);
}

} // namespace VWX
} // namespace KOLVEX
