#pragma once
// What the client-side targets share: the toolkit and the client side's
// fakes, a proxy with server details, a connection that never follows a
// referral, and traces that are formatted (so that their arguments are
// checked too) and dropped.

#include "FakeClientSide.h"
#include "FakeProxy.h"
#include "VRMConnectionImpl.h"
#include "VRMServerInfo.h"

#include <wx/init.h>

namespace KOLVEX {
namespace FUZZ {

class CFuzzProxy : public TEST::CFakeProxy
{
public:
  VRM::CServerInfo& GetServerInfo() override { return m_tInfo; }

private:
  VRM::CServerInfo m_tInfo;
};

class CNoReferralConnection : public VRM::CConnectionImpl
{
public:
  explicit CNoReferralConnection(VRM::IConnectionProxyBase* pProxy) : VRM::CConnectionImpl(pProxy) {}

  // A referral would connect to whatever host the bytes name: here it only
  // ends the connection, as a refused one does.
  void OnReconnectThroughProxy(const VCM::CString&, unsigned short) override { Disconnect(); }
};

struct TClientHarness
{
  TClientHarness();
  // What the proxy recorded would otherwise pile up from input to input.
  void ForgetErrors();

  wxInitializer tToolkit;
  TEST::CFakeClientSide tApp;
  CFuzzProxy tProxy;
};

} // namespace FUZZ
} // namespace KOLVEX
