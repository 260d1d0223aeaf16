#include "BenchLocalLogin.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"

namespace KOLVEX {
namespace BENCH {

VWX::CConnectionNode* LogInToLocalServer(uint16_t nPort, const wchar_t* pszClient)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(pszClient);
  if (!info.Add())
    return nullptr;
  VWX::CConnectionNode* pNode =
    static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  if (pNode == nullptr)
    return nullptr;
  pNode->Connect();
  return pNode->GetConnection()->IsConnected() ? pNode : nullptr;
}

} // namespace BENCH
} // namespace KOLVEX
