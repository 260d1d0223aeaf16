/*
 * The constructor writes a folder tree to disk, starts a server that imports it, then logs in and
 * keeps one view per repository. A step that fails returns early and leaves the views null, which
 * IsReady() reports as not ready.
 */
#include "BenchStreamsSetting.h"

#include "GuiBenchToolkit.h"
#include "ServerProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace KOLVEX {
namespace BENCH {

namespace {

const int IMPORTED_TOP = 10;
const uint32_t DEMO_DEV = 2;

} // namespace

uint32_t CStreamsSetting::Streams()
{
  return IsSmokeRun() ? 200 : 10000;
}

uint32_t CStreamsSetting::Folders()
{
  return IsSmokeRun() ? 10 : 100;
}

std::vector<std::string> CStreamsSetting::ImportedFolders()
{
  const int nImported = IsSmokeRun() ? 20 : 1000;
  std::vector<std::string> aFolders;
  // For example, n = 237 gives "t7/s237"; a full run puts 99 folders below each top one, a smoke
  // run one.
  for (int n = 0; n < nImported; ++n)
    aFolders.push_back(n < IMPORTED_TOP ? "t" + std::to_string(n)
                                        : "t" + std::to_string(n % IMPORTED_TOP) + "/s" + std::to_string(n));
  return aFolders;
}

CStreamsSetting::CStreamsSetting()
{
  EnsureGuiToolkit();
  if (m_tFolder.Path().empty())
    return;
  const std::string strCount = std::to_string(Streams());
  const std::filesystem::path import = std::filesystem::path(m_tFolder.Path()) / "import";
  for (const std::string& strFolder : ImportedFolders())
  {
    std::filesystem::create_directories(import / strFolder);
    std::ofstream(import / strFolder / "f.txt") << "f\n";
  }
  // The tree must be complete by now, since its path goes into the arguments. A full run seeds
  // "bench:10000:100" and "wide:10000:1".
  m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
    std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                             "--repository", "bench:0", "--repository", "wide:0", "--seed-streams",
                             "bench:" + strCount + ":" + std::to_string(Folders()), "--seed-streams",
                             "wide:" + strCount + ":1", "--import", std::to_string(DEMO_DEV) + ":" + import.string()},
    m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
  if (m_pServer->Port() == 0)
    return;
  if (!m_tLogin.LogIn(m_pServer->Port(), L"bench"))
    return;
  m_pBench = m_tLogin.View();
  m_pWide = m_tLogin.Repository(L"wide");
  m_pDemo = m_tLogin.Repository(L"demo");
}

CStreamsSetting::~CStreamsSetting()
{
  // Members are destroyed in reverse order, so without this the login would go before the server.
  m_pServer.reset();
}

uint16_t CStreamsSetting::Port() const
{
  // The pointer stays null when the folder got no path.
  return m_pServer != nullptr ? m_pServer->Port() : 0;
}

} // namespace BENCH
} // namespace KOLVEX
