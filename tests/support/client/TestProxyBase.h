#pragma once
// The client's proxy base made concrete for tests: every connection-specific
// slot answers "nothing", going offline is counted, and the core's own
// bracketing can be driven alone.

#include "VRMConnection.h"
#include "VRMConnectionProxyBase.h"

namespace KOLVEX {
namespace TEST {

class CTestProxyBase : public VRM::CConnectionProxyBase
{
public:
  CTestProxyBase() {}
  CTestProxyBase(const CTestProxyBase& other) : VRM::CConnectionProxyBase(other) {}

  IConnectionProxyBase* Clone() override { return new CTestProxyBase(*this); }
  bool IsClone() const override { return false; }
  bool Connect() override { return false; }
  void OnDisconnected() override {}
  void DoClosedown() override {}
  bool IsConnected() override { return false; }
  bool FindReposForPath(const VCM::CFilePath&, VRO::CReposViewProxy*&, VRW::TObjectRef<VRW::CWorkspace>&,
                        VCM::CFilePath&, VCM::CFilePath*) override
  {
    return false;
  }
  bool GetFirstRepos(VRO::CReposViewProxy*&, unsigned int&) override { return false; }
  bool GetNextRepos(VRO::CReposViewProxy*&, unsigned int&) override { return false; }
  bool GetReposByID(unsigned int, VRO::CReposViewProxy*&) override { return false; }
  bool GetReposByName(const wchar_t*, VRO::CReposViewProxy*&) override { return false; }
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return {}; }
  VRW::TObjectInvokeRef<VRM::CConnection> GetRawConnection() const override { return {}; }
  VRM::CServerInfo& GetServerInfo() override;
  void SetServerInfo(const VRM::CServerInfo&) override {}
  unsigned int GetConnectionID() const override { return 0; }
  unsigned int GetConnectionAccess() const override { return 0; }
  bool ShouldAutoConnect() const override { return false; }
  void GoOnline() override {}
  void GoOffline() override { ++m_nGoOffline; }
  bool IsServerVersionAtLeast(int, int, bool) override { return false; }
  bool IsServerVersionAtLeast(int, int, int, bool) override { return false; }
  bool GetServerVersion(unsigned short&, unsigned char&, unsigned char&, bool) override { return false; }
  bool HasPreviousFailures() const override { return false; }
  void SetHasPreviousFailures(bool) override {}

  // The core's bracketing without the client's wait counts.
  void CoreBeginMethodCall() { IConnectionProxyBase::BeginMethodCall(); }

  int m_nGoOffline = 0;
};

} // namespace TEST
} // namespace KOLVEX
