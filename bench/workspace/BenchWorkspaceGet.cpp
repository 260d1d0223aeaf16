// Getting files from the local server into a workspace through the
// connection layer (pieces, SHA-1 checks, the database writes and the files
// on disk) against a raw loopback TCP copy of the same bytes between two
// threads of this program, written to disk the same way: one file of
// 256 MiB of random bytes, and 20,000 files of 1 KiB. The client side's
// peak memory may grow by 64 MiB at most for the large file.

#include "BenchFolder.h"
#include "BenchLoopback.h"
#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VROReposView.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace KOLVEX;
using BENCH::WriteRandomFile;

// A smoke run gets a small part of each, which only shows that it works.
const size_t LARGE_SIZE = BENCH::IsSmokeRun() ? 4u << 20 : 256u << 20;
const int SMALL_COUNT = BENCH::IsSmokeRun() ? 200 : 20000;
const size_t SMALL_SIZE = 1024;
const uint32_t LARGE_STREAM = 2;
const uint32_t SMALL_STREAM = 3;

long PeakRSSKiB()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The server with both imports, user A logged in, the demo's view online.
class CSetting : public BENCH::CBenchServer
{
public:
  CSetting()
  {
    m_strBase = Home() + "/bench";
    mkdir(m_strBase.c_str(), 0700);
    mkdir((m_strBase + "/large").c_str(), 0700);
    mkdir((m_strBase + "/small").c_str(), 0700);
    WriteRandomFile(m_strBase + "/large/large.bin", LARGE_SIZE, 1);
    for (int i = 0; i < SMALL_COUNT; ++i)
    {
      const std::string strFolder = m_strBase + "/small/d" + std::to_string(i / 1000);
      mkdir(strFolder.c_str(), 0700);
      WriteRandomFile(strFolder + "/f" + std::to_string(i) + ".bin", SMALL_SIZE, 100 + i);
    }
    m_bReady = Start(m_strBase,
                     {"--import", std::to_string(LARGE_STREAM) + ":" + m_strBase + "/large", "--import",
                      std::to_string(SMALL_STREAM) + ":" + m_strBase + "/small"},
                     std::chrono::seconds(120));
  }

  // A fresh workspace of the stream brought to its head; false on failure.
  // The workspace stays registered until Forget, which the measurement
  // leaves out as it leaves out removing the files.
  bool GetInto(uint32_t nStream, const std::string& strFolder)
  {
    VRW::CWorkspacePtr workspace = NewWorkspace(nStream, strFolder, "Bench");
    if (!workspace.IsOk())
      return false;
    const bool bOk = Update(workspace);
    m_nLastID = workspace->GetWorkspaceID();
    return bOk;
  }

  // Deletes the workspace GetInto made last, with its database and store.
  void Forget()
  {
    if (m_nLastID != 0)
      m_tView->GetWorkspaceEnum()->DeleteWorkspace(m_nLastID);
    m_nLastID = 0;
  }

  std::string Folder(const std::string& strName) const { return m_strBase + "/" + strName; }

private:
  std::string m_strBase;
  uint32_t m_nLastID = 0;
};

CSetting& Setting()
{
  return BENCH::Setting<CSetting>();
}

void WorkspaceGet(benchmark::State& state, uint32_t nStream, size_t nBytes, size_t nFiles, const char* pszName)
{
  CSetting& setting = Setting();
  if (!setting.IsReady())
  {
    state.SkipWithError("the local server did not log the bench in");
    return;
  }
  // The server packs each revision the first time it is listed: once,
  // outside the measurement.
  const std::string strWarm = setting.Folder(std::string(pszName) + "-warm");
  const bool bWarm = setting.GetInto(nStream, strWarm);
  setting.Forget();
  if (!bWarm)
  {
    state.SkipWithError("the warm-up update failed");
    return;
  }
  BENCH::CBenchFolder::Remove(strWarm);
  const long nStartKiB = PeakRSSKiB();
  int nRun = 0;
  for (auto _ : state)
  {
    const std::string strFolder = setting.Folder(std::string(pszName) + std::to_string(nRun++));
    const bool bGot = setting.GetInto(nStream, strFolder);
    state.PauseTiming();
    setting.Forget();
    if (!bGot)
    {
      state.SkipWithError("the update failed");
      return;
    }
    BENCH::CBenchFolder::Remove(strFolder);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations() * nFiles),
                                                 benchmark::Counter::kIsRate);
  const double dGrowthMiB = static_cast<double>(PeakRSSKiB() - nStartKiB) / 1024.0;
  state.counters["peak_rss_growth_MiB"] = dGrowthMiB;
  if (nFiles == 1 && dGrowthMiB > 64.0)
    state.SkipWithError("the client's peak memory grew by more than 64 MiB");
}

// The same files, sent over one loopback TCP connection from one thread to
// another, which writes each to its own file.
void RawCopy(benchmark::State& state, const std::vector<std::string>& aSources, size_t nBytes, const char* pszName)
{
  CSetting& setting = Setting();
  int nRun = 0;
  for (auto _ : state)
  {
    const std::string strFolder = setting.Folder(std::string(pszName) + std::to_string(nRun++));
    mkdir(strFolder.c_str(), 0700);
    const int nListen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(address);
    bind(nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(nListen, 1);
    getsockname(nListen, reinterpret_cast<sockaddr*>(&address), &nLength);
    std::thread sender([&]() {
      const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
      connect(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      std::vector<char> aBuffer(65520);
      for (const std::string& strSource : aSources)
      {
        const int nFd = open(strSource.c_str(), O_RDONLY);
        ssize_t nRead = 0;
        while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
          for (ssize_t nSent = 0; nSent < nRead;)
            nSent += send(nSocket, aBuffer.data() + nSent, static_cast<size_t>(nRead - nSent), 0);
        close(nFd);
      }
      close(nSocket);
    });
    const int nPeer = accept(nListen, nullptr, nullptr);
    std::vector<char> aBuffer(65520);
    const size_t nPerFile = nBytes / aSources.size();
    for (size_t n = 0; n < aSources.size(); ++n)
    {
      const int nFd = open((strFolder + "/f" + std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0444);
      for (size_t nDone = 0; nDone < nPerFile;)
      {
        const ssize_t nGot = recv(nPeer, aBuffer.data(), std::min(aBuffer.size(), nPerFile - nDone), 0);
        if (nGot <= 0)
          break;
        if (write(nFd, aBuffer.data(), static_cast<size_t>(nGot)) != nGot)
          break;
        nDone += static_cast<size_t>(nGot);
      }
      close(nFd);
    }
    sender.join();
    close(nPeer);
    close(nListen);
    state.PauseTiming();
    BENCH::CBenchFolder::Remove(strFolder);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations() * aSources.size()),
                                                 benchmark::Counter::kIsRate);
}

void BM_WorkspaceGetLargeFile(benchmark::State& state)
{
  WorkspaceGet(state, LARGE_STREAM, LARGE_SIZE, 1, "large-ws");
}

void BM_RawCopyLargeFile(benchmark::State& state)
{
  RawCopy(state, {Setting().Folder("large/large.bin")}, LARGE_SIZE, "large-raw");
}

void BM_WorkspaceGetSmallFiles(benchmark::State& state)
{
  WorkspaceGet(state, SMALL_STREAM, SMALL_COUNT * SMALL_SIZE, SMALL_COUNT, "small-ws");
}

void BM_RawCopySmallFiles(benchmark::State& state)
{
  std::vector<std::string> aSources;
  for (int i = 0; i < SMALL_COUNT; ++i)
    aSources.push_back(Setting().Folder("small/d" + std::to_string(i / 1000) + "/f" + std::to_string(i) + ".bin"));
  RawCopy(state, aSources, SMALL_COUNT * SMALL_SIZE, "small-raw");
}

// The large file first: its peak memory is measured before the copies run.
BENCHMARK(BM_WorkspaceGetLargeFile)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_RawCopyLargeFile)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_WorkspaceGetSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawCopySmallFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The names as the library reports them, with their fixed iterations.
KOLVEX_BENCH_RATIO("BM_WorkspaceGetLargeFile/iterations:2", "BM_RawCopyLargeFile/iterations:2", 2.0);
