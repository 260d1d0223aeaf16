#pragma once
// The Register Server wizard's server page: the server's host and port,
// whether to connect by itself, and the servers a search finds, which fill
// the boxes when chosen.

#include "VRMServerFinder.h"
#include "VRMServerInfo.h"
#include "VWXWizardPage.h"

#include <wx/timer.h>

class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CRegServerWizard;

class CRegServerSelPage : public CWizardPage
{
public:
  CRegServerSelPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info);
  ~CRegServerSelPage() override;

  void OnCreateControls() override;
  void SelectFirstCtrl() override;
  bool OnExit(CWizard::TDirection nDirection) override;
  CWizardPage* GetNext() override;
  bool CheckServerConnection() { return true; }

  VCM::CString GetServer() const { return VCM::CString(m_strServer); }
  VCM::CString GetClientHost() const { return VCM::CString(m_strClient); }
  int GetPort() const { return m_nPort; }
  bool GetAutoConnect() const { return m_bAutoConnect; }
  bool GetAutoConnectAfterFailure() const { return m_bAutoConnectAfterFailure; }
  wxListCtrl* GetList() const { return m_pList; }
  // Appends the servers found since the last call.
  void ShowFoundServers();

private:
  void AddFoundServer(const VRM::CServerFinder::TServerInfo& server);
  void OnTimer(wxTimerEvent& event);
  void OnListItemSelected(wxListEvent& event);

  CRegServerWizard* m_pWizard;
  wxListCtrl* m_pList;
  VRM::CServerFinder* m_pFinder;
  int m_nShown;
  wxString m_strServer;
  wxString m_strClient;
  int m_nPort;
  bool m_bAutoConnect;
  bool m_bAutoConnectAfterFailure;
  wxTimer m_tTimer;
  VRM::CServerInfo m_tInfo;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
