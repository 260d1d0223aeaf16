#pragma once
// The Register Server wizard's authentication page: password or Unix
// password. A registration of another kind keeps it, as no control can
// change it.

#include "VRMServerInfo.h"
#include "VWXWizardPage.h"

class wxRadioButton;

namespace KOLVEX {
namespace VWX {

class CRegServerWizard;

class CRegServerAuthPage : public CWizardPage
{
public:
  CRegServerAuthPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info);

  int GetAuthenticationType() const;
  bool GetUseSSL() const { return m_bUseSSL; }
  CWizardPage* GetNext() override;

private:
  void HideControl(const wchar_t* pszName);
  void UpdateRadio(wxRadioButton* pRadio, bool* pbValue);
  void OnRadioEvent(wxCommandEvent& event);

  CRegServerWizard* m_pWizard;
  bool m_bCertificate;
  bool m_bDomain;
  bool m_bPassword;
  bool m_bUnixPassword;
  bool m_bUseSSL;
  static int s_nIndicatorSpace;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
