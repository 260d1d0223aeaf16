// The frame's repository context: choosing it at start-up and by the user,
// switching to it, remembering it and each repository's perspective state,
// and the window title that names it.

#include "VWXFrame.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMServerDisconnected.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDlgConfig.h"
#include "VWXFrameDefs.h"
#include "VWXMappingFolderNode.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposContextRules.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposSelectionDlg.h"
#include "VWXServerNodeFactory.h"
#include "VWXStartProbe.h"

#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

using namespace FrameDefs;

namespace {

// Each repository has its own copy of this state: SetActiveReposPspCtx writes the two keys in a
// group qualified by the repository ID, and ReadSavedPspState opens the group with the same name
// and ID. A change to the name or to either key makes state already stored unreadable.
const wchar_t PSP_GROUP[] = L"Main";
const wchar_t ACTIVE_PSP_KEY[] = L"Active Psp";
const wchar_t ACTIVE_WS_KEY[] = L"Active WS";

// A null handle gives a null factory, so callers can pass the context as it stands, even before a
// repository is chosen.
CReposNodeFactory* FactoryOf(const CReposNodePtr& repos)
{
  CReposNode* pRepos = repos.operator->();
  return pRepos != nullptr ? pRepos->GetFactory() : nullptr;
}

// The proxy of the repository's server, null when the chain breaks.
VRM::CConnectionProxy* ConnectionOf(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

CConnectionNode* ConnectionNodeOf(VRM::CServerInfo& info)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return nullptr;
  CConnectionNodePtr node = pApp->GetServerNodeFactory().GetConnectionNode(info);
  return static_cast<CConnectionNode*>(node);
}

// A parent that is given wins; the result can still be null when there is no application.
wxWindow* ParentOrVisibleFrame(wxWindow* pParent)
{
  CApplication* pApp = CApplication::GetInstance();
  return pParent == nullptr && pApp != nullptr ? pApp->GetVisibleFrame() : pParent;
}

} // namespace

// The handle returned can still be null, when the user cancels the dialog, so callers have to test
// it. The false asks for a real choice: a lone repository is not taken silently.
CReposNodePtr CFrame::GetReposContextWithSelect(wxWindow* pParent)
{
  if (m_tReposContext.operator->() == nullptr)
    SelectRepository(false, pParent);
  return m_tReposContext;
}

// The last repository when its server and the repository are still known,
// else the user's choice.
void CFrame::InitialiseRepos()
{
  CStartProbe::Fault("repos");
  ShowLog();
  if (CStartProbe::Skips("repos-choice"))
    return;
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  CReposNodePtr repos;
  VRM::CServerInfo info;
  // A server ID of 0 means none was stored; otherwise GetByID has to find the server before its
  // node is asked for.
  if (nServerID != 0 && info.GetByID(nServerID))
  {
    CConnectionNode* pNode = ConnectionNodeOf(info);
    VRM::CConnectionProxy* pProxy = pNode != nullptr ? pNode->GetConnection() : nullptr;
    VRO::CReposViewProxy* pView = nullptr;
    // The proxy is non-null only when pNode is, so the body can use pNode without a test of its
    // own. Any link that fails leaves repos null, which leads to SelectRepository below.
    if (pProxy != nullptr && pProxy->GetReposByID(nReposID, pView) && pView != nullptr)
      repos = pNode->GetConnectionFactory()->GetReposNode(pView);
  }
  if (repos.operator->() != nullptr)
    SetReposContext(repos, false);
  else
    SelectRepository(true, nullptr);
}

// Returns true once a repository is settled, by the short cut or by the dialog. Cancelling returns
// false and keeps a context that was already set.
bool CFrame::SelectRepository(bool bAutoSelect, wxWindow* pParent)
{
  VRM::CServerInfo info;
  if (!info.GetFirst())
    RegisterServer(pParent);
  // The server list is read afresh in there, so a server registered just above already counts.
  if (ChooseOnlyRepository(bAutoSelect))
    return true;
  CReposSelectionDlg tDialog(ParentOrVisibleFrame(pParent));
  if (tDialog.ShowModal() == wxID_OK)
  {
    SetReposContext(tDialog.GetSelectedRepos(), false);
    return true;
  }
  // Cancelled with no context yet: the switch still runs with a null repository, so that the title
  // is set and the perspective for the state without a repository is opened.
  if (m_tReposContext.operator->() == nullptr)
    SetReposContext(CReposNodePtr(), false);
  return false;
}

// With one server there may be nothing to choose: a server without
// repositories offers to create one, and a server with one repository
// gives it when the caller allows. True when that settled the context.
bool CFrame::ChooseOnlyRepository(bool bAutoSelect)
{
  VRM::CServerInfo info;
  if (!info.GetFirst())
    return false;
  // The step to a second server is made on a copy, since info must go on naming the first one for
  // the node lookup below.
  VRM::CServerInfo next = info;
  if (next.GetNext())
    return false;
  CConnectionNode* pNode = ConnectionNodeOf(info);
  VRM::CConnectionProxy* pProxy = pNode != nullptr ? pNode->GetConnection() : nullptr;
  if (pProxy == nullptr)
    return false;
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  if (!pProxy->GetFirstRepos(pView, nPosition))
  {
    // A server that went away meanwhile leaves the choice to the dialog.
    try
    {
      // An empty list is asked for again after going online, and only if it is still empty is the
      // user offered to create a repository.
      if (pProxy->GetConnectionOnline().IsOk() && !pProxy->GetFirstRepos(pView, nPosition) &&
          pNode->CreateRepository())
        return true;
    }
    catch (const VRM::EServerDisconnected&)
    {
    }
  }
  // The offer to create comes before this test, so it is made to callers of either kind; only
  // taking the lone repository silently depends on the flag.
  if (!bAutoSelect)
    return false;
  // The enumeration starts over, because the calls above may have moved the position and going
  // online may have filled the list. With one repository GetNextRepos fails below and that one is
  // taken; with two it succeeds and the dialog decides.
  nPosition = 0;
  if (!pProxy->GetFirstRepos(pView, nPosition) || pView == nullptr)
    return false;
  VRO::CReposViewProxy* pSecond = nullptr;
  if (pProxy->GetNextRepos(pSecond, nPosition))
    return false;
  CReposNodePtr repos = pNode->GetConnectionFactory()->GetReposNode(pView);
  if (repos.operator->() == nullptr)
    return false;
  SetReposContext(repos, false);
  return true;
}

// Switches the whole frame: saves the outgoing repository's state, replaces the context, then
// restores the incoming one's. CreateWorkspacePerspectiveNow also comes here when its workspace
// belongs to another repository.
void CFrame::SetReposContext(CReposNodePtr repos, bool bForce)
{
  CReposNode* pRepos = repos.operator->();
  // Null to null does not count as the same, so a first call without a repository still goes
  // through the switch.
  const bool bSame = m_tReposContext.operator->() != nullptr && m_tReposContext.operator->() == pRepos;
  if (bForce || !bSame)
  {
    // Must run before the assignment below: SetActiveReposPspCtx takes the repository from
    // m_tReposContext, and afterwards would store the old perspective under the new repository.
    if (m_tReposContext.operator->() != nullptr)
      SetActiveReposPspCtx();
    m_tReposContext = repos;
    if (m_pPerspectivesTB != nullptr)
      m_pPerspectivesTB->SetRepos(repos);
    if (pRepos != nullptr)
    {
      SetKOLVEXTitle(pRepos->GetTitle());
      pRepos->Refresh(0, false, true);
      RememberContext(FactoryOf(repos));
    }
    else
      SetKOLVEXTitle(VCM::CString());
    // Reads m_tReposContext as well, so it has to follow the assignment.
    GetActiveReposPspCtx();
    Layout();
  }
  // Outside the test on purpose of the flow: choosing the current repository again still connects
  // it if its server is set to connect by itself.
  ConnectContextIfAuto();
}

// The last repository of the client options and the default server of the
// connection database, for the next start.
void CFrame::RememberContext(CReposNodeFactory* pFactory)
{
  VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pProxy == nullptr || pView == nullptr)
    return;
  VRM::CServerInfo& info = pProxy->GetServerInfo();
  // InitialiseRepos reads this pair back; the repository ID is looked up only on the server with
  // that connection ID.
  VRO::COptionsConfig().SetPspLastRepository(info.GetConnectionID(), pView->GetReposID());
  info.SetAsDefault();
}

void CFrame::ConnectContextIfAuto()
{
  CReposNodeFactory* pFactory = FactoryOf(m_tReposContext);
  VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
  if (pProxy == nullptr || pProxy->IsConnected())
    return;
  // pFactory cannot be null here, since ConnectionOf gives a null proxy for a null factory and
  // that has already returned.
  CConnectionNodePtr node = pFactory->GetConnectionFactory()->GetConnectionNode();
  CConnectionNode* pNode = static_cast<CConnectionNode*>(node);
  VRM::CConnectionProxy* pNodeProxy = pNode != nullptr ? pNode->GetConnection() : nullptr;
  if (pNodeProxy != nullptr && pNodeProxy->ShouldAutoConnect())
    pNode->Connect();
}

void CFrame::SetActiveReposPspCtx()
{
  CReposNodeFactory* pFactory = FactoryOf(m_tReposContext);
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  CPerspectivePtr active = GetActivePerspective();
  if (pView == nullptr || !active)
    return;
  CDlgConfig tGroup(PSP_GROUP, pView->GetReposID(), 0);
  tGroup.Write(ACTIVE_PSP_KEY, static_cast<long>(active->GetType()));
  CMappingFolderNodePtr workspace;
  // The toolbar is asked only when the workspaces control does not exist, not when the control has
  // no workspace selected.
  if (m_pWorkspacesCtrl != nullptr)
    workspace = m_pWorkspacesCtrl->GetWorkspace();
  else if (m_pPerspectivesTB != nullptr)
    workspace = m_pPerspectivesTB->GetWorkspace();
  CMappingFolderNode* pWorkspace = workspace.operator->();
  CMappingNodeFactory* pMapping = pWorkspace != nullptr ? pWorkspace->GetMappingFactory() : nullptr;
  if (pMapping != nullptr && pMapping->GetWorkspace().GetObject() != nullptr)
    tGroup.Write(ACTIVE_WS_KEY, static_cast<long>(pMapping->GetWorkspace()->GetWorkspaceID()));
}

void CFrame::GetActiveReposPspCtx()
{
  // These values hold when there is no repository: administration, no feature flags and no saved
  // workspace.
  CReposContextRules::TSavedPsp tSaved = {PSP_ADMINISTRATION, false, 0, false};
  CMappingFolderNodePtr savedWorkspace;
  CReposNodeFactory* pFactory = FactoryOf(m_tReposContext);
  if (pFactory != nullptr)
  {
    VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
    // A server that is not connected counts as new; its version is asked only over a live
    // connection.
    tSaved.bNewServer = pProxy != nullptr && (!pProxy->IsConnected() || pProxy->IsServerVersionAtLeast(2009, 2, false));
    if (VRO::CReposViewProxy* pView = pFactory->GetReposView())
    {
      tSaved.nFeatures = pView->GetReposFlags();
      // Set before the read, which takes the type by reference and replaces it when one is stored.
      tSaved.nType = PSP_PROJECTS;
      savedWorkspace = ReadSavedPspState(pFactory, pView, tSaved.nType);
      tSaved.bSavedWorkspace = savedWorkspace.operator->() != nullptr;
    }
  }
  if (m_pHostPanel == nullptr)
    return;
  OpenRestoredPsp(CReposContextRules::ChooseRestoredPsp(tSaved), savedWorkspace);
}

// The repository's saved type over the default, and the node of its saved
// workspace while the repository still has that workspace.
CMappingFolderNodePtr CFrame::ReadSavedPspState(CReposNodeFactory* pFactory, VRO::CReposViewProxy* pView,
                                                long& nType)
{
  CDlgConfig tGroup(PSP_GROUP, pView->GetReposID(), 0);
  // Without a stored type the workspace is not looked at either, even if its key exists.
  if (!tGroup.Read(ACTIVE_PSP_KEY, &nType))
    return CMappingFolderNodePtr();
  long nWorkspaceID = 0;
  if (!tGroup.Read(ACTIVE_WS_KEY, &nWorkspaceID) || nWorkspaceID == 0)
    return CMappingFolderNodePtr();
  VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
  if (pWorkspaces == nullptr)
    return CMappingFolderNodePtr();
  // The ID was stored as a long. Where that has 32 bits, 3000000000 becomes -1294967296, and the
  // cast turns it back.
  VRW::TObjectRef<VRW::CWorkspace> workspace = pWorkspaces->GetWorkspaceByID(static_cast<uint32_t>(nWorkspaceID));
  if (workspace.GetObject() == nullptr)
    return CMappingFolderNodePtr();
  return pFactory->GetMappingNode(workspace);
}

// The type is the one the rules chose, which need not be the saved one. Only the workspace case
// uses the handle; the other repository perspectives take m_tReposContext, which must be set by
// now.
void CFrame::OpenRestoredPsp(long nType, CMappingFolderNodePtr savedWorkspace)
{
  switch (nType)
  {
  case PSP_WORKSPACE:
    CreateWorkspacePerspective(savedWorkspace);
    break;
  case PSP_WORKSPACES:
    CreateMyWorkspacesPerspective(m_tReposContext);
    break;
  case PSP_ISSUES:
    CreateIssuesPerspective(m_tReposContext);
    break;
  case PSP_REPORTS:
    CreateReportsPerspective(m_tReposContext);
    break;
  case PSP_REPOSITORY:
    CreateStreamsPerspective(m_tReposContext);
    break;
  case PSP_ADMINISTRATION:
    CreateAdminPerspective();
    break;
  case PSP_MERGING:
    CreateMergeManagerPerspective(m_tReposContext);
    break;
  case PSP_PROJECTS:
    CreateProjectsPerspective(m_tReposContext);
    break;
  case PSP_MY_TASKS:
    CreateMyWorkPerspective(m_tReposContext);
    break;
  default:
    break;
  }
}

void CFrame::SetKOLVEXTitle(const VCM::CString& strText)
{
  const VCM::CString strTitle = CReposContextRules::FormatTitle(strText);
  // An ID of 0 means no floating frame is active. If the window is not found or is not a top-level
  // one, the cast gives null and the main frame takes the title.
  const long nFloating = GetActiveFloatingFrameID();
  wxTopLevelWindow* pFloating =
    nFloating != 0 ? dynamic_cast<wxTopLevelWindow*>(wxWindow::FindWindowById(nFloating)) : nullptr;
  if (pFloating != nullptr)
    pFloating->SetTitle(strTitle);
  else
    SetTitle(strTitle);
}

void CFrame::OnRegisterServer(wxCommandEvent&)
{
  RegisterServer(nullptr);
  // Runs whatever came of the registration; the true lets a lone repository on a lone server be
  // taken without the dialog.
  SelectRepository(true, nullptr);
}

void CFrame::OnSelectRepository(wxCommandEvent&)
{
  SelectRepository(false, nullptr);
}

} // namespace VWX
} // namespace KOLVEX
