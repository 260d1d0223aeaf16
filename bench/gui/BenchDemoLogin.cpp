/*
 * Logs a benchmark in to the local demo server in two steps that can also be called singly: one
 * fills and adds the registration, the other connects a node and fetches the demo view. CDemoLogin
 * joins them with a node factory that it owns.
 */
#include "BenchDemoLogin.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"

namespace KOLVEX {
namespace BENCH {

bool AddDemoRegistration(uint16_t nPort, VRM::CServerInfo& info)
{
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(L"workstation");
  return info.Add();
}

bool ConnectToDemo(VWX::CConnectionNode* pNode, VRO::CReposViewProxy*& pView)
{
  if (pNode == nullptr)
    return false;
  pNode->Connect();
  return pNode->GetConnection()->IsConnected() && pNode->GetConnection()->GetReposByName(L"demo", pView) &&
         pView != nullptr;
}

CDemoLogin::CDemoLogin() = default;
CDemoLogin::~CDemoLogin() = default;

bool CDemoLogin::Connect(uint16_t nPort)
{
  VRM::CServerInfo info;
  if (!AddDemoRegistration(nPort, info))
    return false;
  m_pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  // The node is looked up by info, so the registration has to be added first. A null node is
  // turned into false by ConnectToDemo.
  m_pNode = static_cast<VWX::CConnectionNode*>(m_pNodes->GetConnectionNode(info));
  return ConnectToDemo(m_pNode, m_pView);
}

} // namespace BENCH
} // namespace KOLVEX
