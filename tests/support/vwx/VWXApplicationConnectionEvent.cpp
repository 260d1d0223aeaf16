// The transport's connection events, handed out for the event's connection.

#include "VWXApplication.h"

#include "VRMConnectBase.h"
#include "VRMConnectionEvent.h"

namespace KOLVEX {
namespace VWX {

void CApplication::HandleConnectionEvent(const VRM::CConnectionEvent& event)
{
  VRM::CConnectBase* pConnection = event.GetConnection();
  const bool bBeingRedirected = pConnection != nullptr && pConnection->IsBeingRedirected();
  HandOutConnectionEvent(pConnection, static_cast<unsigned int>(event.GetConnectionEvent()), bBeingRedirected,
                         [pConnection]() {
                           if (pConnection != nullptr)
                             pConnection->FlushWritesToPeer();
                         });
}

} // namespace VWX
} // namespace KOLVEX
