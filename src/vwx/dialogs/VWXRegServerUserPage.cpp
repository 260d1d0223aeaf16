#include "VWXRegServerUserPage.h"

#include "VWXApplication.h"
#include "VWXRegServerFwellPage.h"
#include "VWXRegServerWizard.h"

#include <wx/utils.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(pszText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

CRegServerUserPage::CRegServerUserPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info)
  : CWizardPage(pWizard, VCM::CString(L"RegServerPasswordPg"), VCM::CString(L"Select User"),
                VCM::CString(L"For password authentication you need to supply username and password")),
    m_pWizard(pWizard), m_strUser(info.GetUser()), m_strStoredUser(info.GetUser()),
    m_bEditing(info.GetConnectionID() != 0)
{
  wxString strLogin;
  if (!m_bEditing && wxGetEnv(L"USER", &strLogin))
    m_strUser = strLogin.Lower();
}

void CRegServerUserPage::OnCreateControls()
{
  if (wxWindow* pUser = FindWindow(L"edtUser"))
    pUser->SetValidator(wxGenericValidator(&m_strUser));
  if (wxWindow* pPassword = FindWindow(L"edtPassword"))
    pPassword->SetValidator(wxGenericValidator(&m_strPassword));
  if (wxWindow* pConfirmation = FindWindow(L"edtPasswordConfirmation"))
    pConfirmation->SetValidator(wxGenericValidator(&m_strConfirmation));
}

CWizardPage* CRegServerUserPage::GetNext()
{
  return m_pWizard->GetFarewellPage();
}

bool CRegServerUserPage::HasNewPassword() const
{
  return !KeepsStoredPassword();
}

bool CRegServerUserPage::KeepsStoredPassword() const
{
  return m_bEditing && m_strPassword.empty() && m_strConfirmation.empty();
}

// Every rule that fails says so, one message after the other.
bool CRegServerUserPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection == CWizard::DIR_BACKWARD)
    return true;
  bool bPass = true;
  if (m_strUser.empty())
  {
    Warn(L"You must specify a username.");
    bPass = false;
  }
  if (m_strPassword != m_strConfirmation)
  {
    Warn(L"The password and confirmation do not match.");
    bPass = false;
  }
  if (m_strPassword.length() > MAX_PASSWORD)
  {
    Warn(L"The password cannot contain more than 20 characters.");
    bPass = false;
  }
  // The stored digest is of the old user name with the password.
  if (KeepsStoredPassword() && m_strUser != m_strStoredUser)
  {
    Warn(L"The password must be entered again when the user name changes.");
    bPass = false;
  }
  return bPass;
}

} // namespace VWX
} // namespace KOLVEX
