// Opening an issue of a type with 500 fields, each a text control under its
// label in the form the designer writes (the local server's
// --seed-issue-type), until its panel is filled: at most twice loading the
// same form text into the designer's hidden canvas, and at most twelve
// times opening the issue of a type with 50 such fields. Medians of 5.

#include "BenchFolder.h"
#include "BenchIssueFormHost.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueTypeEnum.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int REPEATS = 5;
const int OPENINGS = 3;
const wchar_t TYPE_NAME[] = L"Wide";
// The demo seeds no issue: the type's one issue is the store's first.
const uint32_t ISSUE_ID = 1;

template <int FIELDS>
class CFieldsSetting : public BENCH::CSharedSetting
{
public:
  CFieldsSetting() : m_tFolder("kvx-issueopen")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--seed-issue-type", "demo:Wide:" + std::to_string(FIELDS) + ":ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    VRW::TObjectInvokeRef<VRM::CConnection> connection = m_tHost.LogIn(m_pServer->Port());
    if (!connection.IsOk() || !FindType(connection->GetIssueTypeEnum()))
      return;
    m_bReady = true;
  }

  bool IsReady() const { return m_bReady; }
  // The form as the server gives it to the panel.
  const VCM::CString& Form() const { return m_strForm; }
  VWX::CUserIssueXRCPanel* Open()
  {
    return m_tHost.Open(L"Amend 'WID-1'", m_nTypeID, ISSUE_ID);
  }

private:
  bool FindType(VRO::CIssueTypeEnum* pTypes)
  {
    VRO::TIssueType type;
    unsigned int nPosition = 0;
    for (bool bMore = pTypes != nullptr && pTypes->GetFirst(type, nPosition); bMore;
         bMore = pTypes->GetNext(type, nPosition))
      if (type.strName == TYPE_NAME)
      {
        m_nTypeID = type.nId;
        return pTypes->GetXRC(m_nTypeID, 0, 0, m_strForm) == 0 && !m_strForm.empty();
      }
    return false;
  }

  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  // After the server: its login ends first.
  BENCH::CIssueFormHost m_tHost;
  unsigned int m_nTypeID = 0;
  VCM::CString m_strForm;
  bool m_bReady = false;
};

template <int FIELDS>
CFieldsSetting<FIELDS>* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CFieldsSetting<FIELDS>>(state, "the server's type of many fields could not be set up");
}

// Filled: the form loaded and its last field holds its value.
bool IsFilled(VWX::CUserIssueXRCPanel* pPanel, int nFields)
{
  wxTextCtrl* pLast =
    dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(wxString::Format(L"Field%d", nFields), pPanel));
  return pPanel->IsFormLoaded() && pLast != nullptr && pLast->GetValue() == wxString::Format(L"Value %d", nFields);
}

template <int FIELDS>
void BM_IssueFormOpen(benchmark::State& state)
{
  CFieldsSetting<FIELDS>* pSetting = ReadySetting<FIELDS>(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    VWX::CUserIssueXRCPanel* pPanel = pSetting->Open();
    state.PauseTiming();
    const bool bFilled = IsFilled(pPanel, FIELDS);
    pPanel->Destroy();
    state.ResumeTiming();
    if (!bFilled)
    {
      state.SkipWithError("the form was not filled");
      return;
    }
  }
}

template <int FIELDS>
void BM_CanvasLoadFieldsForm(benchmark::State& state)
{
  CFieldsSetting<FIELDS>* pSetting = ReadySetting<FIELDS>(state);
  if (pSetting == nullptr)
    return;
  VWE::CDisplayPanel& canvas = *BENCH::HiddenDesigner().m_pDisplayPanel;
  for (auto _ : state)
  {
    if (!canvas.LoadFromXrc(pSetting->Form(), false))
    {
      state.SkipWithError("the canvas did not load the form");
      return;
    }
    state.PauseTiming();
    canvas.LoadFromXrc(VCM::CString(), false);
    state.ResumeTiming();
  }
}

#define KOLVEX_ISSUE_OPEN_BENCH(name)                                                                         \
  name->Unit(benchmark::kMillisecond)                                                                         \
    ->Iterations(BENCH::SmokeOr(OPENINGS))                                                                    \
    ->Repetitions(BENCH::SmokeOr(REPEATS))                                                                    \
    ->ReportAggregatesOnly(true)

// Each size's canvas runs on its setting before the next size ends it. The
// canvas of the small form is reported beside it: how much of the growth
// from 50 to 500 fields is the toolkit's own.
KOLVEX_ISSUE_OPEN_BENCH(BENCHMARK_TEMPLATE(BM_IssueFormOpen, 500));
KOLVEX_ISSUE_OPEN_BENCH(BENCHMARK_TEMPLATE(BM_CanvasLoadFieldsForm, 500));
KOLVEX_ISSUE_OPEN_BENCH(BENCHMARK_TEMPLATE(BM_IssueFormOpen, 50));
KOLVEX_ISSUE_OPEN_BENCH(BENCHMARK_TEMPLATE(BM_CanvasLoadFieldsForm, 50));

} // namespace

#define KOLVEX_ISSUE_OPEN_MEDIAN(name) name "/iterations:3/repeats:5_median"
KOLVEX_BENCH_RATIO(KOLVEX_ISSUE_OPEN_MEDIAN("BM_IssueFormOpen<500>"), KOLVEX_ISSUE_OPEN_MEDIAN("BM_CanvasLoadFieldsForm<500>"),
                   2.0);
KOLVEX_BENCH_RATIO(KOLVEX_ISSUE_OPEN_MEDIAN("BM_IssueFormOpen<500>"), KOLVEX_ISSUE_OPEN_MEDIAN("BM_IssueFormOpen<50>"),
                   12.0);
