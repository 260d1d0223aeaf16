/*
 * Builds the client's side in a chain of steps, where a failed step ends the call and leaves the
 * caller's struct partly filled.
 */
#include "BenchLocalClient.h"

#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"

namespace KOLVEX {
namespace BENCH {

bool ConnectLocal(int nPort, const wchar_t* pszUser, const wchar_t* pszPassword, const wchar_t* pszRepos,
                  TLocalClient& tClient)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(pszUser);
  info.SetPassword(pszPassword);
  info.SetClient(L"workstation");
  if (!info.Add())
    return false;
  tClient.pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  tClient.pNode = static_cast<VWX::CConnectionNode*>(tClient.pNodes->GetConnectionNode(info));
  if (tClient.pNode == nullptr)
    return false;
  tClient.pNode->Connect();
  // Connect's outcome is read from the connection itself, and the repository is looked up only
  // once connected; a lookup that succeeds with a null view still counts as failure.
  return tClient.pNode->GetConnection()->IsConnected() &&
         tClient.pNode->GetConnection()->GetReposByName(pszRepos, tClient.pView) && tClient.pView != nullptr;
}

} // namespace BENCH
} // namespace KOLVEX
