/*
 * Gives a server node its texts, images and connect behaviour, drawn from the proxy that the
 * derived class supplies through GetConnection and that may be null. A background connect starts
 * from a refresh that finds an unknown server or from expanding the node, and both go through
 * AsyncConnect, which raises m_bConnecting and hands a worker to the application. While that flag
 * is up, a refresh lists a placeholder child and Connect does nothing. FindMapping searches two
 * levels down for a workspace's folder.
 */
#include "VWXConnectionNodeBase.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectWorker.h"
#include "VWXConnectingNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_SERVER_CONNECTED = static_cast<EImageId>(1);
const EImageId IMG_SERVER_OFFLINE = static_cast<EImageId>(2);
const EImageId IMG_SERVER_SECURED = static_cast<EImageId>(62);
const EImageId IMG_STATE = static_cast<EImageId>(19);
const EImageId IMG_NODE = static_cast<EImageId>(20);

} // namespace

CConnectionNodeBase::CConnectionNodeBase(TNodeType nType, CConnectionNodeFactory* pFactory)
  : CNode(nType, pFactory, IMG_STATE, IMG_NODE, VCM::CString(), STYLE_CAN_OPEN), m_pConnectionFactory(pFactory),
    m_bConnecting(false), m_bAutoConnectTried(false), m_bCustomActionsLoaded(false), m_aCustomActions(0)
{
}

// ---- Texts and images ------------------------------------------------------------------------

VCM::CString CConnectionNodeBase::GetTreeTxt() const
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  return pProxy != nullptr ? pProxy->GetServerInfo().GetDisplayName() : VCM::CString();
}

VCM::CString CConnectionNodeBase::GetTabTxt()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  return pProxy != nullptr ? pProxy->GetServerInfo().GetServer() : VCM::CString();
}

VCM::CString CConnectionNodeBase::GetTitle() const
{
  VCM::CString strTitle;
  VRM::CConnectionProxy* pProxy = GetConnection();
  strTitle.DoFormatUnicode(L"Server '%s'", pProxy != nullptr ? pProxy->GetServerInfo().GetServer().wc_str() : L"");
  return strTitle;
}

VCM::CString CConnectionNodeBase::GetToolTipTxt()
{
  return VCM::CString();
}

bool CConnectionNodeBase::IsProxyConnected() const
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  return pProxy != nullptr && pProxy->IsConnected();
}

EImageId CConnectionNodeBase::GetTreeImage(bool) const
{
  if (!IsProxyConnected())
    return IMG_SERVER_OFFLINE;
  // IsProxyConnected is false for a null proxy, so past the check above GetConnection needs no
  // test of its own.
  return GetConnection()->IsSecured() ? IMG_SERVER_SECURED : IMG_SERVER_CONNECTED;
}

bool CConnectionNodeBase::IsBold()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return false;
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  // Only the server is compared, so the node is bold whichever of its repositories was used last.
  return pProxy->GetConnectionID() == nServerID;
}

// ---- Children and connecting -----------------------------------------------------------------

bool CConnectionNodeBase::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Read before the automatic connect below can raise the flag: the refresh that starts the
  // connect does not list the placeholder, a later one does while the connect lasts. Being added
  // before the proxy is looked at, it comes ahead of the repositories.
  if (m_bConnecting)
    aChildren.Add(CNodePtr(m_pConnectionFactory->GetConnectingNode()));
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return true;
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  const bool bHasRepos = pProxy->GetFirstRepos(pView, nPosition);
  // A server never seen before knows no repository and no rights: one
  // connect in the node's life finds them out.
  if (!bHasRepos && pProxy->GetConnectionAccess() == 0 && !m_bAutoConnectTried)
  {
    // Set before the attempt, so one that fails or throws is not repeated by each later refresh.
    // The first refresh with no repository and access 0 connects; the second, still finding
    // nothing, does not.
    m_bAutoConnectTried = true;
    AsyncConnect();
  }
  return true;
}

void CConnectionNodeBase::Connect()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr || pProxy->IsConnected() || m_bConnecting)
    return;
  pProxy->Connect();
}

// One worker follows a background connect to its end: while it goes on, a
// second request only asks the proxy, so no second worker waits for an
// event that the first one already took.
bool CConnectionNodeBase::AsyncConnect()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return false;
  // True means connected or on the way there, so a caller must not take it as proof that the
  // server can be used yet.
  if (pProxy->IsConnected())
    return true;
  if (!pProxy->AsyncConnect())
    return false;
  if (m_bConnecting)
    return true;
  CApplication* pApp = CApplication::GetInstance();
  // With no application there is nothing to run a worker. The flag stays down then, because it is
  // the worker that lowers it through EndConnecting.
  if (pApp == nullptr)
    return true;
  // Raised before the worker is handed over, so a worker that ends quickly finds it up and its
  // EndConnecting is the last word.
  m_bConnecting = true;
  pApp->AddCommandWorker(new CConnectWorker(this));
  return true;
}

// Unlike the refresh, this does not look at m_bAutoConnectTried: each expansion of an offline node
// may try again, provided the proxy wants automatic connects.
void CConnectionNodeBase::DoTreeExpansion(CPerspectivePtr)
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr || pProxy->IsConnected() || !pProxy->ShouldAutoConnect())
    return;
  try
  {
    AsyncConnect();
  }
  catch (const EBaseException& e)
  {
    // Only an EBaseException ends here, and without a main frame its text is dropped; other
    // exceptions travel on to the caller.
    VCM::CString strText;
    strText.DoFormatUnicode(L"Unhandled exception - %s", VCM::CString(e.GetErrorMessage()).wc_str());
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayErrorMsg(strText, false);
  }
}

void CConnectionNodeBase::UpdateInfo(const VRM::CServerInfo& info)
{
  if (VRM::CConnectionProxy* pProxy = GetConnection())
    pProxy->SetServerInfo(info);
}

// ---- Workspaces ------------------------------------------------------------------------------

namespace {

bool HoldsWorkspace(const CNodePtr& child, unsigned int nWorkspaceID)
{
  if (child.GetType() != NODE_TYPE_MAPPING_FOLDER)
    return false;
  // The cast down to the folder node relies on the type check above, so that check has to stay
  // first.
  CMappingNodeFactory* pFactory = static_cast<CMappingFolderNode*>(static_cast<CNode*>(child))->GetMappingFactory();
  return pFactory != nullptr && pFactory->GetWorkspace().IsOk() &&
         pFactory->GetWorkspace().GetObject()->GetWorkspaceID() == nWorkspaceID;
}

bool ListsWorkspaces(const CNodePtr& child)
{
  if (child.GetType() != NODE_TYPE_REPOSITORY)
    return false;
  CReposNodeFactory* pFactory = static_cast<CReposNode*>(static_cast<CNode*>(child))->GetFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  // A repository without flag 0x80 is passed over, which spares FindMapping the refresh of its
  // children.
  return pView != nullptr && (pView->GetReposFlags() & 0x80) != 0;
}

} // namespace

// Refreshes each level before walking it: first the server's children, then those of each
// repository that lists workspaces. The walks keep separate cursors, so the inner one does not
// move the outer. The first match ends the search, and repositories after it are not refreshed.
CMappingFolderNodePtr CConnectionNodeBase::FindMapping(unsigned int nWorkspaceID)
{
  Refresh(1, false, true);
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool b = GetFirstChildItem(child, nCursor); b; b = GetNextChildItem(child, nCursor))
  {
    if (!ListsWorkspaces(child))
      continue;
    child->Refresh(1, false, true);
    CNodePtr folder;
    unsigned int nInner = 0;
    for (bool c = child->GetFirstChildItem(folder, nInner); c; c = child->GetNextChildItem(folder, nInner))
    {
      if (HoldsWorkspace(folder, nWorkspaceID))
        return CMappingFolderNodePtr(folder);
    }
  }
  return CMappingFolderNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
