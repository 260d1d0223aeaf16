/*
 * Ties a server's connection proxy to the life of its tree node and fills the node's child list.
 * The constructor creates the proxy and points its messages at the main window, and the destructor
 * closes it down. A refresh lets the base class go first, which may add a placeholder child or
 * start a connect, then adds the repositories in the proxy's order and last the administration
 * nodes that the access bits allow.
 */
#include "VWXConnectionNode.h"

#include "VWXConnectionNodeFactory.h"
#include "VWXEventLogNode.h"
#include "VWXGroupsNode.h"
#include "VWXIssueAdminNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMainFrame.h"
#include "VWXPluginsNode.h"
#include "VWXPolicySetsNode.h"
#include "VWXReposNode.h"
#include "VWXScriptsNode.h"
#include "VWXUsersNode.h"

#include <wx/window.h>

#include <cstddef>

namespace KOLVEX {
namespace VWX {

CConnectionNode::CConnectionNode(CConnectionNodeFactory* pFactory, const VRM::CServerInfo& info)
  : CConnectionNodeBase(NODE_TYPE_CONNECTION, pFactory),
    m_tProxy(VRW::TObjectInvokeRef<VRM::CConnectionProxy>(new VRM::CConnectionProxy(info, true)))
{
  m_tProxy->SetMessageFrame(GetMainFrameWindow());
}

CConnectionNode::~CConnectionNode()
{
  if (!m_tProxy.IsOk())
    return;
  try
  {
    // The main window may be gone by now: its messages go nowhere then.
    m_tProxy->SetMessageFrame(GetMainFrameWindow());
    m_tProxy->DoClosedown();
  }
  catch (...)
  {
  }
  try
  {
    // Released in a try of its own: a closedown that threw above does not skip this step, and an
    // exception passed on by the release is caught before it can leave the destructor.
    m_tProxy = VRW::TObjectInvokeRef<VRM::CConnectionProxy>();
  }
  catch (...)
  {
  }
}

bool CConnectionNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CConnectionNodeBase::DoRefreshEx(aChildren);
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return true;
  CConnectionNodeFactory* pFactory = GetConnectionFactory();
  // A refresh mostly finds the children of the last one again: room for
  // them at once instead of a block grown and copied step by step.
  aChildren.Reserve(aChildren.GetCount() + GetChildren().GetCount());
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  size_t nWalked = 0;
  for (bool b = pProxy->GetFirstRepos(pView, nPosition); b; b = pProxy->GetNextRepos(pView, nPosition))
  {
    // nWalked also counts a view that yields no node, so the index handed to the factory stays the
    // view's position in the proxy's walk.
    CReposNodePtr repos = pFactory->GetReposNodeAt(nWalked++, pView);
    if (static_cast<CReposNode*>(repos) != nullptr)
      aChildren.Add(CNodePtr(repos));
  }
  AppendAdministration(aChildren, pProxy->GetConnectionAccess());
  return true;
}

// Each bit is tested by itself, and the order of the tests is the order of the nodes in the tree.
// Access 0x5 gives users, groups and the event log; access 0 adds nothing.
void CConnectionNode::AppendAdministration(VCM::CArray<CNodePtr>& aChildren, unsigned int nAccess)
{
  CConnectionNodeFactory* pFactory = GetConnectionFactory();
  if ((nAccess & ACCESS_USERS) != 0)
  {
    aChildren.Add(CNodePtr(pFactory->GetUsersNode()));
    aChildren.Add(CNodePtr(pFactory->GetGroupsNode()));
  }
  if ((nAccess & ACCESS_POLICIES) != 0)
    aChildren.Add(CNodePtr(pFactory->GetPolicySetsNode()));
  if ((nAccess & ACCESS_FILE_TYPES) != 0)
    aChildren.Add(CNodePtr(pFactory->GetMIMEAdminNode()));
  if ((nAccess & ACCESS_EVENTS) != 0)
    aChildren.Add(CNodePtr(pFactory->GetEventLogNode()));
  if ((nAccess & ACCESS_PLUGINS) != 0)
    aChildren.Add(CNodePtr(pFactory->GetPluginsNode()));
  if ((nAccess & ACCESS_SCRIPTS) != 0)
    aChildren.Add(CNodePtr(pFactory->GetScriptsNode()));
  if ((nAccess & ACCESS_ISSUES) != 0)
    aChildren.Add(CNodePtr(pFactory->GetIssueAdminNode()));
}

} // namespace VWX
} // namespace KOLVEX
