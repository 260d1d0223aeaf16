#pragma once
// The read-only list of the workspace selector; a choice is reported to
// the selector.

#include <wx/arrstr.h>
#include <wx/bmpcbox.h>

namespace KOLVEX {
namespace VWX {

class CPspTBWSComboParent;

class CPspTBWorkspacesCombo : public wxBitmapComboBox
{
public:
  CPspTBWorkspacesCombo(CPspTBWSComboParent* pParent, wxArrayString const& aChoices);

private:
  void OnItemSelectected(wxCommandEvent& event);

  CPspTBWSComboParent* m_pParent;
};

} // namespace VWX
} // namespace KOLVEX
