#pragma once
// A collapsible pane that remembers whether it was collapsed, under a key
// of a dialog's settings, and lays its parent out again after it opens or
// closes. The state is stored when the pane goes, not on each change.

#include "VCMString.h"
#include "VWXDlgConfig.h"

#include <wx/collpane.h>

namespace KOLVEX {
namespace VWX {

class CCollapsiblePanel : public wxCollapsiblePane
{
public:
  // A pane never stored starts collapsed.
  CCollapsiblePanel(wxWindow* pParent, CDlgConfig tSettings, const VCM::CString& strKey, const VCM::CString& strLabel);
  ~CCollapsiblePanel() override;

  bool Create(wxWindow* pParent, int nId, const wxString& strLabel, bool bCollapsed);

  void OnCollapsiblePaneChanged(wxCollapsiblePaneEvent& event);
  void OnIdle(wxIdleEvent& event);

private:
  CDlgConfig m_tSettings;
  VCM::CString m_strKey;
  // Changes between two idle events lay the parent out once.
  bool m_bRelayoutPending;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
