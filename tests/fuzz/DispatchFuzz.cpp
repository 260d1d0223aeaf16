// Feeds arbitrary bytes, as if the server had sent them, into the incoming
// buffer of a connection on a socket pair and dispatches until nothing more
// can be taken out. Whatever the bytes, the connection may only go offline:
// no crash, no leak, no hang, no toolkit assertion.

#include "FuzzClient.h"
#include "KVXBaseException.h"
#include "VRWObjectInvokeRef.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace KOLVEX;

class CFuzzConnection : public FUZZ::CNoReferralConnection
{
public:
  CFuzzConnection(VRM::IConnectionProxyBase* pProxy, int nPeer) : FUZZ::CNoReferralConnection(pProxy), m_nPeer(nPeer)
  {
  }
  using VRM::CConnectBase::GetIncoming;

protected:
  // Plays a server that reads everything, so a flush never waits.
  ssize_t WriteSocket(const uint8_t* pData, size_t nSize) override
  {
    uint8_t aDrain[65536];
    while (::read(m_nPeer, aDrain, sizeof(aDrain)) > 0)
    {
    }
    return VRM::CConnectionImpl::WriteSocket(pData, nSize);
  }

private:
  int m_nPeer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static FUZZ::TClientHarness* s_pHarness = new FUZZ::TClientHarness();
  int aSockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    return 0;
  ::fcntl(aSockets[1], F_SETFL, ::fcntl(aSockets[1], F_GETFL) | O_NONBLOCK);
  {
    VRW::TObjectInvokeRef<CFuzzConnection> connection(new CFuzzConnection(&s_pHarness->tProxy, aSockets[1]));
    connection->AttachSocket(aSockets[0]);
    connection->GetIncoming().Write(pData, nSize);
    // Until the connection is gone or the buffer holds only a cut frame.
    while (connection->IsConnected() && !connection->GetIncoming().IsEmpty())
    {
      size_t nBefore = connection->GetIncoming().Size();
      try
      {
        connection->DispatchQueuedMsgs();
      }
      catch (const EBaseException&)
      {
      }
      if (connection->GetIncoming().Size() == nBefore)
        break;
    }
  }
  ::close(aSockets[1]);
  s_pHarness->ForgetErrors();
  return 0;
}
