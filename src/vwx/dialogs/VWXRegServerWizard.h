#pragma once
// The Register Server wizard: makes a new server registration or edits one.
// Five pages (type, server, authentication, user, farewell); Finish stores
// the registration, and the callers read it back after Run.

#include "VRMServerInfo.h"
#include "VWXWizard.h"

namespace KOLVEX {
namespace VWX {

class CRegServerTypePage;
class CRegServerSelPage;
class CRegServerAuthPage;
class CRegServerUserPage;
class CRegServerFwellPage;

class CRegServerWizard : public CWizard
{
public:
  // The user of every evaluation registration.
  static const wchar_t EVALUATION_USER[];

  CRegServerWizard(wxWindow* pParent, const VRM::CServerInfo& info);
  ~CRegServerWizard() override;

  bool Run();
  // Fills the registration from the pages; the farewell page calls it on
  // every entry.
  void UpdateServerInfo();
  // Connects with the registration as last filled, through a proxy that is
  // never recorded and is closed down afterwards.
  bool TestConnection();
  VCM::CString GetFarewellText() override;
  bool OnFinished() override;

  const VRM::CServerInfo& GetServerInfo() const { return m_tInfo; }
  bool IsEditing() const { return m_bEditing; }
  CRegServerTypePage* GetTypePage() const { return m_pTypePage; }
  CRegServerSelPage* GetServerPage() const { return m_pServerPage; }
  CRegServerAuthPage* GetAuthPage() const { return m_pAuthPage; }
  CRegServerUserPage* GetUserPage() const { return m_pUserPage; }
  CRegServerFwellPage* GetFarewellPage() const { return m_pFarewellPage; }

private:
  using CWizard::Run;

  void FitPages();
  void FillEvaluation();
  void FillFromPages();
  bool StoreRegistration();
  static void Warn(const wchar_t* pszText);

  VRM::CServerInfo m_tInfo;
  CRegServerTypePage* m_pTypePage;
  CRegServerSelPage* m_pServerPage;
  CRegServerAuthPage* m_pAuthPage;
  CRegServerUserPage* m_pUserPage;
  CRegServerFwellPage* m_pFarewellPage;
  bool m_bEditing;
};

} // namespace VWX
} // namespace KOLVEX
