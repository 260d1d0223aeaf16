// The main frame keeping step with its connections and with repositories
// and workspaces that went: the connection status brought up to date at
// idle, and the perspectives of a deleted repository or workspace.

#include "VWXFrame.h"

#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrameDefs.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNavConnectionNode.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"
#include "VWXWsPsp.h"

namespace KOLVEX {
namespace VWX {

namespace {

bool ShowsRepository(CPerspective* pPerspective, unsigned int nReposID)
{
  CReposNode* pRepos = pPerspective->GetReposNode().operator->();
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr && pView->GetReposID() == nReposID;
}

bool IsWorkspaceGone(CPerspective* pPerspective)
{
  CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(pPerspective);
  CMappingFolderNode* pNode = pWsPsp != nullptr ? pWsPsp->GetWorkspace().operator->() : nullptr;
  CMappingNodeFactory* pFactory = pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
  return pFactory == nullptr || !pFactory->GetWorkspace().IsOk();
}

// A connection that is down has no use for the sessions its repositories
// keep for loads; they would only hold logins open on the server.
void LetGoLoaderSessions(CConnectionNode& tNode)
{
  VRM::CConnectionProxy* pProxy = tNode.GetConnection();
  CConnectionNodeFactory* pFactory = tNode.GetConnectionFactory();
  if (pProxy == nullptr || pProxy->IsConnected() || pFactory == nullptr)
    return;
  const VCM::CMap<unsigned int, CReposNodeFactory*>& mapRepos = pFactory->GetReposFactories();
  __POSITION* pPosition = mapRepos.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CReposNodeFactory* pRepos = nullptr;
    mapRepos.GetNextAssoc(pPosition, nID, pRepos);
    if (pRepos != nullptr)
      pRepos->GetLoaderSession().LetGo();
  }
}

} // namespace

// ---- Connection status ----------------------------------------------------------------------

// Any thread: only an atomic flag is set, and the idle pass on the GUI
// thread does the display work. A hosted frame or one whose session ends
// has no display to keep.
void CFrame::NtfConnectionStatus()
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr || pApp->GetAppMode() != CApplication::APP_MODE_GUI || m_bSessionEnding)
    return;
  m_bConnectionStatusChanged = true;
  wxWakeUpIdle();
}

void CFrame::ForEachServerNode(const std::function<void(CConnectionNode&)>& fnVisit)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  CServerNodeFactory& tServers = pApp->GetServerNodeFactory();
  __POSITION* pPosition = tServers.GetConnectionNodes().GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pNode = nullptr;
    tServers.GetConnectionNodes().GetNextAssoc(pPosition, nID, pNode);
    if (pNode != nullptr)
      fnVisit(*pNode);
  }
}

// A server node refreshed while a synchronous call yields would start a
// connect of its own in the middle of the one that yields, so the refresh
// waits for a pass that is free. It then lists again only what was listed
// before this change: a node first listed meanwhile (by the window's
// listing a worker holding the pass brings, say) was listed over the
// connection as it is now, since a listing needs the connection up and one
// under way when it went down fails.
void CFrame::RefreshConnectionSubtree(CNode* pNode)
{
  if (!IsIdleWorkHeld())
  {
    pNode->Refresh(-1, true, true);
    return;
  }
  m_tMutex.Lock();
  QueueNodeRefresh(CNodePtr(pNode), true, CNode::NextListingTick());
  m_tMutex.Unlock();
}

void CFrame::UpdateConnectionStatus()
{
  ForEachServerNode([this](CConnectionNode& tNode) {
    LetGoLoaderSessions(tNode);
    RefreshConnectionSubtree(&tNode);
    CConnectionNodeFactory* pFactory = tNode.GetConnectionFactory();
    CNavConnectionNode* pNav = pFactory != nullptr ? pFactory->GetNavConnectionNodeRaw().operator->() : nullptr;
    if (pNav != nullptr)
    {
      RefreshConnectionSubtree(pNav);
      pNav->SetDirty(false);
    }
  });
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
    aPerspectives[i]->RefreshRepos();
  if (m_pPerspectivesTB != nullptr)
  {
    m_pPerspectivesTB->SetRepos(m_tReposContext);
    m_pPerspectivesTB->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  CReposNode* pContext = m_tReposContext.operator->();
  VCM::CString strTitle(FrameDefs::FRAME_TITLE);
  if (pContext != nullptr)
    strTitle.DoFormatUnicode(L"%s - %s", pContext->GetTitle().wc_str(), FrameDefs::FRAME_TITLE);
  SetTitle(strTitle);
}

// ---- Repositories and workspaces that went ---------------------------------------------------

void CFrame::SelectAwayFrom(const VCM::CArray<CPerspective*>& aPerspectives, int nIndex)
{
  if (nIndex > 0)
    SelectPerspective(CPerspectivePtr(aPerspectives[0]), true);
  else if (aPerspectives.GetCount() > 1)
    SelectPerspective(CPerspectivePtr(aPerspectives[1]), true);
  else
    CreateAdminPerspective();
}

// A perspective without a window of its own cannot be destroyed here; it
// stays registered.
void CFrame::NtfReposDelete(unsigned int nReposID)
{
  VCM::CArray<CPerspective*> aPerspectives(0);
  GetFramePerspectives(aPerspectives);
  int i = 0;
  while (i < aPerspectives.GetCount())
  {
    CPerspective* pPerspective = aPerspectives[i];
    if (!ShowsRepository(pPerspective, nReposID))
    {
      ++i;
      continue;
    }
    if (GetActivePerspective().GetPerspective() == pPerspective)
      SelectAwayFrom(aPerspectives, i);
    if (wxWindow* pWindow = pPerspective->GetWxWnd())
      pWindow->Destroy();
    aPerspectives.RemoveAt(i, 1);
  }
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->RefreshWorkspaces();
  if (m_pWorkspacesCtrl != nullptr)
    m_pWorkspacesCtrl->RefreshWorkspaces();
}

// The perspective of a workspace that is gone stays open, to be closed by
// the user.
void CFrame::NtfWorkspaceUpdate()
{
  ++m_nWorkspaceUpdates;
  VCM::CArray<CPerspective*> aPerspectives(0);
  GetFramePerspectives(aPerspectives);
  int i = 0;
  while (i < aPerspectives.GetCount())
  {
    CPerspective* pPerspective = aPerspectives[i];
    if (pPerspective->GetType() != PSP_WORKSPACE || !IsWorkspaceGone(pPerspective))
    {
      // A renamed workspace's perspective takes the new name.
      if (CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(pPerspective))
        pWsPsp->FollowWorkspaceName();
      ++i;
      continue;
    }
    if (GetActivePerspective().GetPerspective() == pPerspective)
      SelectAwayFrom(aPerspectives, i);
    aPerspectives.RemoveAt(i, 1);
  }
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->RefreshWorkspaces();
  if (m_pWorkspacesCtrl != nullptr)
    m_pWorkspacesCtrl->RefreshWorkspaces();
}

} // namespace VWX
} // namespace KOLVEX
