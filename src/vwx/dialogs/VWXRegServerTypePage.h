#pragma once
// The Register Server wizard's first page: a shared server, one set up for
// evaluation, or a local server (which this client cannot make, so it is
// only offered for registrations that already are one).

#include "VRMServerInfo.h"
#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CRegServerWizard;

class CRegServerTypePage : public CWizardPage
{
public:
  CRegServerTypePage(CRegServerWizard* pWizard, const VRM::CServerInfo& info);

  bool IsLocalServer() const { return m_bLocal; }
  bool IsEvalServer() const { return m_bShared && m_bEvaluation; }
  bool IsSharedServer() const { return m_bShared && !m_bEvaluation; }
  // Whether a server answers the search within about two seconds.
  static bool AnyServersOnNetwork();
  CWizardPage* GetNext() override;

private:
  void ChooseDefaults(const VRM::CServerInfo& info);
  void SetImage(const wchar_t* pszControl, const wchar_t* pszImage);
  void OnRadioButton(wxCommandEvent& event);

  CRegServerWizard* m_pWizard;
  bool m_bLocal;
  bool m_bEvaluation;
  bool m_bShared;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
