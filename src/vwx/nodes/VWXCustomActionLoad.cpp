/*
 * Decides on construction whether a node's custom actions need fetching, and holds the online
 * connection for that fetch.
 */
#include "VWXCustomActionLoad.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"

namespace KOLVEX {
namespace VWX {

CCustomActionLoad::CCustomActionLoad(VRM::CConnectionProxy* pConnection, bool& bLoaded)
{
  if (pConnection == nullptr || !pConnection->IsConnected())
  {
    bLoaded = false;
    return;
  }
  // With the flag already set no connection is taken, so Actions returns null.
  if (!bLoaded)
    m_connection = pConnection->GetConnectionOnline();
}

CCustomActionLoad::~CCustomActionLoad() = default;

VRO::CCustomActionEnum* CCustomActionLoad::Actions(unsigned int nReposID, unsigned int nStreamID)
{
  return m_connection.IsOk() ? m_connection->GetCustomActionEnum(nReposID, nStreamID, true) : nullptr;
}

} // namespace VWX
} // namespace KOLVEX
