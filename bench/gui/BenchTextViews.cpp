// The text views over a million rows against what they cannot avoid:
// painting a pane at the end of a million selected rows against a pane of
// a hundred rows with none (the selection lookup must not grow with the
// selection); a search without a match against upper-casing and searching
// the same rows in a loop; the overview strip against asking every row
// whether a block ends there.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include "VWXSummaryCtrl.h"
#include "VWXTextCtrl.h"
#include "VWXTextCtrlParent.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using KOLVEX::BENCH::Repaint;
using KOLVEX::VCM::CString;
using KOLVEX::VWX::CSummaryCtrl;
using KOLVEX::VWX::CTextCtrl;
using KOLVEX::VWX::CTextCtrlParent;

const unsigned int MANY_ROWS = 1000000;
const unsigned int FEW_ROWS = 100;
const wchar_t NEEDLE[] = L"no row holds this";

// Rows of 60 characters, every tenth the end of a block; one pane and the
// strip in a frame of its own.
class CBenchOwner : public wxPanel, public CTextCtrlParent
{
public:
  CBenchOwner(wxWindow* pParent, unsigned int nRows)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL), m_nRows(nRows),
      m_pPane(new CTextCtrl(this, this, KOLVEX::VWX::DIFFWND_LEFT)), m_pStrip(new CSummaryCtrl(this, this)),
      m_aBrushes{wxBrush(wxColour(255, 255, 255)), wxBrush(wxColour(200, 220, 255))}
  {
    wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(m_pPane, 1, wxEXPAND);
    pSizer->Add(m_pStrip, 0, wxEXPAND);
    SetSizer(pSizer);
    m_bFillSelection = true;
    m_brushSel = wxBrush(wxColour(60, 90, 230));
    m_colSelText = *wxWHITE;
    m_bOutlineSelection = true;
    m_colSelBorder = *wxBLACK;
    OnFontSizeChanged();
    m_fontSel = m_tFont;
    m_bPopulated = true;
  }

  CTextCtrl* Pane() const { return m_pPane; }
  CSummaryCtrl* Strip() const { return m_pStrip; }
  int LineHeight() const { return m_nLineHeight; }
  int SelectedCount() const { return m_arrSelection.GetCount(); }

  unsigned int GetNumberOfLines() const override { return m_nRows; }
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, CString& strText) override
  {
    nLineNo = static_cast<int>(nLine) + 1;
    strText = GetLineText(nLine, pszCtrlName);
  }
  wxString GetLineText(unsigned int nLine, const wchar_t* /*pszCtrlName*/) override
  {
    return wxString::Format(L"%08u the quick brown fox jumps over the lazy dog ........", nLine);
  }
  wxColour GetBackgroundColour() const override { return *wxWHITE; }
  void EnsureLinesVisible(unsigned int /*nFirst*/, unsigned int /*nCount*/) override {}
  void SetGDIColors(wxDC& dc, int nLine, const wchar_t* /*pszCtrlName*/) override
  {
    dc.SetFont(m_tFont);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBrush(m_aBrushes[nLine < 0 ? 0 : (nLine / 10) % 2]);
  }
  bool IsTopOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                    bool* pbDrawBorder) override
  {
    if (pbDrawBorder != nullptr)
      *pbDrawBorder = true;
    return nLine % 10 == 0;
  }
  // Kept out of line: an owner's answer is a call in another file, which
  // the strip makes and the baseline loop must make too.
  [[gnu::noinline]] bool IsBottomOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                                         bool* pbDrawBorder) override
  {
    if (pbDrawBorder != nullptr)
      *pbDrawBorder = true;
    return nLine % 10 == 9;
  }
  void OnFontSizeChanged() override
  {
    m_tFont = wxFont(wxFontInfo(m_nFontSize).Family(wxFONTFAMILY_TELETYPE));
    wxBitmap tBitmap(8, 8);
    wxMemoryDC dc(tBitmap);
    dc.SetFont(m_tFont);
    m_nLineHeight = dc.GetTextExtent(L"Xg").GetHeight() + 2;
    m_nMaxLineWidth = dc.GetTextExtent(GetLineText(0, L"")).GetWidth();
    m_nLineNumberWidth = dc.GetTextExtent(L"00000000").GetWidth();
  }
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override
  {
    nHeight = m_pPane->GetClientSize().GetHeight();
    nWidth = m_pPane->GetClientSize().GetWidth();
  }
  wxWindow* GetWnd() override { return this; }
  void UpdateTextCtrls() override
  {
    m_pPane->ScrollToPosition(static_cast<unsigned int>(GetScrollPos(wxVERTICAL)), 0);
  }

private:
  unsigned int m_nRows;
  CTextCtrl* m_pPane;
  CSummaryCtrl* m_pStrip;
  wxFont m_tFont;
  wxBrush m_aBrushes[2];
};

// The search's closing message is answered without being shown.
class CAnswerOK : public wxModalDialogHook
{
protected:
  int Enter(wxDialog* /*pDialog*/) override { return wxID_OK; }
  void Exit(wxDialog* /*pDialog*/) override {}
};

CBenchOwner* MakeOwner(unsigned int nRows, int nX)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"text view", wxPoint(nX, 0), wxSize(600, 500));
  CBenchOwner* pOwner = new CBenchOwner(pFrame, nRows);
  pFrame->Show();
  pFrame->Layout();
  pOwner->AdjustScrollbars();
  for (int i = 0; i < 20; ++i)
    wxTheApp->Yield(true);
  return pOwner;
}

void ShiftClick(CTextCtrl* pPane, int nY)
{
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.SetEventObject(pPane);
  event.m_x = 40;
  event.m_y = nY;
  event.SetShiftDown(true);
  pPane->GetEventHandler()->ProcessEvent(event);
}

// At the end of a million rows, all of them selected by one Shift+click
// from the anchor at row 0.
CBenchOwner& SelectedMillion()
{
  static CBenchOwner* s_pOwner = nullptr;
  if (s_pOwner == nullptr)
  {
    s_pOwner = MakeOwner(MANY_ROWS, 0);
    s_pOwner->SetScrollPos(wxVERTICAL, static_cast<int>(MANY_ROWS), true);
    s_pOwner->UpdateTextCtrls();
    const unsigned int nLastShown = MANY_ROWS - 1 - s_pOwner->Pane()->GetTopLine();
    ShiftClick(s_pOwner->Pane(), static_cast<int>(nLastShown) * s_pOwner->LineHeight() + 1);
  }
  return *s_pOwner;
}

CBenchOwner& HundredRows()
{
  static CBenchOwner* s_pOwner = MakeOwner(FEW_ROWS, 620);
  return *s_pOwner;
}

void PaneMillionRowsAllSelected(benchmark::State& state)
{
  CBenchOwner& tOwner = SelectedMillion();
  const KOLVEX::BENCH::CShownWhileUsed tShown(tOwner.Pane());
  if (tOwner.SelectedCount() != static_cast<int>(MANY_ROWS))
    state.SkipWithError("the Shift+click did not select the rows");
  Repaint(state, tOwner.Pane());
}
BENCHMARK(PaneMillionRowsAllSelected)->Unit(benchmark::kMicrosecond);

void PaneHundredRowsNoneSelected(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(HundredRows().Pane());
  Repaint(state, HundredRows().Pane());
}
BENCHMARK(PaneHundredRowsNoneSelected)->Unit(benchmark::kMicrosecond);

void FindWithoutMatchMillionRows(benchmark::State& state)
{
  CBenchOwner& tOwner = SelectedMillion();
  const KOLVEX::BENCH::CShownWhileUsed tShown(tOwner.Pane());
  CAnswerOK tAnswer;
  tAnswer.Register();
  for (auto _ : state)
    benchmark::DoNotOptimize(tOwner.Pane()->Find(NEEDLE, true, false, 0));
  tAnswer.Unregister();
  state.SetItemsProcessed(state.iterations() * MANY_ROWS);
}
BENCHMARK(FindWithoutMatchMillionRows)->Unit(benchmark::kMillisecond);

void UpperCaseAndSearchMillionRows(benchmark::State& state)
{
  CBenchOwner& tOwner = SelectedMillion();
  const KOLVEX::BENCH::CShownWhileUsed tShown(tOwner.Pane());
  wxString strNeedle(NEEDLE);
  strNeedle.MakeUpper();
  for (auto _ : state)
  {
    bool bFound = false;
    for (unsigned int i = 0; i < MANY_ROWS; ++i)
    {
      wxString strLine = tOwner.GetLineText(i, KOLVEX::VWX::DIFFWND_LEFT);
      strLine.MakeUpper();
      bFound = bFound || strLine.find(strNeedle) != wxString::npos;
    }
    benchmark::DoNotOptimize(bFound);
  }
  state.SetItemsProcessed(state.iterations() * MANY_ROWS);
}
BENCHMARK(UpperCaseAndSearchMillionRows)->Unit(benchmark::kMillisecond);

void StripMillionRows(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(SelectedMillion().Pane());
  Repaint(state, SelectedMillion().Strip());
}
BENCHMARK(StripMillionRows)->Unit(benchmark::kMillisecond);

void AskEveryRowsBlockEnd(benchmark::State& state)
{
  // Through the owner's interface, as the strip asks: the compiler may not
  // see which owner answers.
  CTextCtrlParent* pOwner = &SelectedMillion();
  const KOLVEX::BENCH::CShownWhileUsed tShown(SelectedMillion().Pane());
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(pOwner);
    unsigned int nEnds = 0;
    for (unsigned int i = 0; i < MANY_ROWS; ++i)
      nEnds += pOwner->IsBottomOfBlock(i, L"", true, nullptr) ? 1 : 0;
    benchmark::DoNotOptimize(nEnds);
  }
}
BENCHMARK(AskEveryRowsBlockEnd)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("PaneMillionRowsAllSelected", "PaneHundredRowsNoneSelected", 1.5);
KOLVEX_BENCH_RATIO("FindWithoutMatchMillionRows", "UpperCaseAndSearchMillionRows", 1.3);
KOLVEX_BENCH_RATIO("StripMillionRows", "AskEveryRowsBlockEnd", 2.0);
