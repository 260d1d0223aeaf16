// "Select Changeset" over the 10,000 changesets of a stream of the local
// server (the dialog made: the server's list fetched and its rows filled)
// against filling a plain report list control with the same 10,000 rows,
// the same texts and pictures, in the same run: at most twice as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VCMBriefDescription.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXFrame.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/listctrl.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 500 : 10000;
const uint32_t DEMO_DEV = 2;

// The server with the stream's changesets, the client logged in to it and
// the rows the list shows, read once for the baseline.
class CSelectSetting : public BENCH::CSharedSetting
{
public:
  CSelectSetting() : m_tFolder("kvx-selectcs")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--seed-changesets", std::to_string(DEMO_DEV) + ":" + std::to_string(CHANGESETS) + ":1"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"select");
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      online.IsOk() ? online->EnumSubmittedChanges(DEMO_DEV, 3, 0, false, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      m_aRows.emplace_back(wxString(change.pszID), wxString(VCM::GetBriefDescription(change.pszDescription, false)));
  }
  ~CSelectSetting() override
  {
    if (m_pParent != nullptr)
      m_pParent->Destroy();
  }

  bool IsReady() const { return m_aRows.size() >= CHANGESETS; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  wxWindow* Parent() const { return m_pParent; }
  const std::vector<std::pair<wxString, wxString>>& Rows() const { return m_aRows; }

private:
  // Destroyed in reverse: the client, then the server, then its folder.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  wxFrame* m_pParent = nullptr;
  std::vector<std::pair<wxString, wxString>> m_aRows;
};

void BM_SelectChangesetDialog(benchmark::State& state)
{
  CSelectSetting& setting = BENCH::Setting<CSelectSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server's changesets could not be listed");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    VWX::CDlgSelectChangeset dialog(setting.Parent(), setting.View(), DEMO_DEV, L"");
    nRows = dialog.m_pChangesetList->GetItemCount();
  }
  state.counters["rows"] = nRows;
}

void BM_PlainListCtrlFill(benchmark::State& state)
{
  CSelectSetting& setting = BENCH::Setting<CSelectSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server's changesets could not be listed");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    wxListCtrl list(setting.Parent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    if (VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame())
      list.SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
    list.InsertColumn(0, L"Ref No", wxLIST_FORMAT_LEFT, 100);
    list.InsertColumn(1, L"Description", wxLIST_FORMAT_LEFT, 350);
    long nRow = 0;
    for (const auto& row : setting.Rows())
    {
      list.InsertItem(nRow, row.first, 28);
      list.SetItem(nRow, 1, row.second);
      ++nRow;
    }
    nRows = list.GetItemCount();
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_SelectChangesetDialog)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_PlainListCtrlFill)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_SelectChangesetDialog/iterations:5", "BM_PlainListCtrlFill/iterations:5", 2.0);
