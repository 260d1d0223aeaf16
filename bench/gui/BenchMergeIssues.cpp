// The merge issues wizard's issue list over 10,000 issues the local server
// offers for a merge into demo: the "Merge Issues" node given its stream,
// refreshed, its ticks cleared and shown in a check-box list that paints,
// against the enumeration walk and the issue nodes made from it alone, in
// the same run: at most one and a half times as long. The list then paints
// and scrolls to its end without a message to the server.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXIssueNode.h"
#include "VWXListView.h"
#include "VWXMergeIssuesNode.h"
#include "VWXReposNodeFactory.h"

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

const uint32_t ISSUES = BENCH::IsSmokeRun() ? 300 : 10000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;

class CMergeIssuesSetting : public BENCH::CSharedSetting
{
public:
  CMergeIssuesSetting() : m_tFolder("kvx-mergeissues")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--seed-linked-issues", std::to_string(DEMO_DEV) + ":" + std::to_string(ISSUES), "--log",
                               FrameLog()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_pFrame = new wxFrame(nullptr, wxID_ANY, L"merge issues", wxDefaultPosition, wxSize(800, 600));
    m_pList = new VWX::CListView(m_pFrame, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                                 wxLC_REPORT, VWX::CListView::OPTION_POOLED);
    m_pList->m_bCheckBoxes = true;
    m_pList->m_bNodeSelectionMode = false;
    m_pList->Initialise();
    m_pFrame->Show();
  }
  ~CMergeIssuesSetting() override
  {
    if (m_pList != nullptr)
      m_pList->OnNavigateAway(true);
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
  }

  bool IsReady() const { return m_pList != nullptr; }
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }
  // The server's frame log's length: it grows with every message.
  std::uintmax_t FrameLogSize() const
  {
    std::error_code tError;
    const std::uintmax_t nSize = std::filesystem::file_size(FrameLog(), tError);
    return tError ? 0 : nSize;
  }
  VWX::CReposNodeFactory& Repos() const { return *m_pRepos; }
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

void BM_MergeIssuesList(benchmark::State& state)
{
  CMergeIssuesSetting& setting = BENCH::Setting<CMergeIssuesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  VWX::CMergeIssuesNode* pNode = static_cast<VWX::CMergeIssuesNode*>(setting.Repos().GetMergeIssuesNode());
  int nRows = 0;
  for (auto _ : state)
  {
    setting.List().OnNavigateAway(false);
    pNode->SetParams(DEMO, 0);
    pNode->Refresh(0, true, false);
    pNode->SetChildrenChecked(false);
    setting.List().SetNode(VWX::CNodePtr(pNode));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
  }
  // Painting and scrolling to the end ask the server nothing: the rows'
  // texts are the issue nodes' own.
  const std::uintmax_t nBefore = setting.FrameLogSize();
  for (long nRow = 0; nRow < nRows; nRow += 50)
  {
    setting.List().EnsureVisible(std::min<long>(nRow, nRows - 1));
    setting.List().Update();
  }
  setting.List().EnsureVisible(std::max(0, nRows - 1));
  setting.List().Update();
  if (setting.FrameLogSize() != nBefore)
    state.SkipWithError("the list asked the server while it painted");
  if (nRows != static_cast<int>(ISSUES))
    state.SkipWithError("the list does not show every offered issue");
  state.counters["rows"] = nRows;
}

void BM_MergedIssueEnumerationAndNodes(benchmark::State& state)
{
  CMergeIssuesSetting& setting = BENCH::Setting<CMergeIssuesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
      online.IsOk() ? online->GetMergedIssueEnum(DEMO, 0, 1) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
    VCM::CArray<VWX::CNodePtr> aNodes;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool b = issues.IsOk() && issues->GetFirst(issue, nPosition); b; b = issues->GetNext(issue, nPosition))
      aNodes.Add(VWX::CNodePtr(setting.Repos().GetIssueNode(issue)));
    nRows = aNodes.GetCount();
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_MergeIssuesList)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_MergedIssueEnumerationAndNodes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_MergeIssuesList/iterations:5", "BM_MergedIssueEnumerationAndNodes/iterations:5", 1.5);
