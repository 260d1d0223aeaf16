#pragma once
// The Register Server wizard's user page: the user name and the password,
// typed twice. Only the password's digest is ever stored, so an edited
// registration starts with empty boxes, and leaving them empty keeps the
// stored digest.

#include "VRMServerInfo.h"
#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CRegServerWizard;

class CRegServerUserPage : public CWizardPage
{
public:
  enum
  {
    MAX_PASSWORD = 20
  };

  CRegServerUserPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info);

  void OnCreateControls() override;
  CWizardPage* GetNext() override;
  bool OnExit(CWizard::TDirection nDirection) override;

  VCM::CString GetUser() const { return VCM::CString(m_strUser); }
  VCM::CString GetPassword() const { return VCM::CString(m_strPassword); }
  // Whether the registration gets the typed password: always for a new one,
  // for an edited one only when something was typed.
  bool HasNewPassword() const;

private:
  bool KeepsStoredPassword() const;

  CRegServerWizard* m_pWizard;
  wxString m_strUser;
  wxString m_strPassword;
  wxString m_strConfirmation;
  wxString m_strStoredUser;
  bool m_bEditing;
};

} // namespace VWX
} // namespace KOLVEX
