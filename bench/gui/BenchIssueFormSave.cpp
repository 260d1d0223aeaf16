// The issue window's form panel over a local server whose Bug type has
// 500 more text fields, each with a visibility and a modifiability
// condition, all in the form: opening BUG-1, changing its summary and
// saving it until the server answered may take at most twice loading the
// same form text into the designer's canvas and writing it back; one
// keystroke in that form (every condition evaluated) at most twelve times
// one in a form of 50 such fields. Five iterations each.

#include "BenchFolder.h"
#include "BenchIssueFormHost.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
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

#include "../../platform/server/src/SRVIssueDemoForm.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const uint32_t BUG_TYPE = 1;
const int FIRST_FIELD = 100;

// The demo form with one text control for each added field.
std::string FormText(int nFields)
{
  // Names run from F100: 500 fields give F100 to F599, the same names AddFields stores, so
  // controls and fields match by name.
  std::string strItems;
  for (int i = 0; i < nFields; ++i)
    strItems += "<object class=\"sizeritem\"><flag>wxALL</flag><border>1</border><object class=\"wxTextCtrl\" name=\"F" +
                std::to_string(FIRST_FIELD + i) + "\"/></object>";
  std::string strForm = SRV::kIssueDemoForm;
  // The items go in before the last pair of closing tags at exactly these indents, so they become
  // the last children of the object closed there. If the demo form's layout changes and the pair
  // is not found, rfind gives npos and insert throws.
  strForm.insert(strForm.rfind("    </object>\n  </object>"), strItems);
  return strForm;
}

// The fields written into the store before the client lists them: shown
// unless Severity is "hidden", changeable unless Summary is "locked".
bool AddFields(const std::string& strStore, int nFields)
{
  sqlite3* pDb = BENCH::OpenServerStore(strStore);
  if (pDb == nullptr)
    return false;
  // One transaction for all the rows: a failure skips the COMMIT below, and closing the database
  // then rolls back what was inserted.
  bool bDone = sqlite3_exec(pDb, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* pInsert = nullptr;
  bDone = bDone && sqlite3_prepare_v2(pDb,
                                      "INSERT INTO issue_field (id, type_id, name, label, visible_condition, "
                                      "modify_condition) VALUES (?1, 1, ?2, ?2, ?3, ?4)",
                                      -1, &pInsert, nullptr) == SQLITE_OK;
  for (int i = 0; bDone && i < nFields; ++i)
  {
    const std::string strName = "F" + std::to_string(FIRST_FIELD + i);
    sqlite3_bind_int(pInsert, 1, FIRST_FIELD + i);
    // Copied by SQLite, because the binding outlives strName, which ends with each pass; the two
    // conditions are literals and need no copy.
    sqlite3_bind_text(pInsert, 2, strName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(pInsert, 3, "(field:0x2:0 #1 \"hidden\")", -1, SQLITE_STATIC);
    sqlite3_bind_text(pInsert, 4, "(field:0x1:0 #1 \"locked\")", -1, SQLITE_STATIC);
    // The statement must be reset before its parameters can be bound again for the next row.
    bDone = sqlite3_step(pInsert) == SQLITE_DONE && sqlite3_reset(pInsert) == SQLITE_OK;
  }
  // Finalized on failure too, since sqlite3_close refuses a connection with open statements; for a
  // null statement this does nothing.
  sqlite3_finalize(pInsert);
  bDone = bDone && sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(pDb);
  return bDone;
}

// Each field count makes a type of its own, so 500 and 50 fields each get their own server, store
// and form.
template <int FIELDS>
class CFormSetting : public BENCH::CSharedSetting
{
public:
  CFormSetting() : m_tFolder("kvx-issueform")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--seed-issues", "demo:1:ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The port is checked before the store is touched, as the server has to have started and made
    // it.
    if (m_pServer->Port() == 0 || !AddFields(m_tFolder.Path() + "/data/server.sqlite", FIELDS))
      return;
    VRW::TObjectInvokeRef<VRM::CConnection> connection = m_tHost.LogIn(m_pServer->Port());
    m_strForm = FormText(FIELDS);
    // SetXRC returns 0 on success. The form goes in through the client's own connection, before a
    // panel is opened.
    if (!connection.IsOk() ||
        connection->GetIssueTypeEnum()->SetXRC(BUG_TYPE, VCM::CString(wxString::FromUTF8(m_strForm))) != 0)
      return;
    m_bReady = true;
  }

  bool IsReady() const { return m_bReady; }
  const std::string& Form() const { return m_strForm; }
  VWX::CUserIssueXRCPanel* OpenBug()
  {
    return m_tHost.Open(L"Amend 'BUG-1'", BUG_TYPE, 1);
  }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  // After the server: its login ends first.
  BENCH::CIssueFormHost m_tHost;
  std::string m_strForm;
  bool m_bReady = false;
};

template <int FIELDS>
CFormSetting<FIELDS>* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CFormSetting<FIELDS>>(state, "the server's form and fields could not be set up");
}

void BM_IssueFormOpenChangeSave(benchmark::State& state)
{
  CFormSetting<500>* pSetting = ReadySetting<500>(state);
  if (pSetting == nullptr)
    return;
  int nRound = 0;
  for (auto _ : state)
  {
    VWX::CUserIssueXRCPanel* pPanel = pSetting->OpenBug();
    wxTextCtrl* pSummary = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(L"Summary", pPanel));
    if (pSummary == nullptr || !pPanel->IsFormLoaded())
    {
      state.SkipWithError("the form did not load");
      pPanel->Destroy();
      return;
    }
    // A new text each round, Round 1, Round 2 and so on, so that every save has a changed summary.
    pSummary->SetValue(wxString::Format(L"Round %d", ++nRound));
    if (!pPanel->SaveIssue())
      state.SkipWithError("the save was refused");
    pPanel->Destroy();
  }
}

void BM_CanvasLoadAndWriteForm(benchmark::State& state)
{
  CFormSetting<500>* pSetting = ReadySetting<500>(state);
  if (pSetting == nullptr)
    return;
  VWE::CDisplayPanel& canvas = *BENCH::HiddenDesigner().m_pDisplayPanel;
  // Converted once, outside the loop, so that only loading and writing are timed.
  const wxString strForm = wxString::FromUTF8(pSetting->Form());
  for (auto _ : state)
  {
    canvas.LoadFromXrc(strForm, false);
    benchmark::DoNotOptimize(canvas.GenerateXRC());
  }
  // The designer is shared, so the large form is cleared from it, after the timing has ended.
  canvas.LoadFromXrc(VCM::CString(), false);
}

template <int FIELDS>
void BM_IssueFormKeystroke(benchmark::State& state)
{
  CFormSetting<FIELDS>* pSetting = ReadySetting<FIELDS>(state);
  if (pSetting == nullptr)
    return;
  VWX::CUserIssueXRCPanel* pPanel = pSetting->OpenBug();
  wxTextCtrl* pSummary = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(L"Summary", pPanel));
  if (pSummary == nullptr)
  {
    state.SkipWithError("the form did not load");
    pPanel->Destroy();
    return;
  }
  // Taken after opening, so that the counter holds only the evaluations made during the loop; it
  // is the sum over all rounds, not per keystroke.
  const unsigned int nBefore = pPanel->GetConditionManager().GetEvaluationCount();
  bool bLong = false;
  for (auto _ : state)
  {
    // Alternates between "typed x" and "typed", so that no round sets the text already there.
    bLong = !bLong;
    pSummary->SetValue(bLong ? L"typed x" : L"typed");
  }
  state.counters["evaluations"] = pPanel->GetConditionManager().GetEvaluationCount() - nBefore;
  pPanel->Destroy();
}

BENCHMARK(BM_IssueFormOpenChangeSave)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_CanvasLoadAndWriteForm)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK_TEMPLATE(BM_IssueFormKeystroke, 500)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK_TEMPLATE(BM_IssueFormKeystroke, 50)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

// The fixed iteration count becomes part of the reported name, so these strings must change with
// the counts given above.
KOLVEX_BENCH_RATIO("BM_IssueFormOpenChangeSave/iterations:5", "BM_CanvasLoadAndWriteForm/iterations:5", 2.0);
// Ten times the fields may take twelve times as long: growth in step with the fields passes, while
// quadratic growth would come near 100.
KOLVEX_BENCH_RATIO("BM_IssueFormKeystroke<500>/iterations:5", "BM_IssueFormKeystroke<50>/iterations:5", 12.0);
