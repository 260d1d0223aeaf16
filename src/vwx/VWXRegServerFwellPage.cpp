/*
 * Closes the wizard with a summary of the server and a button that tests the connection. Entering
 * the page shows the summary text first and then has the wizard update its server data, on each
 * entry, since the user may have gone back and changed an answer. The way back depends on the
 * choices made on the earlier pages.
 */
#include "VWXRegServerFwellPage.h"

#include "VWXRegServerAuthPage.h"
#include "VWXRegServerSelPage.h"
#include "VWXRegServerTypePage.h"
#include "VWXRegServerUserPage.h"
#include "VWXRegServerWizard.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CRegServerFwellPage, CWizardPage)
  EVT_BUTTON(XRCID("btnTest"), CRegServerFwellPage::OnTestConnection)
wxEND_EVENT_TABLE()

CRegServerFwellPage::CRegServerFwellPage(CRegServerWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"RegServerFarewellPg"), VCM::CString(L"Completing the Register Server Wizard"),
                VCM::CString(L"The details of the server you will register are shown below")),
    m_pWizard(pWizard)
{
}

// The summary comes from the pages, so it may be built before the
// registration is filled.
bool CRegServerFwellPage::OnEnter(CWizard::TDirection /*nDirection*/)
{
  // The text field is looked up by its resource name; if it is missing or of another kind, the
  // summary is skipped and the page still opens.
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(FindWindow(L"edtText")))
    pText->SetValue(m_pWizard->GetFarewellText());
  m_pWizard->UpdateServerInfo();
  return true;
}

CWizardPage* CRegServerFwellPage::GetPrev()
{
  // The first match decides, so the order matters: a local server leads straight back to the type
  // page, whatever authentication type the other page still holds.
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
