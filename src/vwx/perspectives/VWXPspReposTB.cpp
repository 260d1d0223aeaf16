#include "VWXPspReposTB.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CPspReposTB::LABEL_PLACEHOLDER[] = L"1234567890123456789012345";

namespace {

const wchar_t CONNECT_HELP[] = L"Connect to the server (Ctrl+C)";
const wchar_t DISCONNECT_HELP[] = L"Disconnect from the server (Ctrl+D)";

wxBitmap ToolbarBitmap(ETBImageId nImage)
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetToolbarBitmap(nImage) : wxBitmap();
}

wxSize ToolbarSize()
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetImageFactory()->GetTBSize() : wxSize(16, 16);
}

} // namespace

CPspReposTB::CPspReposTB(wxWindow* pParent)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_pStateImage(nullptr),
    m_pReposLabel(nullptr)
{
  SetToolBitmapSize(ToolbarSize());
  AddControl(new wxStaticText(this, wxID_ANY, L" "));
  m_pStateImage = new wxStaticBitmap(this, wxID_ANY, ToolbarBitmap(TBIMG_SERVER_CONNECTED));
  AddControl(m_pStateImage);
  m_pReposLabel = new wxStaticText(this, wxID_ANY, LABEL_PLACEHOLDER);
  AddControl(m_pReposLabel);
  AddStretchableSpace();
  AddTool(CMD_CONNECT_DISCONNECT, wxEmptyString, ToolbarBitmap(TBIMG_SERVER_CONNECTED), wxNullBitmap, wxITEM_NORMAL,
          CONNECT_HELP, wxEmptyString);
  AddTool(CMD_SELECT_REPOSITORY, wxEmptyString, ToolbarBitmap(TBIMG_SELECT_REPOSITORY), wxNullBitmap, wxITEM_NORMAL,
          L"Select a different repository (Ctrl+R)", wxEmptyString);
}

void CPspReposTB::Populate(CReposNodePtr repository, CMappingFolderNodePtr workspace)
{
  m_tRepository = repository;
  m_tWorkspace = workspace;
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  const bool bUsable = pProxy != nullptr && pView != nullptr;
  m_pStateImage->Show(bUsable);
  m_pReposLabel->Show(bUsable);
  if (bUsable)
  {
    const VRM::CServerInfo& info = pProxy->GetServerInfo();
    const bool bConnected = pProxy->IsConnected();
    VCM::CString strLabel;
    strLabel.DoFormatUnicode(L" %s/%s", info.GetServer().wc_str(), pView->GetReposName().wc_str());
    const VCM::CString strToolTip = BuildToolTip(info.GetServer(), bConnected, info.GetUser(), pView->GetReposName());
    ShowConnected(bConnected);
    m_pStateImage->SetToolTip(strToolTip.wc_str());
    m_pReposLabel->SetLabelText(strLabel.wc_str());
    m_pReposLabel->SetToolTip(strToolTip.wc_str());
  }
  Realize();
}

// The state image shows the state; the button the state it leads to.
void CPspReposTB::ShowConnected(bool bConnected)
{
  const ETBImageId nState = bConnected ? TBIMG_SERVER_CONNECTED : TBIMG_SERVER_DISCONNECTED;
  const ETBImageId nButton = bConnected ? TBIMG_SERVER_DISCONNECTED : TBIMG_SERVER_CONNECTED;
  const wchar_t* pszHelp = bConnected ? DISCONNECT_HELP : CONNECT_HELP;
  m_pStateImage->SetBitmap(ToolbarBitmap(nState));
  SetToolNormalBitmap(CMD_CONNECT_DISCONNECT, ToolbarBitmap(nButton));
  SetToolShortHelp(CMD_CONNECT_DISCONNECT, pszHelp);
  SetToolLongHelp(CMD_CONNECT_DISCONNECT, pszHelp);
}

VCM::CString CPspReposTB::BuildToolTip(const VCM::CString& strServer, bool bConnected, const VCM::CString& strUser,
                                       const VCM::CString& strRepos) const
{
  const wchar_t* pszState = bConnected ? L"connected" : L"disconnected";
  VCM::CString strToolTip;
  CMappingFolderNode* pWorkspace = static_cast<CMappingFolderNode*>(m_tWorkspace);
  if (pWorkspace == nullptr)
  {
    strToolTip.DoFormatUnicode(L"Server : %s [%s]%sUser : %s%sRepository : %s", strServer.wc_str(), pszState, L"\n",
                               strUser.wc_str(), L"\n", strRepos.wc_str());
    return strToolTip;
  }
  strToolTip.DoFormatUnicode(L"Server : %s [%s]%sUser : %s%sRepository : %s%sStream : %s%sWorkspace : %s%sPath : %s",
                             strServer.wc_str(), pszState, L"\n", strUser.wc_str(), L"\n", strRepos.wc_str(), L"\n",
                             pWorkspace->GetStreamPath().wc_str(), L"\n", pWorkspace->GetFriendlyName().wc_str(),
                             L"\n", pWorkspace->GetLocalPath().wc_str());
  return strToolTip;
}

} // namespace VWX
} // namespace KOLVEX
