// The Check Consistency wizard over a workspace of 100,000 new files (a
// folder of 100 folders of 1,000 files each, made on disk and never added)
// and 1,000 files edited without a check-out: the longest stretch the GUI
// thread goes without turning its event loop, from Next on the welcome
// page until every result page's list holds its rows. The target is four
// times the sort of 100,000 random 8-character strings of the same run;
// the goal no stall over 100 ms.

#include "BenchFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchTurnMeter.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"
#include "VROOptionsConfig.h"
#include "VRWConsistencyCheck.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXConsistencyEditedWizPg.h"
#include "VWXConsistencyNewWizPg.h"
#include "VWXConsistencyWizPgBase.h"
#include "VWXConsistencyWizard.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int NEW_FOLDERS = BENCH::IsSmokeRun() ? 2 : 100;
const int NEW_PER_FOLDER = 1000;
const int EDITED = BENCH::IsSmokeRun() ? 100 : 1000;

VCM::CString EditedName(int i)
{
  return wxString::Format(L"e%04d.txt", i);
}

void WriteBytes(const std::string& strPath, const std::string& strBytes, mode_t nMode)
{
  const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nMode);
  if (nFd < 0 || write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
    abort();
  close(nFd);
}

// The workspace on disk and in its database, made once for the run: the
// got folder "edited" whose files were all rewritten, and the folder
// "added" that the workspace does not know.
class CWizardScene
{
public:
  CWizardScene() : m_folder("kvx-wizard")
  {
    const std::string& strRoot = m_folder.Path();
    m_pWorkspace = BENCH::MakeWorkspaceAt(strRoot, 1, m_workspace);
    BENCH::FillGotFolder(*m_pWorkspace, strRoot, L"edited", EDITED, "as the get wrote it\n", EditedName);
    for (int i = 0; i < EDITED; ++i)
    {
      const std::string strPath = strRoot + "/edited/" + EditedName(i).ToUTF8String();
      chmod(strPath.c_str(), 0644);
      WriteBytes(strPath, "edited outside the client, without a check-out\n", 0644);
    }
    mkdir((strRoot + "/added").c_str(), 0755);
    for (int nFolder = 0; nFolder < NEW_FOLDERS; ++nFolder)
    {
      const std::string strFolder = strRoot + "/added/d" + std::to_string(nFolder);
      mkdir(strFolder.c_str(), 0755);
      for (int i = 0; i < NEW_PER_FOLDER; ++i)
        WriteBytes(strFolder + "/n" + std::to_string(i) + ".txt", "a line of a new file\n", 0644);
    }
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
  }

  ~CWizardScene()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
  }

  VWX::CMappingNodeFactory* Factory() { return m_pFactory.get(); }

private:
  BENCH::CBenchFolder m_folder;
  VRW::CWorkspacePtr m_workspace;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

CWizardScene& Scene()
{
  BENCH::EnsureGuiToolkit();
  static CWizardScene s_scene;
  return s_scene;
}

// The analysis ended and every result page's list caught up with its rows.
bool EveryPageHoldsItsRows(const VWX::CConsistencyWizard& tWizard)
{
  if (!tWizard.IsEnabled() || !tWizard.IsAnalysed())
    return false;
  for (int nPage = 0; nPage < VWX::CConsistencyWizard::RESULT_PAGES; ++nPage)
  {
    const VWX::CConsistencyWizPageBase* pPage = tWizard.GetResultPage(nPage);
    if (pPage->IsRefreshPending() || pPage->GetList()->HasPendingWork())
      return false;
  }
  return true;
}

void PressNext(VWX::CConsistencyWizard& tWizard)
{
  const int nId = wxXmlResource::GetXRCID("btnNext");
  wxWindow* pButton = tWizard.FindWindow(nId);
  if (pButton == nullptr)
    return;
  wxCommandEvent tEvent(wxEVT_BUTTON, nId);
  tEvent.SetEventObject(pButton);
  pButton->ProcessWindowEvent(tEvent);
}

// One wizard per iteration, run as the folder's Check Consistency runs it;
// once it shows, Next is pressed and the loop turned until the pages hold
// their rows, then the wizard is cancelled.
void ConsistencyWizardNextLongestStall(benchmark::State& state)
{
  CWizardScene& scene = Scene();
  for (auto _ : state)
  {
    VRO::COptionsConfig().SetConsistencyCheckFlags(VRW::CConsistencyCheck::CHECK_NEW |
                                                   VRW::CConsistencyCheck::CHECK_EDITED);
    VCM::CArray<VCM::CFilePath> aPaths;
    aPaths.Add(VCM::CFilePath(L""));
    double dLongest = 0;
    size_t nNewRows = 0, nEditedRows = 0;
    {
      VWX::CConsistencyWizard tWizard(wxTheApp->GetTopWindow(), aPaths, scene.Factory(), VCM::CString(), 0);
      tWizard.CallAfter([&] {
        dLongest = BENCH::LongestStall([&] { PressNext(tWizard); }, [&] { return EveryPageHoldsItsRows(tWizard); });
        nNewRows = static_cast<size_t>(tWizard.GetNewPage()->GetList()->GetItemCount());
        nEditedRows = static_cast<size_t>(tWizard.GetEditedPage()->GetList()->GetItemCount());
        tWizard.EndModal(wxID_CANCEL);
      });
      tWizard.Run();
    }
    state.SetIterationTime(dLongest / 1000.0);
    // The new files and their folders; the edited files.
    if (nNewRows < static_cast<size_t>(NEW_FOLDERS * NEW_PER_FOLDER) || nEditedRows != static_cast<size_t>(EDITED))
      state.SkipWithError("a page does not show every finding");
    state.counters["new_rows"] = static_cast<double>(nNewRows);
    // The pages' nodes and their rows are queued for the next idle pass:
    // it runs here, outside the measure, so that neither the next wizard
    // nor a later benchmark's first turn of the loop pays for them.
    BENCH::RunIdleOut();
  }
}
BENCHMARK(ConsistencyWizardNextLongestStall)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(3))
  ->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ConsistencyWizardNextLongestStall/iterations:3/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_CEILING("ConsistencyWizardNextLongestStall/iterations:3/manual_time", 0.1);

} // namespace
