#include "VWXCollapsiblePanel.h"

namespace KOLVEX {
namespace VWX {

// clang-format off
wxBEGIN_EVENT_TABLE(CCollapsiblePanel, wxCollapsiblePane)
  EVT_COLLAPSIBLEPANE_CHANGED(wxID_ANY, CCollapsiblePanel::OnCollapsiblePaneChanged)
  EVT_IDLE(CCollapsiblePanel::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

CCollapsiblePanel::CCollapsiblePanel(wxWindow* pParent, CDlgConfig tSettings, const VCM::CString& strKey,
                                     const VCM::CString& strLabel)
  : m_tSettings(tSettings), m_strKey(strKey), m_bRelayoutPending(false)
{
  bool bCollapsed = true;
  m_tSettings.Read(m_strKey, &bCollapsed, true);
  Create(pParent, wxID_ANY, strLabel, bCollapsed);
}

CCollapsiblePanel::~CCollapsiblePanel()
{
  m_tSettings.Write(m_strKey, IsCollapsed());
}

// The label is set again once the state is applied: the toolkit's pane
// may lay its label out for the state it was created in.
bool CCollapsiblePanel::Create(wxWindow* pParent, int nId, const wxString& strLabel, bool bCollapsed)
{
  const bool bCreated = wxCollapsiblePane::Create(pParent, nId, strLabel, wxDefaultPosition, wxDefaultSize,
                                                  wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE, wxDefaultValidator,
                                                  wxCollapsiblePaneNameStr);
  Collapse(bCollapsed);
  SetLabel(strLabel);
  return bCreated;
}

void CCollapsiblePanel::OnCollapsiblePaneChanged(wxCollapsiblePaneEvent& event)
{
  m_bRelayoutPending = true;
  event.Skip();
}

void CCollapsiblePanel::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bRelayoutPending)
    return;
  m_bRelayoutPending = false;
  if (wxWindow* pParent = GetParent())
    pParent->Layout();
}

} // namespace VWX
} // namespace KOLVEX
