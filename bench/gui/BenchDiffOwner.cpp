// The diff owner's painting against what it cannot avoid: the diff strip
// over the rows of the diff benchmark's million-line case with 1 % of the
// lines changed, against asking every row its status; a pane full of
// modified rows drawn segment by segment from their edit scripts, against
// the same rows drawn whole.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"
#include "diffcorpus.h"

#include "VCMDiffFile.h"
#include "VFHMemReadStream.h"
#include "VWXDiffData.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXDiffTextCtrlParent.h"
#include "VWXTextCtrl.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using KOLVEX::BENCH::Repaint;
using KOLVEX::BENCH::CDiffCorpus;
using KOLVEX::VCM::CString;
using KOLVEX::VWX::CDiffData;
using KOLVEX::VWX::CDiffSummaryCtrl;
using KOLVEX::VWX::CDiffTextCtrlParent;
using KOLVEX::VWX::CTextCtrl;
using KOLVEX::VWX::TLineStatus;

const wchar_t MODIFIED_TEXT[] = L"int count = 0; int count = 0; int count = 0; int count = 0;";
const wchar_t MODIFIED_SCRIPT[] = L"S4L5R5S5S4L5R5S5S4L5R5S5S4L5R5S5";

// Ends every line with a newline, the last one too: "a" and "b" give "a\nb\n", and no lines give
// an empty string.
std::string Joined(const CDiffCorpus::TLines& lines)
{
  std::string strText;
  for (const std::string& strLine : lines)
    strText += strLine + "\n";
  return strText;
}

// One pane and the strip over either a comparison's rows or rows that are
// all modified, with or without their scripts.
class CBenchDiffOwner : public wxPanel, public CDiffTextCtrlParent
{
public:
  explicit CBenchDiffOwner(wxWindow* pParent)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL),
      m_pPane(new CTextCtrl(this, this, KOLVEX::VWX::DIFFWND_LEFT)), m_pStrip(new CDiffSummaryCtrl(this, this))
  {
    // The strip keeps its own width and the pane takes the rest. The fonts come before
    // OnFontSizeChanged, which measures with one of them.
    wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(m_pPane, 1, wxEXPAND);
    pSizer->Add(m_pStrip, 0, wxEXPAND);
    SetSizer(pSizer);
    InitialiseFonts();
    OnFontSizeChanged();
  }

  // The diff benchmark's first case: seed 1, a million lines, 1 % changed.
  void CompareCorpus()
  {
    CDiffCorpus corpus(1);
    const CDiffCorpus::TLines first = corpus.MakeLines(1000000);
    m_strLeft = Joined(first);
    m_strRight = Joined(corpus.Change(first, 0.01));
    Read(m_tLeft, m_strLeft);
    Read(m_tRight, m_strRight);
    // Both sides are hashed under the same whitespace and case settings before their lines are
    // paired.
    m_tLeft.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
    m_tRight.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
    m_tData.GenerateLinePairs(m_tLeft, m_tRight, m_bIgnoreCase, static_cast<unsigned short>(m_nIntraLinePercent),
                              static_cast<unsigned short>(m_nTabSize));
    // A row is a line pair, not a line of either file, so this count is what the strip and the
    // baseline loop both go by.
    m_nRows = static_cast<unsigned int>(m_tData.m_arrLinePairs.GetCount());
    m_bFromData = true;
  }
  // Only switches the answers: with m_bFromData false, text and status are constants for every
  // row, so two calls that differ in bScripts alone differ only in what LineNeedsCustomDraw
  // returns.
  void AllModified(unsigned int nRows, bool bScripts)
  {
    m_nRows = nRows;
    m_bFromData = false;
    m_bScripts = bScripts;
  }

  CTextCtrl* Pane() const { return m_pPane; }
  CDiffSummaryCtrl* Strip() const { return m_pStrip; }
  unsigned int Rows() const { return m_nRows; }

  unsigned int GetNumberOfLines() const override { return m_nRows; }
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, CString& strText) override
  {
    // Rows count from 0 and shown numbers from 1, so row 41 shows 42. In the corpus case this is
    // still the row's number, not the line's number in its file.
    nLineNo = static_cast<int>(nLine) + 1;
    strText = GetLineText(nLine, pszCtrlName);
  }
  wxString GetLineText(unsigned int nLine, const wchar_t* /*pszCtrlName*/) override
  {
    if (!m_bFromData)
      return MODIFIED_TEXT;
    int nLineNo = 0;
    CString strText;
    m_tData.GetLineInfo1(nLine, nLineNo, strText);
    return strText;
  }
  wxColour GetBackgroundColour() const override { return *wxWHITE; }
  void EnsureLinesVisible(unsigned int /*nFirst*/, unsigned int /*nCount*/) override {}
  void OnFontSizeChanged() override
  {
    CDiffTextCtrlParent::OnFontSizeChanged();
    // The bitmap is there only because a memory DC needs one to measure text; its size does not
    // limit the extents.
    wxBitmap tBitmap(8, 8);
    wxMemoryDC dc(tBitmap);
    dc.SetFont(m_aFonts[TEXT_MATCHING]);
    // Two pixels are added to the text's height: 14 pixels of text make a row of 16.
    m_nLineHeight = dc.GetTextExtent(L"Xg").GetHeight() + 2;
    m_nMaxLineWidth = dc.GetTextExtent(MODIFIED_TEXT).GetWidth();
    // Eight digits leave room to spare for the million-line case, whose row numbers start to need
    // seven.
    m_nLineNumberWidth = dc.GetTextExtent(L"00000000").GetWidth();
  }
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override
  {
    nHeight = m_pPane->GetClientSize().GetHeight();
    nWidth = m_pPane->GetClientSize().GetWidth();
  }
  bool LineNeedsCustomDraw(int /*nLine*/, const wchar_t* /*pszCtrlName*/, const wchar_t*& pszScript) override
  {
    // The script is set in either case; the result decides, and it is true only after AllModified
    // with bScripts true.
    pszScript = MODIFIED_SCRIPT;
    return !m_bFromData && m_bScripts;
  }
  wxWindow* GetWnd() override { return this; }
  void UpdateTextCtrls() override
  {
    // The panel's own vertical scrollbar drives the pane, while the horizontal position stays at
    // 0.
    m_pPane->ScrollToPosition(static_cast<unsigned int>(GetScrollPos(wxVERTICAL)), 0);
  }
  // Kept out of line: the owner's answer is a call in another file, which
  // the strip makes and the baseline loop must make too.
  [[gnu::noinline]] TLineStatus GetLineStatus(unsigned int nLine, bool bRight) override
  {
    if (!m_bFromData)
      return KOLVEX::VWX::eLineModified;
    return bRight ? m_tData.GetStatus1(nLine) : m_tData.GetStatus2(nLine);
  }

private:
  static void Read(KOLVEX::VCM::CDiffFile& file, const std::string& strText)
  {
    KOLVEX::VFH::CMemReadStream stream(strText.data(), strText.size(), false);
    // The corpus text is narrow, so the stream is told its encoding and the wide one wanted before
    // anything is read from it.
    stream.SetEncoding(KOLVEX::VFH::encUTF8, KOLVEX::VFH::encWide);
    file.ReadFileData(&stream, true);
  }

  // Child windows of this panel, which wxWidgets destroys along with it; they are not deleted
  // here.
  CTextCtrl* m_pPane;
  CDiffSummaryCtrl* m_pStrip;
  std::string m_strLeft;
  std::string m_strRight;
  KOLVEX::VCM::CDiffFile m_tLeft;
  KOLVEX::VCM::CDiffFile m_tRight;
  CDiffData m_tData;
  unsigned int m_nRows = 0;
  bool m_bFromData = false;
  bool m_bScripts = false;
};

// The frames are 600 wide, so the callers' positions 0 and 620 put them side by side with a gap of
// 20. The frame owns the returned panel.
CBenchDiffOwner* MakeOwner(int nX)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"diff owner", wxPoint(nX, 0), wxSize(600, 600));
  CBenchDiffOwner* pOwner = new CBenchDiffOwner(pFrame);
  KOLVEX::BENCH::ShowAndSettle(pFrame);
  return pOwner;
}

// Built on the first call and shared by the strip benchmark and its baseline, so both go over the
// same rows. Each calls it before its timed part, which keeps generating and comparing a million
// lines out of the measurement.
CBenchDiffOwner& Corpus()
{
  static CBenchDiffOwner* s_pOwner = nullptr;
  if (s_pOwner == nullptr)
  {
    s_pOwner = MakeOwner(0);
    s_pOwner->CompareCorpus();
    s_pOwner->AdjustScrollbars();
    // Hidden again after the set-up; a benchmark that paints it shows it for its own duration.
    KOLVEX::BENCH::HideShown(wxGetTopLevelParent(s_pOwner->Pane()));
  }
  return *s_pOwner;
}

// One owner serves both pane benchmarks, so each must call AllModified before painting, or it
// would draw the rows and scripts the other one left.
CBenchDiffOwner& Modified()
{
  static CBenchDiffOwner* s_pOwner = [] {
    CBenchDiffOwner* pOwner = MakeOwner(620);
    KOLVEX::BENCH::HideShown(wxGetTopLevelParent(pOwner->Pane()));
    return pOwner;
  }();
  return *s_pOwner;
}

void DiffStripMillionRows(benchmark::State& state)
{
  CBenchDiffOwner& tOwner = Corpus();
  // The left text alone has a million lines, so fewer rows would mean that a smaller case is being
  // timed.
  if (tOwner.Rows() < 1000000)
    state.SkipWithError("the comparison has too few rows");
  // A named local lives until the function returns and so covers the repainting; an unnamed
  // temporary would be gone before it.
  const KOLVEX::BENCH::CShownWhileUsed tShown(tOwner.Pane());
  Repaint(state, tOwner.Strip());
}
BENCHMARK(DiffStripMillionRows)->Unit(benchmark::kMillisecond);

void AskEveryRowsStatus(benchmark::State& state)
{
  // Through the owner's interface, as the strip asks.
  CDiffTextCtrlParent* pOwner = &Corpus();
  const unsigned int nRows = Corpus().Rows();
  for (auto _ : state)
  {
    // Hides the pointer's origin from the compiler in each round, so the calls below stay virtual
    // calls and cannot be worked out once ahead of the loop.
    benchmark::DoNotOptimize(pOwner);
    unsigned int nChanged = 0;
    for (unsigned int i = 0; i < nRows; ++i)
      nChanged += pOwner->GetLineStatus(i, false) != KOLVEX::VWX::eLineSame ? 1 : 0;
    // Without a use of the sum, the whole counting loop could be dropped.
    benchmark::DoNotOptimize(nChanged);
  }
}
BENCHMARK(AskEveryRowsStatus)->Unit(benchmark::kMillisecond);

void PaneModifiedRowsWithScripts(benchmark::State& state)
{
  Modified().AllModified(1000, true);
  const KOLVEX::BENCH::CShownWhileUsed tShown(Modified().Pane());
  Repaint(state, Modified().Pane());
}
BENCHMARK(PaneModifiedRowsWithScripts)->Unit(benchmark::kMicrosecond);

void PaneModifiedRowsWithoutScripts(benchmark::State& state)
{
  // The same 1000 rows and text as with scripts, so the difference in time comes from the custom
  // drawing.
  Modified().AllModified(1000, false);
  const KOLVEX::BENCH::CShownWhileUsed tShown(Modified().Pane());
  Repaint(state, Modified().Pane());
}
BENCHMARK(PaneModifiedRowsWithoutScripts)->Unit(benchmark::kMicrosecond);

} // namespace

// The names are those of the functions given to BENCHMARK, so renaming one means changing it here
// too. With 3.0, a baseline of 4 ms corresponds to 12 ms for the strip.
KOLVEX_BENCH_RATIO("DiffStripMillionRows", "AskEveryRowsStatus", 3.0);
KOLVEX_BENCH_RATIO("PaneModifiedRowsWithScripts", "PaneModifiedRowsWithoutScripts", 3.0);
