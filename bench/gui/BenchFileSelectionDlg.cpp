// The file selection dialog made over 20,000 workspace paths with three
// include and three exclude patterns stored, against a plain dialog whose
// check list box is filled with the same 20,000 texts: the match forms, the
// pattern test of every row and its tick may take at most twice as long.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VROOptionsConfig.h"
#include "VWXFileSelectionDlg.h"

#include <wx/checklst.h>
#include <wx/dialog.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CFilePath;
using KOLVEX::VCM::CString;
using KOLVEX::VRO::COptionsConfig;

const int FILES = 20000;

const CArray<CFilePath>& Paths()
{
  static CArray<CFilePath> s_aPaths = [] {
    const wchar_t* aKinds[] = {L"c", L"h", L"cpp", L"txt", L"png"};
    CArray<CFilePath> aPaths;
    for (int i = 0; i < FILES; ++i)
    {
      const std::wstring strPath = L"src/module" + std::to_wstring(i % 50) + (i % 13 == 0 ? L"/test" : L"") +
                                   L"/file" + std::to_wstring(i) + (i % 17 == 0 ? L"_old." : L".") + aKinds[i % 5];
      aPaths.Add(CFilePath(wxString(strPath)));
    }
    return aPaths;
  }();
  return s_aPaths;
}

void StorePatterns()
{
  static bool s_bStored = false;
  if (s_bStored)
    return;
  CArray<CFilePath> aIncludes;
  aIncludes.Add(CFilePath(L"**/*.c"));
  aIncludes.Add(CFilePath(L"**/*.h"));
  aIncludes.Add(CFilePath(L"**/*.cpp"));
  CArray<CFilePath> aExcludes;
  aExcludes.Add(CFilePath(L"**/test/**"));
  aExcludes.Add(CFilePath(L"*tmp*"));
  aExcludes.Add(CFilePath(L"**/*_old.*"));
  COptionsConfig options;
  options.SetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, true, aIncludes);
  options.SetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, false, aExcludes);
  s_bStored = true;
}

void FileSelectionDlgConstruct(benchmark::State& state)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  StorePatterns();
  const CArray<CFilePath>& aPaths = Paths();
  int nTicked = 0;
  for (auto _ : state)
  {
    KOLVEX::VWX::CFileSelectionDlg* pDlg = new KOLVEX::VWX::CFileSelectionDlg(nullptr, aPaths, L"Checkout Files");
    state.PauseTiming();
    nTicked = 0;
    for (int i = 0; i < FILES; ++i)
      nTicked += pDlg->IncludeFile(i) ? 1 : 0;
    state.ResumeTiming();
    // Never shown: deleting it at once is safe and keeps it in the clock.
    delete pDlg;
  }
  if (nTicked == 0 || nTicked == FILES)
    state.SkipWithError("the patterns ticked every row or none");
  state.counters["ticked"] = nTicked;
}
BENCHMARK(FileSelectionDlgConstruct)->Unit(benchmark::kMillisecond);

void FileSelectionPlainCheckList(benchmark::State& state)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  const CArray<CFilePath>& aPaths = Paths();
  for (auto _ : state)
  {
    wxDialog* pDlg = new wxDialog(nullptr, wxID_ANY, L"Checkout Files", wxDefaultPosition, wxSize(600, 350),
                                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxArrayString aTexts;
    aTexts.Alloc(aPaths.GetCount());
    for (int i = 0; i < aPaths.GetCount(); ++i)
      aTexts.Add(aPaths[i].GeneratePath());
    wxCheckListBox* pList =
      new wxCheckListBox(pDlg, wxID_ANY, wxDefaultPosition, wxDefaultSize, aTexts, wxLB_MULTIPLE | wxHSCROLL);
    benchmark::DoNotOptimize(pList);
    // Never shown: deleting it at once is safe and keeps it in the clock.
    delete pDlg;
  }
}
BENCHMARK(FileSelectionPlainCheckList)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("FileSelectionDlgConstruct", "FileSelectionPlainCheckList", 2.0);
