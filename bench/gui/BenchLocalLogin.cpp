#include "BenchLocalLogin.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"

namespace KOLVEX {
namespace BENCH {

namespace {

bool Register(uint16_t nPort, const wchar_t* pszClient, VRM::CServerInfo& info)
{
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(pszClient);
  return info.Add();
}

VWX::CConnectionNode* Connected(VWX::CConnectionNode* pNode)
{
  if (pNode == nullptr)
    return nullptr;
  pNode->Connect();
  return pNode->GetConnection()->IsConnected() ? pNode : nullptr;
}

} // namespace

VWX::CConnectionNode* LogInLocal(uint16_t nPort, std::unique_ptr<VWX::CConnectionNodeFactory>& pNodes)
{
  VRM::CServerInfo info;
  if (!Register(nPort, L"workstation", info))
    return nullptr;
  pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  return Connected(static_cast<VWX::CConnectionNode*>(pNodes->GetConnectionNode(info)));
}

VWX::CConnectionNode* LogInToLocalServer(uint16_t nPort, const wchar_t* pszClient)
{
  VRM::CServerInfo info;
  if (!Register(nPort, pszClient, info))
    return nullptr;
  return Connected(static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info)));
}

} // namespace BENCH
} // namespace KOLVEX
