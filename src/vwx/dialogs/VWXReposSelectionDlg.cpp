#include "VWXReposSelectionDlg.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXNavConnectionNode.h"
#include "VWXNavReposNode.h"
#include "VWXNavRootNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposSelectTreeView.h"
#include "VWXServerNodeFactory.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CReposSelectionDlg, CDialog)
  EVT_BUTTON(CReposSelectionDlg::ID_REGISTER_SERVER, CReposSelectionDlg::OnRegisterServer)
  EVT_TREE_ITEM_ACTIVATED(wxID_ANY, CReposSelectionDlg::OnTreeItemActivated)
  EVT_UPDATE_UI(wxID_OK, CReposSelectionDlg::OnUpdateOK)
wxEND_EVENT_TABLE()

namespace {

CServerNodeFactory* Servers()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? &pApp->GetServerNodeFactory() : nullptr;
}

void RefreshNavRoot(bool bDeferred)
{
  if (CServerNodeFactory* pServers = Servers())
    pServers->GetNavRootNode()->Refresh(bDeferred ? 0 : 1, true, bDeferred);
}

} // namespace

CReposSelectionDlg::CReposSelectionDlg(wxWindow* pParent)
  : CDialog(pParent, -1, L"Repository Selection", wxDefaultPosition, wxSize(600, 400),
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, L"dialogBox"),
    m_tSettings(L"ReposSelDlg", 0, 0), m_pTree(nullptr)
{
  m_tSettings.Initialise(this, CDlgConfig::eSizeMedium);
  RefreshNavRoot(false);
  BuildLayout();
  CApplication* pApp = CApplication::GetInstance();
  // Outside the full client the host's windows hear the dialog's commands.
  if (pApp != nullptr && pApp->GetAppMode() != CApplication::APP_MODE_GUI)
    SetExtraStyle(GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
}

CReposSelectionDlg::~CReposSelectionDlg()
{
  m_tSettings.Finalise(this);
}

void CReposSelectionDlg::BuildLayout()
{
  m_pTree = new CReposSelectTreeView(this);
  wxBoxSizer* pMain = new wxBoxSizer(wxVERTICAL);
  pMain->Add(new wxStaticText(this, wxID_ANY, L"Please select the repository you want to work on:"), 0,
             wxEXPAND | wxALL, 10);
  pMain->Add(m_pTree, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pMain->Add(pButtons, 0, wxEXPAND | wxALL, 10);
  pButtons->Add(new wxButton(this, ID_REGISTER_SERVER, L"Re&gister Server"), 0, 0, 0);
  pButtons->AddStretchSpacer(1);
  wxButton* pOK = new wxButton(this, wxID_OK, L"&OK");
  pButtons->Add(pOK, 0, 0, 0);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0, wxLEFT, 10);
  pOK->SetDefault();
  SetSizer(pMain);
}

CReposNodePtr CReposSelectionDlg::GetSelectedRepos()
{
  if (m_pTree == nullptr)
    return CReposNodePtr();
  CNavReposNodePtr nav(m_pTree->GetSelectedNode());
  CNavReposNode* pNav = static_cast<CNavReposNode*>(nav);
  CReposNodeFactory* pFactory = pNav != nullptr ? static_cast<CReposNodeFactory*>(pNav->GetNodeFactory()) : nullptr;
  return pFactory != nullptr ? pFactory->GetReposNode() : CReposNodePtr();
}

void CReposSelectionDlg::OnPreModal()
{
  CDialog::OnPreModal();
  m_pTree->PopulateIfNecessary(true);
  PreselectLastRepository();
}

// Whatever cannot be found only means that nothing is preselected.
void CReposSelectionDlg::PreselectLastRepository()
{
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  VRM::CServerInfo info;
  if (!(nServerID != 0 ? info.GetByID(nServerID) : info.GetFirst()))
    return;
  CServerNodeFactory* pServers = Servers();
  CConnectionNode* pServer = pServers != nullptr ? static_cast<CConnectionNode*>(pServers->GetConnectionNode(info)) : nullptr;
  CConnectionNodeFactory* pFactory = pServer != nullptr ? pServer->GetConnectionFactory() : nullptr;
  if (pFactory == nullptr)
    return;
  CNavConnectionNodePtr nav = pFactory->GetNavConnectionNode();
  if (static_cast<CNavConnectionNode*>(nav) == nullptr)
    return;
  nav->Refresh(0, true, false);
  m_pTree->ExpandNode(static_cast<CNodePtr>(nav));
  VRM::CConnectionProxy* pProxy = pFactory->GetConnection();
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  if (pProxy == nullptr || !(nReposID != 0 ? pProxy->GetReposByID(nReposID, pView) : pProxy->GetFirstRepos(pView, nPosition)))
    return;
  CReposNode* pRepos = static_cast<CReposNode*>(pFactory->GetReposNode(pView));
  CReposNodeFactory* pReposFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  if (pReposFactory != nullptr)
    m_pTree->SelectNode(static_cast<CNodePtr>(pReposFactory->GetNavReposNode()));
}

void CReposSelectionDlg::OnPostModal(int nResult)
{
  CDialog::OnPostModal(nResult);
  CReposNode* pRepos = static_cast<CReposNode*>(GetSelectedRepos());
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  CConnectionNodeFactory* pServer = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pConnection = pServer != nullptr ? pServer->GetConnection() : nullptr;
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (nResult != wxID_OK || pConnection == nullptr || pView == nullptr)
    return;
  const unsigned int nServerID = pConnection->GetServerInfo().GetConnectionID();
  const unsigned int nReposID = pView->GetReposID();
  if (nServerID != 0 && nReposID != 0)
    VRO::COptionsConfig().SetPspLastRepository(nServerID, nReposID);
}

void CReposSelectionDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
  event.Enable(static_cast<CReposNode*>(GetSelectedRepos()) != nullptr);
}

void CReposSelectionDlg::OnTreeItemActivated(wxTreeEvent& event)
{
  if (static_cast<CReposNode*>(GetSelectedRepos()) == nullptr)
  {
    event.Skip();
    return;
  }
  EndModal(wxID_OK);
}

void CReposSelectionDlg::OnRegisterServer(wxCommandEvent&)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetFrame() != nullptr)
    pApp->GetFrame()->RegisterServer(nullptr);
  RefreshNavRoot(true);
}

} // namespace VWX
} // namespace KOLVEX
