#include "BenchLocalLogin.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"

namespace KOLVEX {
namespace BENCH {

VWX::CConnectionNode* LogInLocal(uint16_t nPort, std::unique_ptr<VWX::CConnectionNodeFactory>& pNodes)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(L"workstation");
  if (!info.Add())
    return nullptr;
  pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  VWX::CConnectionNode* pNode = static_cast<VWX::CConnectionNode*>(pNodes->GetConnectionNode(info));
  if (pNode == nullptr)
    return nullptr;
  pNode->Connect();
  return pNode->GetConnection()->IsConnected() ? pNode : nullptr;
}

} // namespace BENCH
} // namespace KOLVEX
