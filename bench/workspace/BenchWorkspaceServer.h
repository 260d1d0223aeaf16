#pragma once
// What the workspace benchmarks share: a fresh HOME with the client side's
// fakes, the local server started with the demo seed and user A, A logged
// in through the connection layer and the demo's repository view online,
// and workspaces made and brought to their stream's head.

#include "BenchRun.h"
#include "FakeClientSide.h"
#include "FakeProxy.h"
#include "ServerProcess.h"
#include "TempHome.h"
#include "VRMConnectDB.h"
#include "VRMConnectionImpl.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

// Writes the bytes to the file, made or emptied first with the mode.
void WriteBytes(const std::string& strPath, const std::string& strBytes, mode_t nMode = 0644);

// The changesets the demo seed gives demo_test: the one that made it and
// the six that wrote its guide.txt.
constexpr int DEMO_TEST_SEEDED_CHANGESETS = 7;

// A process has one client side, so each file's setting is shared through
// BENCH::Setting: the next file's benchmarks end the server before.
class CBenchServer : public CSharedSetting
{
public:
  CBenchServer() = default;
  ~CBenchServer() override;

  const std::string& Home() const { return m_home.GetPath(); }
  // The server on a data folder in strBase with the further arguments
  // (imports, repositories); false when A could not log in.
  bool Start(const std::string& strBase, const std::vector<std::string>& aArguments, std::chrono::seconds timeout);
  // Start on strBase (made here) with nCount more changesets of the
  // stream, each the import of one small file; false as Start.
  bool StartWithImports(const std::string& strBase, uint32_t nStream, int nCount);
  // A workspace of the stream in the folder (made here); empty when the
  // server refused it.
  VRW::CWorkspacePtr NewWorkspace(uint32_t nStream, const std::string& strFolder, const std::string& strName);
  // Brings the workspace to its stream's head.
  bool Update(VRW::CWorkspacePtr workspace);
  VRO::CReposViewProxy& View() { return *m_tView.GetObject(); }
  bool IsReady() const { return m_bReady; }
  // True when the setting was made whole; else the benchmark is skipped
  // with the reason, as a missed target.
  bool Ready(benchmark::State& state, const char* pszWhy) const;

private:
  class CProxy : public TEST::CFakeProxy
  {
  public:
    VRM::CServerInfo m_tInfo;
    VRW::TObjectInvokeRef<VRM::CConnection> m_tOnline;
    VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return m_tOnline; }
    VRM::CServerInfo& GetServerInfo() override { return m_tInfo; }
    bool IsServerVersionAtLeast(int, int, bool) override { return true; }
    bool IsServerVersionAtLeast(int, int, int, bool) override { return true; }
  };

  TEST::CTempHome m_home;
  TEST::CFakeClientSide m_app;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  VRM::CConnectDB m_db{VCM::CFilePath()};
  CProxy m_proxy;
  VRW::TObjectInvokeRef<VRM::CConnectionImpl> m_tConnection;

protected:
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tView;
  // Set by the derived setting once all it makes is there.
  bool m_bReady = false;
};

} // namespace BENCH
} // namespace KOLVEX
