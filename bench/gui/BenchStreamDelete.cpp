// Deleting one stream from a repository whose streams are all populated,
// against refreshing every stream once in the same run: "bench" holds 200
// streams in 20 top-level folders, each folder and each stream refreshed
// before the runs.
//   BM_DeleteOneStream: a stream's delete (the server's request, the
//     listing fetched again and its folder refreshed, which the client does
//     at idle time) within 1.2 times BM_RefreshEveryStream, 200 single
//     stream refreshes; its counter "requests" is what the server received
//     for it, which must stay at 3 at most per populated stream of the
//     folder the refresh lists again ("per_stream").

#include "BenchFolder.h"
#include "BenchListWindow.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

#include <wx/app.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t STREAMS = 200;
const uint32_t FOLDERS = 20;
const size_t DELETES = 10;

// The server with the seeded streams, the client logged in, and every
// folder and stream node of a factory of the benchmark's own populated.
class CDeleteSetting : public BENCH::CSharedSetting
{
public:
  CDeleteSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_strLog = m_tFolder.Path() + "/frames.log";
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "bench:0", "--seed-streams",
                               "bench:" + std::to_string(STREAMS) + ":" + std::to_string(FOLDERS), "--log", m_strLog},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port(), L"bench"))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    VWX::CStreamsNode* pStreams = static_cast<VWX::CStreamsNode*>(m_pRepos->GetStreamsNode());
    pStreams->Refresh(0, true, false);
    for (int n = 0; n < pStreams->GetChildren().GetCount(); ++n)
    {
      VWX::CStreamNode* pFolder = StreamNode(pStreams->GetChildren()[n]);
      if (!pFolder->IsFolder())
        continue;
      pFolder->Refresh(0, true, false);
      for (int i = 0; i < pFolder->GetChildren().GetCount(); ++i)
      {
        VWX::CStreamNode* pStream = StreamNode(pFolder->GetChildren()[i]);
        if (pStream->IsFolder())
          continue;
        m_aStreams.push_back(pFolder->GetChildren()[i]);
        // The seed makes streams from one another; the server deletes only
        // one no stream was made from.
        if (pStream->GetStreamFactory()->GetStream().aDescendantIDs.GetCount() == 0)
          m_aDeletable.push_back(pFolder->GetChildren()[i]);
      }
    }
    for (VWX::CNodePtr& stream : m_aStreams)
      stream->Refresh(0, true, false);
  }
  ~CDeleteSetting() override
  {
    m_aStreams.clear();
    m_aDeletable.clear();
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  static VWX::CStreamNode* StreamNode(VWX::CNodePtr node)
  {
    return static_cast<VWX::CStreamNode*>(static_cast<VWX::CNode*>(node));
  }

  bool IsReady() const { return m_aStreams.size() == STREAMS && m_aDeletable.size() >= DELETES; }
  std::vector<VWX::CNodePtr>& Streams() { return m_aStreams; }
  std::vector<VWX::CNodePtr>& Deletable() { return m_aDeletable; }

  // The requests the server has received so far.
  size_t Received() const { return BENCH::CBenchListWindow::ReceivedRequests(m_strLog); }

private:
  BENCH::CBenchFolder m_tFolder{"kvx-stream-delete"};
  std::string m_strLog;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin{BENCH::CLocalLogin::APPLICATION_NODES, L"stream-delete"};
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::vector<VWX::CNodePtr> m_aStreams;
  std::vector<VWX::CNodePtr> m_aDeletable;
};

CDeleteSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CDeleteSetting>(state, "the seeded streams could not be reached");
}

void BM_RefreshEveryStream(benchmark::State& state)
{
  CDeleteSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
    for (VWX::CNodePtr& stream : pSetting->Streams())
      stream->Refresh(0, true, false);
  state.counters["streams"] = static_cast<double>(pSetting->Streams().size());
}

// Each run deletes the next stream still there; the idle passes that
// follow carry out the deferred refresh of its folder.
void BM_DeleteOneStream(benchmark::State& state)
{
  CDeleteSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  std::vector<VWX::CNodePtr>& aStreams = pSetting->Deletable();
  size_t nNext = 0;
  size_t nRequests = 0;
  size_t nListed = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    if (nNext >= aStreams.size())
    {
      state.SkipWithError("no stream left to delete");
      return;
    }
    VWX::CStreamNode* pStream = CDeleteSetting::StreamNode(aStreams[nNext++]);
    VWX::CNodePtr folder;
    unsigned int nCursor = 0;
    if (!pStream->GetFirstParent(folder, nCursor))
    {
      state.SkipWithError("the stream has no folder");
      return;
    }
    const int nHeld = folder->GetChildren().GetCount();
    const size_t nBefore = pSetting->Received();
    state.ResumeTiming();
    pStream->DoStreamDelete();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    state.PauseTiming();
    nRequests = pSetting->Received() - nBefore;
    nListed = static_cast<size_t>(folder->GetChildren().GetCount());
    if (folder->GetChildren().GetCount() != nHeld - 1)
    {
      state.SkipWithError("the folder did not lose the stream");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["requests"] = static_cast<double>(nRequests);
  state.counters["per_stream"] = nListed > 0 ? static_cast<double>(nRequests) / static_cast<double>(nListed) : 0.0;
  if (nListed > 0 && nRequests > 3 * nListed)
    state.SkipWithError("more than 3 requests per stream of the folder");
}

BENCHMARK(BM_RefreshEveryStream)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(static_cast<int>(DELETES)));
BENCHMARK(BM_DeleteOneStream)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(static_cast<int>(DELETES)));

} // namespace

KOLVEX_BENCH_RATIO("BM_DeleteOneStream/iterations:10", "BM_RefreshEveryStream/iterations:10", 1.2);
