#include "VWXRegServerFwellPage.h"

#include "VWXRegServerAuthPage.h"
#include "VWXRegServerSelPage.h"
#include "VWXRegServerTypePage.h"
#include "VWXRegServerUserPage.h"
#include "VWXRegServerWizard.h"

#include <wx/button.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CRegServerFwellPage::CRegServerFwellPage(CRegServerWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"RegServerFarewellPg"), VCM::CString(L"Completing the Register Server Wizard"),
                VCM::CString(L"The details of the server you will register are shown below")),
    m_pWizard(pWizard)
{
  // Bound to the button the resource made: an identifier looked up before
  // the resource was loaded need not be the one the button carries.
  if (wxWindow* pTest = FindWindow(L"btnTest"))
    pTest->Bind(wxEVT_BUTTON, &CRegServerFwellPage::OnTestConnection, this);
}

// The summary comes from the pages, so it may be built before the
// registration is filled.
bool CRegServerFwellPage::OnEnter(CWizard::TDirection /*nDirection*/)
{
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(FindWindow(L"edtText")))
    pText->SetValue(m_pWizard->GetFarewellText());
  m_pWizard->UpdateServerInfo();
  return true;
}

CWizardPage* CRegServerFwellPage::GetPrev()
{
  if (m_pWizard->GetTypePage()->IsLocalServer())
    return m_pWizard->GetTypePage();
  if (m_pWizard->GetTypePage()->IsEvalServer())
    return m_pWizard->GetServerPage();
  if (m_pWizard->GetAuthPage()->GetAuthenticationType() == VRM::CServerInfo::AUTH_WINDOWS_DOMAIN)
    return m_pWizard->GetAuthPage();
  return m_pWizard->GetUserPage();
}

void CRegServerFwellPage::OnTestConnection(wxCommandEvent& /*event*/)
{
  m_pWizard->TestConnection();
}

} // namespace VWX
} // namespace KOLVEX
