#include "VWXPspTBWorkspacesCombo.h"

#include "VWXPspTBWSComboParent.h"

namespace KOLVEX {
namespace VWX {

// The sizer gives the list its width and height.
CPspTBWorkspacesCombo::CPspTBWorkspacesCombo(CPspTBWSComboParent* pParent, wxArrayString const& aChoices)
  : wxBitmapComboBox(pParent->GetParentWnd(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(180, 1), aChoices,
                     wxCB_READONLY),
    m_pParent(pParent)
{
  Bind(wxEVT_COMBOBOX, &CPspTBWorkspacesCombo::OnItemSelectected, this);
}

void CPspTBWorkspacesCombo::OnItemSelectected(wxCommandEvent& event)
{
  m_pParent->OnWorkspaceSelected(event.GetSelection());
}

} // namespace VWX
} // namespace KOLVEX
