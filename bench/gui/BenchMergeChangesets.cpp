// The merge wizard's changeset list over the 5,000 changesets of a stream
// of the local server: the "Merge Changesets" node given its source and
// destination, refreshed, its ticks cleared and shown in a check-box list
// that paints, against the enumeration walk and the changeset nodes made
// from it alone, in the same run: at most one and a half times as long. The
// list then paints and scrolls to its end without a message to the server.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetNode.h"
#include "VWXListView.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 300 : 5000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;

class CMergeListSetting : public BENCH::CSharedSetting
{
public:
  CMergeListSetting() : m_tFolder("kvx-mergelist")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--seed-changesets", std::to_string(DEMO_DEV) + ":" + std::to_string(CHANGESETS) + ":1",
                               "--log", FrameLog()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_pFrame = new wxFrame(nullptr, wxID_ANY, L"merge list", wxDefaultPosition, wxSize(800, 600));
    m_pList = new VWX::CListView(m_pFrame, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                                 wxLC_REPORT, VWX::CListView::OPTION_POOLED);
    m_pList->m_bCheckBoxes = true;
    m_pList->m_bNodeSelectionMode = false;
    m_pList->Initialise();
    m_pFrame->Show();
  }
  ~CMergeListSetting() override
  {
    if (m_pList != nullptr)
      m_pList->OnNavigateAway(true);
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
  }

  bool IsReady() const { return m_pList != nullptr && Source() != nullptr; }
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }
  // The server's frame log's length: it grows with every message.
  std::uintmax_t FrameLogSize() const
  {
    std::error_code tError;
    const std::uintmax_t nSize = std::filesystem::file_size(FrameLog(), tError);
    return tError ? 0 : nSize;
  }
  VWX::CReposNodeFactory& Repos() const { return *m_pRepos; }
  VWX::CStreamNode* Source() const
  {
    return m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
  }
  VWX::CListView& List() const { return *m_pList; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  wxFrame* m_pFrame = nullptr;
  VWX::CListView* m_pList = nullptr;
};

void BM_MergeChangesetsList(benchmark::State& state)
{
  CMergeListSetting& setting = BENCH::Setting<CMergeListSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no source stream");
    return;
  }
  VWX::CMergeChangesetsNode* pNode = static_cast<VWX::CMergeChangesetsNode*>(setting.Repos().GetMergeChangesetsNode());
  int nRows = 0;
  // Where the time goes, in milliseconds over the run: the node's fill and
  // the list's.
  double dNode = 0;
  double dList = 0;
  for (auto _ : state)
  {
    const auto tStart = std::chrono::steady_clock::now();
    setting.List().OnNavigateAway(false);
    pNode->SetParams(DEMO, VWX::CStreamNodePtr(setting.Source()), false);
    pNode->Refresh(0, true, false);
    pNode->SetChildrenChecked(false);
    const auto tFilled = std::chrono::steady_clock::now();
    setting.List().SetNode(VWX::CNodePtr(pNode));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
    dNode += std::chrono::duration<double, std::milli>(tFilled - tStart).count();
    dList += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tFilled).count();
  }
  // Painting and scrolling to the end ask the server nothing: the rows'
  // texts are the nodes' own.
  const std::uintmax_t nBefore = setting.FrameLogSize();
  for (long nRow = 0; nRow < nRows; nRow += 50)
  {
    setting.List().EnsureVisible(std::min<long>(nRow, nRows - 1));
    setting.List().Update();
  }
  setting.List().EnsureVisible(nRows - 1);
  setting.List().Update();
  if (setting.FrameLogSize() != nBefore)
    state.SkipWithError("the list asked the server while it painted");
  state.counters["rows"] = nRows;
  state.counters["node_ms"] = dNode / static_cast<double>(state.iterations());
  state.counters["list_ms"] = dList / static_cast<double>(state.iterations());
}

void BM_ChangesetEnumerationAndNodes(benchmark::State& state)
{
  CMergeListSetting& setting = BENCH::Setting<CMergeListSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no source stream");
    return;
  }
  VWX::CStreamNodeFactory* pFactory = setting.Source()->GetStreamFactory();
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      online.IsOk() ? online->EnumSubmittedChanges(DEMO_DEV, 1, DEMO, false, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    const VWX::CStreamNodeFactory::CChangesetBatch batch(pFactory);
    VCM::CArray<VWX::CNodePtr> aNodes;
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      aNodes.Add(VWX::CNodePtr(pFactory->GetChangesetNode(change)));
    nRows = aNodes.GetCount();
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_MergeChangesetsList)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_ChangesetEnumerationAndNodes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_MergeChangesetsList/iterations:5", "BM_ChangesetEnumerationAndNodes/iterations:5", 1.5);
