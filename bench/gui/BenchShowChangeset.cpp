// Show Changeset on a revision of a stream holding 100,000 changesets:
// finding the changeset and its stream the way the history row's command
// does, against one enumeration of that changeset alone walked and
// released, in the same run: at most twice as long. The window it then
// opens is the changeset window's own cost and is left out of both.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// A smoke run seeds 1,000 changesets instead of 100,000, so it exercises the code without
// measuring the large stream.
const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 1000 : 100000;
const uint32_t DEMO_TEST = 3;

// The server with demo_test's changesets on top of the demo's, the client
// logged in and guide.txt's history node refreshed once.
class CShowChangesetSetting : public BENCH::CSharedSetting
{
public:
  // Each step needs the one before it: folder, server, login, node factory, revision. An early
  // return leaves m_pRevision null, and both benchmarks then end in SkipWithError before they
  // touch a node.
  CShowChangesetSetting() : m_tFolder("kvx-showcs")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // The seed argument reads 3:100000:1 in a full run and 3:1000:1 in a smoke run. The command
    // line asks for port 0, so the login has to use the port the server object reports.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--seed-changesets",
                               std::to_string(DEMO_TEST) + ":" + std::to_string(CHANGESETS) + ":1"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_pRevision = NewestRevision();
  }
  // The nodes go before the login, and the login before its server.
  ~CShowChangesetSetting() override { m_pRepos.reset(); }

  // Null when a step failed.
  VWX::CFileHistoryRevNode* Revision() const { return m_pRevision; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  uint32_t GuideID() const
  {
    // The history node is made from a path and an ID together, so the ID is looked up on the
    // server first. A result of 0 stands for failure, and NewestRevision gives up on it.
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = online.IsOk()
                                                    ? online->GetStreamFileEnum(DEMO_TEST, VCM::CString(), false, false)
                                                    : VRW::TObjectInvokeRef<VRO::CFileEnum>();
    VRO::CFileEnum::TEntry file;
    if (!files.IsOk() || !files->GetFileByName(L"guide.txt", file))
      return 0;
    files->Release();
    return file.nID;
  }

  VWX::CFileHistoryRevNode* NewestRevision() const
  {
    const uint32_t nFileID = GuideID();
    VWX::CStreamNode* pStream = static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_TEST));
    VWX::CStreamNodeFactory* pFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
    if (nFileID == 0 || pFactory == nullptr)
      return nullptr;
    VWX::CNode* pHistory = VWX::CNodePtr(
      pFactory->GetStreamFileHistoryNode(VCM::CFilePath(L"guide.txt"), nFileID, static_cast<VWX::EImageId>(13)));
    if (pHistory == nullptr)
      return nullptr;
    // The children are read only after this refresh. An empty list gives null, and the
    // dynamic_cast turns a first child of another type into null as well.
    pHistory->Refresh(0, true, false);
    return pHistory->GetChildren().GetCount() > 0
             ? dynamic_cast<VWX::CFileHistoryRevNode*>(static_cast<VWX::CNode*>(pHistory->GetChildren()[0]))
             : nullptr;
  }

  // Members are destroyed from the bottom up, so the folder with the server's data and stderr.txt
  // stays above the server, and the server above the login that talks to it.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  VWX::CFileHistoryRevNode* m_pRevision = nullptr;
};

void ShowChangesetLookup(benchmark::State& state)
{
  const CShowChangesetSetting& setting = BENCH::Setting<CShowChangesetSetting>();
  VWX::CFileHistoryRevNode* pRevision = setting.Revision();
  if (pRevision == nullptr)
  {
    state.SkipWithError("no server, no history or no revision");
    return;
  }
  VRO::TStream stream;
  VRO::TChange change;
  bool bFound = false;
  for (auto _ : state)
    bFound = pRevision->FindChangesetToShow(stream, change);
  if (!bFound || change.pszID != pRevision->GetRecord().pszChangeID)
    state.SkipWithError("the revision's changeset was not found");
}

void OneChangesetEnum(benchmark::State& state)
{
  const CShowChangesetSetting& setting = BENCH::Setting<CShowChangesetSetting>();
  VWX::CFileHistoryRevNode* pRevision = setting.Revision();
  if (pRevision == nullptr)
  {
    state.SkipWithError("no server, no history or no revision");
    return;
  }
  const uint32_t nChangeset = pRevision->GetRecord().nChangesetID;
  int nFound = 0;
  for (auto _ : state)
  {
    // The online view and the enumeration are obtained anew in each iteration, so the baseline
    // pays for getting them as well as for the walk.
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online.IsOk()
                                                        ? online->EnumSubmittedChange(nChangeset, 0, VCM::CString())
                                                        : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    nFound = 0;
    // A failed reference makes b false at once, so changes is not dereferenced and nFound stays 0.
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      ++nFound;
    if (changes.IsOk())
      changes->Release();
  }
  // Exactly one is required: 0 means that a call failed or nothing matched, 2 or more that the
  // baseline walked more than the single changeset.
  if (nFound != 1)
    state.SkipWithError("the changeset was not listed alone");
}

BENCHMARK(OneChangesetEnum)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));
BENCHMARK(ShowChangesetLookup)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));

} // namespace

// Google Benchmark adds /iterations:20 to a name because of Iterations(20), so a new count above
// has to be repeated in both names here. With a baseline of 10 ms the lookup may take 20 ms.
KOLVEX_BENCH_RATIO("ShowChangesetLookup/iterations:20", "OneChangesetEnum/iterations:20", 2.0);
