#pragma once
// The local server the Streams benchmarks share: "bench" holding 10,000
// streams in 100 top-level folders, "wide" 10,000 in one folder (chains of
// ten, each made from the one before), and 1,000 folders imported into the
// demo's demo_dev; the client logged in to it through the application's
// nodes, with the view of each repository. A smoke run seeds fewer.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRun.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace SRV {
namespace TEST {
class CServerProcess;
}
} // namespace SRV
namespace BENCH {

class CStreamsSetting : public CSharedSetting
{
public:
  // The streams each of "bench" and "wide" holds, and bench's folders.
  static uint32_t Streams();
  static uint32_t Folders();
  // The folders imported into demo_dev, ten at the top, each holding the
  // rest in equal parts: "t0".."t9", then "t0/s10", ...; each holds a file,
  // so that the import keeps it.
  static std::vector<std::string> ImportedFolders();

  CStreamsSetting();
  ~CStreamsSetting() override;

  bool IsReady() const { return m_pBench != nullptr && m_pWide != nullptr && m_pDemo != nullptr; }
  uint16_t Port() const;
  VRO::CReposViewProxy* Bench() const { return m_pBench; }
  VRO::CReposViewProxy* Wide() const { return m_pWide; }
  VRO::CReposViewProxy* Demo() const { return m_pDemo; }

private:
  CBenchFolder m_tFolder{"kvx-streams"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  CLocalLogin m_tLogin{CLocalLogin::APPLICATION_NODES, L"streams"};
  VRO::CReposViewProxy* m_pBench = nullptr;
  VRO::CReposViewProxy* m_pWide = nullptr;
  VRO::CReposViewProxy* m_pDemo = nullptr;
};

} // namespace BENCH
} // namespace KOLVEX
