#include "VWXConnectWorker.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeBase.h"

namespace KOLVEX {
namespace VWX {

CConnectWorker::~CConnectWorker()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->RemoveCommandWorker(this);
}

bool CConnectWorker::IsMine(VRM::CConnection* pConnection) const
{
  return pConnection != nullptr && m_pNode->GetConnection() != nullptr &&
         pConnection->GetProxy() == static_cast<VRM::IConnectionProxyBase*>(m_pNode->GetConnection());
}

bool CConnectWorker::Finish()
{
  m_pNode->EndConnecting();
  m_pNode->Refresh(-1, true, true);
  delete this;
  return false;
}

bool CConnectWorker::OnConnected(VRM::CConnection* pConnection)
{
  if (!IsMine(pConnection))
    return true;
  VRM::CConnectionProxy* pProxy = m_pNode->GetConnection();
  pProxy->AsyncConnect();
  if (!pProxy->IsConnected())
    return true;
  return Finish();
}

bool CConnectWorker::OnDisconnected(VRM::CConnection* pConnection)
{
  if (!IsMine(pConnection))
    return true;
  return Finish();
}

// The connect ends once the proxy is connected or the login was refused,
// whether or not the node still counts itself as connecting: a worker that
// waited for the flag alone would wait for ever.
bool CConnectWorker::OnDataReceived(VRM::CConnection* pConnection)
{
  if (!IsMine(pConnection))
    return true;
  VRM::CConnectionProxy* pProxy = m_pNode->GetConnection();
  pProxy->AsyncConnect();
  if (pProxy->IsConnected())
    return Finish();
  if (!pProxy->AuthenticationFailure())
    return true;
  m_pNode->EndConnecting();
  m_pNode->Refresh(-1, true, true);
  pProxy->GoOffline();
  delete this;
  return false;
}

} // namespace VWX
} // namespace KOLVEX
