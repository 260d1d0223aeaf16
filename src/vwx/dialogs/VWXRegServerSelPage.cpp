#include "VWXRegServerSelPage.h"

#include "VWXApplication.h"
#include "VWXRegServerAuthPage.h"
#include "VWXRegServerFwellPage.h"
#include "VWXRegServerTypePage.h"
#include "VWXRegServerWizard.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const int DEFAULT_PORT = 2010;
const int NAME_WIDTH = 200;
const int PORT_WIDTH = 60;
const int WIDE_LIST = 500;

void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(pszText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

wxBEGIN_EVENT_TABLE(CRegServerSelPage, CWizardPage)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CRegServerSelPage::OnListItemSelected)
  EVT_TIMER(wxID_ANY, CRegServerSelPage::OnTimer)
wxEND_EVENT_TABLE()

// The host, port and client name come from the registration now, not when
// the page is first shown: a path that skips this page keeps them.
CRegServerSelPage::CRegServerSelPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info)
  : CWizardPage(pWizard, VCM::CString(L"RegServerServerPg"), VCM::CString(L"Server Details"),
                VCM::CString(L"Please select a Kolvex Server that you wish to connect to")),
    m_pWizard(pWizard), m_pList(nullptr), m_pFinder(new VRM::CServerFinder()), m_nShown(0), m_nPort(DEFAULT_PORT),
    m_bAutoConnect(info.GetAutoConnect()), m_bAutoConnectAfterFailure(info.GetAutoConnectAfterFailure()),
    m_tTimer(this), m_tInfo(info)
{
  if (info.GetConnectionID() != 0)
  {
    m_strServer = info.GetServer();
    m_strClient = info.GetClient();
    m_nPort = info.GetPort();
  }
  else
    m_strClient = wxGetFullHostName().Lower();
}

CRegServerSelPage::~CRegServerSelPage()
{
  m_tTimer.Stop();
  delete m_pFinder;
}

void CRegServerSelPage::OnCreateControls()
{
  m_tTimer.Start(1000);
  m_pList = dynamic_cast<wxListCtrl*>(FindWindow(L"lstServers"));
  if (m_pList != nullptr)
  {
    m_pList->InsertColumn(0, L"Name", wxLIST_FORMAT_LEFT, NAME_WIDTH);
    m_pList->InsertColumn(1, L"Host", wxLIST_FORMAT_LEFT, NAME_WIDTH);
    m_pList->InsertColumn(2, L"Port", wxLIST_FORMAT_LEFT, PORT_WIDTH);
  }
  if (wxWindow* pName = FindWindow(L"edtName"))
    pName->SetValidator(wxGenericValidator(&m_strServer));
  if (wxWindow* pPort = FindWindow(L"edtPort"))
    pPort->SetValidator(wxGenericValidator(&m_nPort));
  if (wxWindow* pAuto = FindWindow(L"chkAutoConnect"))
    pAuto->SetValidator(wxGenericValidator(&m_bAutoConnect));
  if (wxWindow* pAfter = FindWindow(L"chkAutoConnectAfterFailure"))
    pAfter->SetValidator(wxGenericValidator(&m_bAutoConnectAfterFailure));
  if (m_pFinder->Create() == wxTHREAD_NO_ERROR)
    m_pFinder->Run();
  TransferDataToWindow();
}

void CRegServerSelPage::SelectFirstCtrl()
{
  if (m_pList != nullptr && m_pList->GetSize().x > WIDE_LIST)
  {
    const int nWidth = (m_pList->GetSize().x - 100) / 2;
    m_pList->SetColumnWidth(0, nWidth);
    m_pList->SetColumnWidth(1, nWidth);
    m_pList->SetColumnWidth(2, PORT_WIDTH);
  }
  CWizardPage::SelectFirstCtrl();
}

bool CRegServerSelPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection == CWizard::DIR_BACKWARD)
    return true;
  if (m_strServer.empty())
  {
    Warn(L"You must specify a server.");
    return false;
  }
  if (m_nPort < 1 || m_nPort > 65535)
  {
    Warn(L"The port must be a number from 1 to 65535.");
    return false;
  }
  return CheckServerConnection();
}

CWizardPage* CRegServerSelPage::GetNext()
{
  if (m_pWizard->GetTypePage()->IsEvalServer())
    return m_pWizard->GetFarewellPage();
  return m_pWizard->GetAuthPage();
}

void CRegServerSelPage::ShowFoundServers()
{
  if (!IsShown() || m_pList == nullptr)
    return;
  const int nCount = m_pFinder->GetCount();
  for (int i = m_nShown; i < nCount; ++i)
    AddFoundServer(m_pFinder->GetServer(i));
  m_nShown = nCount;
}

void CRegServerSelPage::AddFoundServer(const VRM::CServerFinder::TServerInfo& server)
{
  const long nRow = m_pList->InsertItem(m_pList->GetItemCount(), wxString());
  if (m_strServer.empty())
  {
    m_strServer = server.m_strHost;
    m_nPort = server.m_nPort;
    TransferDataToWindow();
  }
  m_pList->SetItem(nRow, 0, server.m_strName);
  m_pList->SetItem(nRow, 1, server.m_strHost);
  m_pList->SetItem(nRow, 2, wxString::Format(L"%d", static_cast<int>(server.m_nPort)));
}

void CRegServerSelPage::OnTimer(wxTimerEvent& /*event*/)
{
  ShowFoundServers();
}

void CRegServerSelPage::OnListItemSelected(wxListEvent& /*event*/)
{
  if (m_pList == nullptr)
    return;
  const long nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (nRow < 0)
    return;
  m_strServer = m_pList->GetItemText(nRow, 1);
  m_nPort = static_cast<int>(std::strtol(m_pList->GetItemText(nRow, 2).mb_str(), nullptr, 10));
  TransferDataToWindow();
}

} // namespace VWX
} // namespace KOLVEX
