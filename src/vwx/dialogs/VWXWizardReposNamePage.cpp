/*
 * Shows one text box and gives its trimmed content as the repository's name, without which the
 * page cannot be left forward.
 */
#include "VWXWizardReposNamePage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CWizardReposNamePage::CWizardReposNamePage(CWizard* pWizard)
  : CWizardPage(pWizard, L"Repository Name", L"What is the name of the new repository?"), m_pName(nullptr)
{
}

void CWizardReposNamePage::OnCreateControls()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Name:"), 0, wxBOTTOM, 4);
  m_pName = new wxTextCtrl(this, wxID_ANY);
  pSizer->Add(m_pName, 0, wxEXPAND);
  SetSizer(pSizer);
}

bool CWizardReposNamePage::OnExit(CWizard::TDirection nDirection)
{
  // Going back needs no name. Blanks alone do not count as one, since the name is trimmed first.
  return nDirection == CWizard::DIR_BACKWARD || !GetReposName().empty();
}

VCM::CString CWizardReposNamePage::GetReposName() const
{
  // The box exists from OnCreateControls on; before that the name is empty.
  if (m_pName == nullptr)
    return VCM::CString();
  wxString strName = m_pName->GetValue();
  strName.Trim(true).Trim(false);
  return VCM::CString(strName);
}

} // namespace VWX
} // namespace KOLVEX
