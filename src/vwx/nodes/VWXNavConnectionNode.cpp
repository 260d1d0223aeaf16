/*
 * Shows one server in the navigation tree without keeping a connection of its own: the proxy is
 * looked up through the factory's server node at each use. A refresh runs the base class first,
 * then walks the proxy's repositories and adds the navigation node that each repository's own
 * factory supplies.
 */
#include "VWXNavConnectionNode.h"

#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXNavReposNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CNavConnectionNode::CNavConnectionNode(CConnectionNodeFactory* pFactory)
  : CConnectionNodeBase(NODE_TYPE_NAV_CONNECTION, pFactory)
{
}

VRM::CConnectionProxy* CNavConnectionNode::GetConnection() const
{
  CConnectionNodeFactory* pFactory = GetConnectionFactory();
  CConnectionNode* pServer = pFactory != nullptr ? static_cast<CConnectionNode*>(pFactory->GetConnectionNode()) : nullptr;
  return pServer != nullptr ? pServer->GetConnection() : nullptr;
}

// Read afresh at every call: the last repository changes under the node.
bool CNavConnectionNode::IsBold()
{
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  VRM::CConnectionProxy* pProxy = GetConnection();
  // Bold marks the server of the last repository; without a proxy there is no id to compare, so
  // the node stays plain.
  return pProxy != nullptr && pProxy->GetServerInfo().GetConnectionID() == nServerID;
}

bool CNavConnectionNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  if (!CConnectionNodeBase::DoRefreshEx(aChildren))
    return false;
  VRM::CConnectionProxy* pProxy = GetConnection();
  CConnectionNodeFactory* pFactory = GetConnectionFactory();
  // Without a proxy the refresh still counts as done, with no repositories added.
  if (pProxy == nullptr || pFactory == nullptr)
    return true;
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool b = pProxy->GetFirstRepos(pView, nPosition); b; b = pProxy->GetNextRepos(pView, nPosition))
  {
    CReposNode* pRepos = static_cast<CReposNode*>(pFactory->GetReposNode(pView));
    // A repository with no node, or whose node has no factory, is left out and the walk goes on.
    CReposNodeFactory* pReposFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    if (pReposFactory != nullptr)
      aChildren.Add(static_cast<CNodePtr>(pReposFactory->GetNavReposNode()));
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
