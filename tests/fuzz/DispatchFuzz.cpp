// Feeds arbitrary bytes, as if the server had sent them, into the incoming
// buffer of a connection on a socket pair and dispatches until nothing more
// can be taken out. Whatever the bytes, the connection may only go offline:
// no crash, no leak, no hang, no toolkit assertion.

#include "FakeClientSide.h"
#include "FakeProxy.h"
#include "FuzzFault.h"
#include "KVXBaseException.h"
#include "VCMDebugTrace.h"
#include "VRMConnectionImpl.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <wx/init.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace KOLVEX;

class CFuzzProxy : public TEST::CFakeProxy
{
public:
  VRM::CServerInfo& GetServerInfo() override { return m_tInfo; }

private:
  VRM::CServerInfo m_tInfo;
};

class CFuzzConnection : public VRM::CConnectionImpl
{
public:
  CFuzzConnection(VRM::IConnectionProxyBase* pProxy, int nPeer) : VRM::CConnectionImpl(pProxy), m_nPeer(nPeer) {}
  using VRM::CConnectBase::GetIncoming;

  // A referral would connect to whatever host the bytes name: here it only
  // ends the connection, as a refused one does.
  void OnReconnectThroughProxy(const VCM::CString&, unsigned short) override { Disconnect(); }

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

void DropTraceLine(const std::string&) {}

struct THarness
{
  THarness()
  {
    // Every trace is formatted, so its arguments are checked too.
    KOLVEX::FUZZ::AbortOnToolkitAssert();
    VCM::CDebugTrace::SetTraceMask(4);
    VCM::CDebugTrace::SetSink(&DropTraceLine);
  }

  wxInitializer tToolkit;
  TEST::CFakeClientSide tApp;
  CFuzzProxy tProxy;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness* s_pHarness = new THarness();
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
  // What the proxy recorded would otherwise pile up from input to input.
  s_pHarness->tProxy.m_aErrors.clear();
  s_pHarness->tProxy.m_aErrors.shrink_to_fit();
  return 0;
}
