// The list export against the stream it writes through: what the control
// adds is reading each cell back and quoting it, which must stay within
// twice the cost of writing the finished lines.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VFHFileWriteStream.h"
#include "VWXSavableListCtrl.h"

#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using KOLVEX::VCM::CString;
using KOLVEX::VWX::CSavableListCtrl;

const int ROWS = 100000;
const int COLUMNS = 5;

// Cells as a change list shows them; every tenth comment holds a quote, so
// the doubling is part of the work.
wxString CellText(int nRow, int nCol)
{
  switch (nCol)
  {
  case 0:
    return wxString::Format(L"src/module%d/File%d.cpp", nRow % 37, nRow);
  case 1:
    return wxString::Format(L"%d", 100000 + nRow);
  case 2:
    return L"developer";
  case 3:
    return wxString::Format(L"2024-%02d-%02d 12:%02d", nRow % 12 + 1, nRow % 28 + 1, nRow % 60);
  default:
    return nRow % 10 == 0 ? wxString::Format(L"fixed \"case %d\", again", nRow)
                          : wxString::Format(L"change %d, reviewed", nRow);
  }
}

// One list for the whole run: filling it costs far more than one export.
CSavableListCtrl& TheList()
{
  static CSavableListCtrl* s_pList = nullptr;
  if (s_pList != nullptr)
    return *s_pList;
  KOLVEX::BENCH::EnsureGuiToolkit();
  wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"export");
  s_pList = new CSavableListCtrl(pHost, wxID_ANY, wxDefaultPosition, wxSize(600, 400), wxLC_REPORT,
                                 wxDefaultValidator, CString(L"list"), 0);
  for (int nCol = 0; nCol < COLUMNS; ++nCol)
    s_pList->AppendColumn(wxString::Format(L"column %d", nCol));
  for (int nRow = 0; nRow < ROWS; ++nRow)
  {
    const long nItem = s_pList->InsertItem(nRow, CellText(nRow, 0));
    for (int nCol = 1; nCol < COLUMNS; ++nCol)
      s_pList->SetItem(nItem, nCol, CellText(nRow, nCol));
  }
  return *s_pList;
}

CString ExportPath()
{
  return CString(wxString::FromUTF8(std::getenv("HOME")) + L"/export.csv");
}

void SavableListSaveToFile(benchmark::State& state)
{
  CSavableListCtrl& tList = TheList();
  const CString strPath = ExportPath();
  for (auto _ : state)
  {
    if (!tList.SaveToFile(strPath))
      state.SkipWithError("the export failed");
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(SavableListSaveToFile)->Unit(benchmark::kMillisecond);

// The same lines, made before the clock starts, written as the export
// writes them.
void FileWriteStreamSameLines(benchmark::State& state)
{
  CSavableListCtrl& tList = TheList();
  std::vector<CString> aLines(ROWS);
  for (int nRow = 0; nRow < ROWS; ++nRow)
    tList.GetLineTxt(nRow, aLines[nRow]);
  const CString strPath = ExportPath();
  for (auto _ : state)
  {
    KOLVEX::VFH::CFileWriteStream tStream;
    if (!tStream.Open(strPath, KOLVEX::VFH::CFileWriteStream::OPEN_TEXT, 0))
    {
      state.SkipWithError("cannot open the export file");
      break;
    }
    tStream.SetEncoding(KOLVEX::VFH::encUTF16, KOLVEX::VFH::encSystem);
    for (const CString& strLine : aLines)
      tStream.WriteLine(strLine.wc_str(), strLine.length(), true);
    tStream.Close();
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(FileWriteStreamSameLines)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("SavableListSaveToFile", "FileWriteStreamSameLines", 2.0);
