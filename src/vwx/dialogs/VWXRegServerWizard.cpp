#include "VWXRegServerWizard.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"
#include "VWXRegServerAuthPage.h"
#include "VWXRegServerFwellPage.h"
#include "VWXRegServerSelPage.h"
#include "VWXRegServerTypePage.h"
#include "VWXRegServerUserPage.h"

#include <wx/log.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CRegServerWizard::EVALUATION_USER[] = L"ZoraDerudodiz1";

CRegServerWizard::CRegServerWizard(wxWindow* pParent, const VRM::CServerInfo& info)
  : CWizard(pParent, VCM::CString(L"Register Server"),
            CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 1, 2, VCM::CString(L"#id374762")).wc_str(),
            VCM::CString(L"WizRegisterServer"), static_cast<EImageId>(1), CDlgConfig::eSizeMedium),
    m_tInfo(info), m_pTypePage(nullptr), m_pServerPage(nullptr), m_pAuthPage(nullptr), m_pUserPage(nullptr),
    m_pFarewellPage(nullptr), m_bEditing(info.GetConnectionID() != 0)
{
  m_pTypePage = new CRegServerTypePage(this, info);
  m_pServerPage = new CRegServerSelPage(this, info);
  m_pAuthPage = new CRegServerAuthPage(this, info);
  m_pUserPage = new CRegServerUserPage(this, info);
  m_pFarewellPage = new CRegServerFwellPage(this);
  CWizardPage::Chain(m_pTypePage, m_pServerPage);
  CWizardPage::Chain(m_pServerPage, m_pAuthPage);
  CWizardPage::Chain(m_pAuthPage, m_pUserPage);
  CWizardPage::Chain(m_pAuthPage, m_pFarewellPage);
}

CRegServerWizard::~CRegServerWizard() {}

bool CRegServerWizard::Run()
{
  FitPages();
  return CWizard::Run(m_pTypePage);
}

// The wizard fits itself to the first page; a taller page shown later would
// have its last controls squeezed to nothing.
void CRegServerWizard::FitPages()
{
  CWizardPage* const aPages[] = {m_pTypePage, m_pServerPage, m_pAuthPage, m_pUserPage, m_pFarewellPage};
  wxSize tLargest;
  for (CWizardPage* pPage : aPages)
    tLargest.IncTo(pPage->GetBestSize());
  for (CWizardPage* pPage : aPages)
    pPage->SetMinSize(tLargest);
}

void CRegServerWizard::UpdateServerInfo()
{
  if (!m_bEditing && m_pTypePage->IsEvalServer())
    FillEvaluation();
  else
    FillFromPages();
}

// The evaluation account's digest goes in as the options file keeps it: the
// client never sees that password in the clear.
void CRegServerWizard::FillEvaluation()
{
  m_tInfo.SetServer(m_pServerPage->GetServer());
  m_tInfo.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  m_tInfo.SetUser(VCM::CString(EVALUATION_USER));
  m_tInfo.SetClient(m_pServerPage->GetClientHost());
  m_tInfo.SetPort(static_cast<uint16_t>(m_pServerPage->GetPort()));
  m_tInfo.SetUseSecure(m_pAuthPage->GetUseSSL());
  m_tInfo.SetAutoConnectSDK(true);
  m_tInfo.SetPassword(VCM::CString());
  m_tInfo.SetPasswordDigest(VRO::COptionsConfig().GetEvaluationPassword());
  m_tInfo.SetAutoConnect(m_pServerPage->GetAutoConnect());
  m_tInfo.SetAutoConnectAfterFailure(m_pServerPage->GetAutoConnectAfterFailure());
}

void CRegServerWizard::FillFromPages()
{
  m_tInfo.SetServer(m_pServerPage->GetServer());
  m_tInfo.SetAuthKind(m_pAuthPage->GetAuthenticationType());
  m_tInfo.SetUser(m_pUserPage->GetUser());
  m_tInfo.SetClient(m_pServerPage->GetClientHost());
  m_tInfo.SetPort(static_cast<uint16_t>(m_pServerPage->GetPort()));
  m_tInfo.SetUseSecure(m_pAuthPage->GetUseSSL());
  m_tInfo.SetAutoConnectSDK(true);
  // Untouched boxes of an edited registration keep the stored digest.
  if (m_pUserPage->HasNewPassword())
    m_tInfo.SetPassword(m_pUserPage->GetPassword());
  m_tInfo.SetAutoConnect(m_pServerPage->GetAutoConnect());
  m_tInfo.SetAutoConnectAfterFailure(m_pServerPage->GetAutoConnectAfterFailure());
}

bool CRegServerWizard::TestConnection()
{
  try
  {
    VRW::TObjectInvokeRef<VRM::CConnectionProxy> proxy(new VRM::CConnectionProxy(m_tInfo, false));
    CFrameBase* pFrame = GetMainFrameBase();
    proxy->SetMessageFrame(GetMainFrameWindow());
    const bool bConnected = proxy->Connect();
    if (bConnected && pFrame != nullptr)
      pFrame->DisplayNtfMsg(L"Connection successful");
    proxy->DoClosedown();
    return bConnected;
  }
  catch (const EBaseException& e)
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Failed to connect to server (%s).", e.GetErrorMessage().wc_str());
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayErrorMsg(strText, false);
    return false;
  }
}

VCM::CString CRegServerWizard::GetFarewellText()
{
  VCM::CString strText;
  const VCM::CString strServer = m_pServerPage->GetServer();
  const int nPort = m_pServerPage->GetPort();
  const wchar_t* pszHead = L"Registering server '%s' on port %d.%sWe will prove our identity using ";
  if (m_pTypePage->IsLocalServer())
    strText = L"Registering Local Server that will be used only by me";
  else if (m_pTypePage->IsEvalServer())
    strText.DoFormatUnicode(L"Registering server %s for evaluation.%sWill setup connections for ZoraDerudodiz1.",
                            strServer.wc_str(), L"\n");
  else
  {
    switch (m_pAuthPage->GetAuthenticationType())
    {
    case VRM::CServerInfo::AUTH_CERTIFICATE:
      strText.DoFormatUnicode((VCM::CString(pszHead) + L"Certificate authentication").wc_str(), strServer.wc_str(),
                              nPort, L"\n");
      break;
    case VRM::CServerInfo::AUTH_WINDOWS_DOMAIN:
      strText.DoFormatUnicode((VCM::CString(pszHead) + L"Windows Domain authentication").wc_str(),
                              strServer.wc_str(), nPort, L"\n");
      break;
    case VRM::CServerInfo::AUTH_UNIX_PASSWORD:
      strText.DoFormatUnicode((VCM::CString(pszHead) + L"Unix Password authentication%sOur username is '%s'.").wc_str(),
                              strServer.wc_str(), nPort, L"\n", L"\n", m_pUserPage->GetUser().wc_str());
      break;
    case VRM::CServerInfo::AUTH_PASSWORD:
      strText.DoFormatUnicode((VCM::CString(pszHead) + L"Password authentication%sOur username is '%s'.").wc_str(),
                              strServer.wc_str(), nPort, L"\n", L"\n", m_pUserPage->GetUser().wc_str());
      break;
    default:
      break;
    }
  }
  return strText;
}

bool CRegServerWizard::OnFinished()
{
  try
  {
    return StoreRegistration();
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"Handled exception during connection registration: %s", e.GetErrorMessage().wc_str());
    return false;
  }
}

bool CRegServerWizard::StoreRegistration()
{
  if (m_bEditing)
  {
    if (m_tInfo.Update())
      return true;
    Warn(L"Failed to update the server registration.\n\nPlease go back and check all the details are correct.");
    return false;
  }
  if (m_tInfo.Add())
    return true;
  if (m_pTypePage->IsEvalServer())
    Warn(L"Failed to register the ZoraDerudodiz1 connection.");
  else
    Warn(L"Failed to register the server.\n\nPlease go back and check all the details are correct.");
  return false;
}

void CRegServerWizard::Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(pszText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
