#include "VWXReposNode.h"

#include "KVXValueGuard.h"
#include "VRMConnectionProxy.h"
#include "VROCustomActionEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXComponentsAdminNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCustomActionLoad.h"
#include "VWXIssueViewsNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMergePathsNode.h"
#include "VWXReportsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposScriptsNode.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

VCM::CString NameOf(const VRO::CReposViewProxy* pView)
{
  return pView != nullptr ? pView->GetReposName() : VCM::CString();
}

VRO::CReposViewProxy* ViewOf(const CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? pFactory->GetReposView() : nullptr;
}

// Asking the version may bring the server online: the children of an
// expanded repository are worth the wait.
bool ServerAtLeast(CReposNodeFactory* pFactory, int nMajor, int nMinor)
{
  CConnectionNodeFactory* pConnectionFactory = pFactory->GetConnectionFactory();
  VRM::CConnectionProxy* pConnection = pConnectionFactory != nullptr ? pConnectionFactory->GetConnection() : nullptr;
  return pConnection != nullptr && pConnection->IsServerVersionAtLeast(nMajor, nMinor, true);
}

} // namespace

CReposNode::CReposNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_REPOSITORY, pFactory, IMAGE, IMAGE, NameOf(ViewOf(pFactory)), STYLE_CAN_OPEN),
    m_bReposDeleted(false), m_bCustomActionsLoaded(false), m_bRefreshing(false), m_pFactory(pFactory)
{
}

VRO::CReposViewProxy* CReposNode::GetView() const
{
  return ViewOf(GetFactory());
}

VRM::CConnectionProxy* CReposNode::GetServerConnection() const
{
  CReposNodeFactory* pFactory = GetFactory();
  CConnectionNodeFactory* pServer = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pServer != nullptr ? pServer->GetConnection() : nullptr;
}

VRM::IConnectionProxyBase* CReposNode::GetReposConnection() const
{
  VRO::CReposViewProxy* pView = GetView();
  return pView != nullptr ? pView->GetProxy() : nullptr;
}

VCM::CString CReposNode::GetTreeTxt() const
{
  return NameOf(GetView());
}

VCM::CString CReposNode::GetTitle() const
{
  const VRO::CReposViewProxy* pView = GetView();
  if (pView == nullptr)
    return VCM::CString();
  return VCM::CString(wxString::Format(L"Repository '%s'", static_cast<const wxString&>(pView->GetReposName())));
}

bool CReposNode::IsBold()
{
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  VRM::CConnectionProxy* pConnection = GetServerConnection();
  const VRO::CReposViewProxy* pView = GetView();
  if (pConnection == nullptr || pView == nullptr)
    return false;
  return pConnection->GetServerInfo().GetConnectionID() == nServerID && pView->GetReposID() == nReposID;
}

void CReposNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_bRefreshing)
    return;
  TValueGuard tRefreshing(m_bRefreshing, true);
  CReposNodeFactory* pFactory = GetFactory();
  const VRO::CReposViewProxy* pView = GetView();
  if (pView == nullptr)
    return;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_GUI)
    AppendWorkspaces(pFactory, aChildren);
  AppendChildren(pFactory, pView->GetReposFlags(), aChildren);
}

// The root folder of each of the repository's workspaces on this machine.
void CReposNode::AppendWorkspaces(CReposNodeFactory* pFactory, VCM::CArray<CNodePtr>& aChildren) const
{
  pFactory->AppendWorkspaceRoots(aChildren);
}

// The feature word is read once by the caller, so one refresh lists one
// consistent set of branches.
void CReposNode::AppendChildren(CReposNodeFactory* pFactory, uint32_t nFeatures,
                                VCM::CArray<CNodePtr>& aChildren) const
{
  aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamsNode()));
  if ((nFeatures & FEATURE_ALL_CHANGESETS) != 0 && ServerAtLeast(pFactory, 2016, 1))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetArchivedChangesetsAllNode()));
  if ((nFeatures & FEATURE_FILE_TYPES) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetMIMEAdminNode()));
  if ((nFeatures & FEATURE_ISSUE_VIEWS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetIssueViewsNode()));
  if ((nFeatures & FEATURE_SCRIPTS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetReposScriptsNode()));
  if ((nFeatures & FEATURE_REPORTS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetReportsNode()));
  if ((nFeatures & FEATURE_MERGE_RULES) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetMergePathsNode()));
  if (ServerAtLeast(pFactory, 2014, 1))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetComponentsAdminNode()));
}

// ---- Custom actions --------------------------------------------------------------------------

void CReposNode::GetCustomActions()
{
  CCustomActionLoad load(GetServerConnection(), m_bCustomActionsLoaded);
  const VRO::CReposViewProxy* pView = GetView();
  VRO::CCustomActionEnum* pActions = pView != nullptr ? load.Actions(pView->GetReposID(), 0) : nullptr;
  if (pActions == nullptr)
    return;
  CSelectCustomActionDlg::CollectActions(*pActions, 0x2, m_aCustomActions, m_aCustomActionIDs);
  m_bCustomActionsLoaded = true;
}

} // namespace VWX
} // namespace KOLVEX
