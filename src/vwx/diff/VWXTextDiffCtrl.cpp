/*
 * Builds the two panes and their surroundings, lays them out on demand and moves the view and the
 * selection over the rows of m_tDiffData. The scroll position lives in this window, not in the
 * panes, so a change of position or of rows is followed by UpdateTextCtrls to bring both panes
 * along. The flags m_bViewSummary and m_bViewHeaders are only wishes until LayoutControls turns
 * them into visible windows. The first idle event does the first full layout, and real size
 * changes repeat it. Change navigation starts from the ends of m_arrSelection, which must be in
 * ascending order.
 */
#include "VWXTextDiffCtrl.h"

#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffStatusbar.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXDiffWarning.h"
#include "VWXFrame.h"
#include "VWXTextCtrl.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int PANE_BORDER = 5;
const int HEADER_BORDER = 5;
const int SUMMARY_BORDER = 22;
const int WARNING_BORDER = 5;
const int MIN_PANE_SIZE = 100;
const int WARNING_FONT_SIZE = 8;

} // namespace

CTextDiffCtrl::CTextDiffCtrl(wxWindow* pParent, CDiffStatusbar* pStatusBar)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pParentWnd(pParent),
    m_pStatusBar(pStatusBar),
    m_pLeftCtrl(nullptr),
    m_pRightCtrl(nullptr),
    m_pLeftHeader(nullptr),
    m_pRightHeader(nullptr),
    m_pSummaryCtrl(nullptr),
    m_pLeftPanel(nullptr),
    m_pRightPanel(nullptr),
    m_pTopSizer(nullptr),
    m_pLeftSizer(nullptr),
    m_pRightSizer(nullptr),
    m_nStatusesVersion(0),
    m_pSplitter(nullptr),
    m_pWarningBar(nullptr),
    m_pWarningText(nullptr),
    m_pWarningFont(new wxFont(WARNING_FONT_SIZE, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)),
    m_nLastWidth(0),
    m_nLastHeight(0),
    m_bInitialLayoutDone(false)
{
  CreateAccelerators();
  CreateControls();
}

CTextDiffCtrl::~CTextDiffCtrl()
{
  // The font was made with new and is no window, so no parent deletes it. wxFont data is reference
  // counted: the warning text, destroyed later with the child windows, keeps its own hold on it.
  delete m_pWarningFont;
}

// ---- Construction ---------------------------------------------------------------------------

void CTextDiffCtrl::CreateControls()
{
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_LIVE_UPDATE | wxCLIP_CHILDREN, L"splitter");
  m_pLeftPanel = new wxPanel(m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pRightPanel = new wxPanel(m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pLeftSizer = new wxBoxSizer(wxVERTICAL);
  m_pRightSizer = new wxBoxSizer(wxVERTICAL);
  m_pLeftCtrl = new CTextCtrl(m_pLeftPanel, this, DIFFWND_LEFT);
  m_pRightCtrl = new CTextCtrl(m_pRightPanel, this, DIFFWND_RIGHT);
  m_pLeftSizer->Add(m_pLeftCtrl, 1, wxEXPAND | wxLEFT | wxBOTTOM, PANE_BORDER);
  m_pRightSizer->Add(m_pRightCtrl, 1, wxEXPAND | wxRIGHT | wxBOTTOM, PANE_BORDER);
  m_pLeftPanel->SetSizer(m_pLeftSizer);
  m_pRightPanel->SetSizer(m_pRightSizer);
  // A sash position of 0 asks wxSplitterWindow for two equal halves.
  m_pSplitter->SplitVertically(m_pLeftPanel, m_pRightPanel, 0);
  // With a minimum above zero the user cannot drag the sash to an edge and so lose a pane.
  m_pSplitter->SetMinimumPaneSize(MIN_PANE_SIZE);
  CreateWarningBar();
  OnTextCtrlSetFocus(DIFFWND_LEFT);

  // The column stacks the warning bar over the splitter. The horizontal top sizer around it leaves
  // a place to the right, where LayoutSummary appends the overview strip.
  wxBoxSizer* pColumn = new wxBoxSizer(wxVERTICAL);
  pColumn->Add(m_pWarningBar, 0, wxEXPAND);
  pColumn->Add(m_pSplitter, 1, wxEXPAND);
  m_pTopSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pTopSizer->Add(pColumn, 1, wxEXPAND);
  SetSizer(m_pTopSizer);
}

void CTextDiffCtrl::CreateWarningBar()
{
  m_pWarningBar = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pWarningBar->SetBackgroundColour(wxColour(L"YELLOW"));
  // Without auto-resizing, SetLabel leaves the control's size alone and the sizer alone decides
  // its width.
  m_pWarningText =
    new wxStaticText(m_pWarningBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  m_pWarningText->SetFont(*m_pWarningFont);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pWarningText, 0, wxEXPAND | wxALL, WARNING_BORDER);
  m_pWarningBar->SetSizer(pSizer);
  m_pWarningBar->Hide();
}

// ---- Layout ---------------------------------------------------------------------------------

void CTextDiffCtrl::LayoutControls()
{
  // CreateControls makes this sizer after the panes and the warning bar, so null means there is
  // nothing complete to lay out yet.
  if (m_pTopSizer == nullptr)
    return;
  LayoutSummary();
  LayoutHeaders();
  LayoutWarning();
  // The two panels sit in the splitter, outside this window's own sizer, and keep their size when
  // a header comes or goes. They must therefore be laid out explicitly. The last Layout places the
  // warning bar, the splitter and the strip, so it has to follow the three steps that show or hide
  // them.
  m_pLeftPanel->Layout();
  m_pRightPanel->Layout();
  Layout();
}

// The strip is created at the first wish to see it and afterwards only hidden and shown. Its shown
// state doubles as the record of whether it is in the top sizer, so Show goes with Add and Hide
// with Detach; breaking a pair would add the window twice or leave it out.
void CTextDiffCtrl::LayoutSummary()
{
  if (m_bViewSummary)
  {
    if (m_pSummaryCtrl == nullptr)
    {
      m_pSummaryCtrl = new CDiffSummaryCtrl(this, this);
      // A new window counts as shown; hiding it first makes the next test succeed and add it to
      // the sizer.
      m_pSummaryCtrl->Hide();
    }
    if (!m_pSummaryCtrl->IsShown())
    {
      m_pSummaryCtrl->Show();
      m_pTopSizer->Add(m_pSummaryCtrl, 0, wxEXPAND | wxTOP | wxBOTTOM, SUMMARY_BORDER);
    }
  }
  else if (m_pSummaryCtrl != nullptr && m_pSummaryCtrl->IsShown())
  {
    m_pSummaryCtrl->Hide();
    m_pTopSizer->Detach(m_pSummaryCtrl);
  }
}

void CTextDiffCtrl::LayoutHeaders()
{
  // The wish itself is cleared, not just ignored. With an empty left title, a command that flips
  // the flag to true finds it false again after the layout, and no header appears.
  if (m_bViewHeaders && (m_strLeftTitle.empty() || m_strRightTitle.empty()))
    m_bViewHeaders = false;
  if (m_bViewHeaders)
  {
    // Both headers are created, shown and hidden together, so testing the left one answers for the
    // right one too.
    if (m_pLeftHeader == nullptr)
    {
      m_pLeftHeader = new CDiffHeaderCtrl(m_pLeftPanel, m_strLeftTitle);
      m_pRightHeader = new CDiffHeaderCtrl(m_pRightPanel, m_strRightTitle);
      m_pLeftHeader->Hide();
      m_pRightHeader->Hide();
    }
    if (!m_pLeftHeader->IsShown())
    {
      m_pLeftHeader->Show();
      m_pRightHeader->Show();
      // Index 0 puts the header above the text pane, which CreateControls has already added.
      m_pLeftSizer->Insert(0, m_pLeftHeader, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, HEADER_BORDER);
      m_pRightSizer->Insert(0, m_pRightHeader, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, HEADER_BORDER);
    }
  }
  else if (m_pLeftHeader != nullptr && m_pLeftHeader->IsShown())
  {
    m_pLeftHeader->Hide();
    m_pRightHeader->Hide();
    m_pLeftSizer->Detach(m_pLeftHeader);
    m_pRightSizer->Detach(m_pRightHeader);
  }
}

void CTextDiffCtrl::LayoutWarning()
{
  const VCM::CString strWarning =
    CDiffWarning::Compose(m_tDiffData.HasLongLine(), m_tDiffData.HasTooManyLines(), m_aFailedSides);
  if (strWarning.empty())
  {
    // A hidden window takes no room in a sizer, so the panes move up at the Layout that ends
    // LayoutControls.
    m_pWarningBar->Hide();
    return;
  }
  m_pWarningText->SetLabel(strWarning);
  m_pWarningBar->Show();
  m_pWarningBar->Layout();
}

// ---- Size, idle and close -------------------------------------------------------------------

void CTextDiffCtrl::OnSize(wxSizeEvent& /*event*/)
{
  const wxSize tSize = GetSize();
  // Events that repeat the last handled size stop here, which spares a full layout. OnIdle records
  // the size as well, so an event that only repeats the first layout's size is dropped too.
  if (tSize.GetWidth() == m_nLastWidth && tSize.GetHeight() == m_nLastHeight)
    return;
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  // Each real resize puts the sash back to half the client width, 500 for a width of 1000,
  // whatever position the user had dragged it to.
  m_pSplitter->SetSashPosition(GetClientSize().GetWidth() / 2);
  LayoutControls();
  // The page may have grown past the end: the panes follow the bar.
  AdjustScrollbars();
  UpdateTextCtrls();
}

// Does the first layout once, when the event loop first falls idle; after that the flag makes it a
// cheap no-op. The event is skipped in either case so that other idle work goes on.
void CTextDiffCtrl::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (m_bInitialLayoutDone)
    return;
  const wxSize tSize = GetSize();
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  LayoutControls();
  AdjustScrollbars();
  UpdateTextCtrls();
  // A selection may have been made before the panes had their final height. Scrolling to it waits
  // until here because EnsureLinesVisible needs the panes' line counts.
  const int nSelected = m_arrSelection.GetCount();
  if (nSelected > 0)
    EnsureLinesVisible(m_arrSelection[0], static_cast<unsigned int>(nSelected));
  m_bInitialLayoutDone = true;
}

void CTextDiffCtrl::OnScrollWin(wxScrollWinEvent& event)
{
  DoScroll(event);
}

void CTextDiffCtrl::OnCloseWindow(wxCloseEvent& event)
{
  CTextCtrlParent::OnClose();
  // Skipping lets the default close handling go on after the parent class has done its part.
  event.Skip();
}

// ---- The panes' callbacks -------------------------------------------------------------------

unsigned int CTextDiffCtrl::GetNumberOfLines() const
{
  return static_cast<unsigned int>(m_tDiffData.m_arrLinePairs.GetCount());
}

void CTextDiffCtrl::GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText)
{
  GetRowLineInfo(m_tDiffData, nLine, pszCtrlName, nLineNo, strText);
}

TLineStatus CTextDiffCtrl::GetLineStatus(unsigned int nLine, bool bRight)
{
  return bRight ? m_tDiffData.GetStatus1(nLine) : m_tDiffData.GetStatus2(nLine);
}

bool CTextDiffCtrl::GetStatusesVersion(uint64_t& nVersion) const
{
  nVersion = m_nStatusesVersion;
  return true;
}

wxString CTextDiffCtrl::GetLineText(unsigned int nLine, const wchar_t* pszCtrlName)
{
  return GetRowLineText(m_tDiffData, nLine, pszCtrlName);
}

void CTextDiffCtrl::OnTextCtrlResized()
{
  AdjustScrollbars();
  UpdateTextCtrls();
}

wxColour CTextDiffCtrl::GetBackgroundColour() const
{
  // The qualified name matters: a plain call would come back to this override and recurse without
  // end.
  return wxPanel::GetBackgroundColour();
}

void CTextDiffCtrl::GetMaxTextCtrlSize(int& nHeight, int& nWidth)
{
  GetPanesSize(m_pLeftCtrl, m_pRightCtrl, nHeight, nWidth);
}

bool CTextDiffCtrl::LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript)
{
  return RowNeedsCustomDraw(m_tDiffData, nLine, pszCtrlName, pszScript);
}

void CTextDiffCtrl::UpdateTextCtrls()
{
  ScrollPanes(m_pLeftCtrl, m_pRightCtrl);
}

unsigned int CTextDiffCtrl::GetTopLine() const
{
  // The vertical scroll position is the row number itself. It is raised to 0 before the cast, as a
  // negative value would turn into a huge row.
  return static_cast<unsigned int>(std::max(GetScrollPos(wxVERTICAL), 0));
}

// ---- Selection and the status bar -----------------------------------------------------------

CDiffStatusbar* CTextDiffCtrl::GetDiffStatusBar()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->GetDiffStatusBar() : nullptr;
}

void CTextDiffCtrl::SetSelection(const VCM::CArray<unsigned int>& arrLines)
{
  // The inherited method stores the rows; the status bar is refreshed afterwards so that it
  // describes the new selection.
  CDiffTextCtrlParent::SetSelection(arrLines);
  UpdateStatusBar();
}

void CTextDiffCtrl::UpdateStatusBar()
{
  ShowSelectionIn(GetDiffStatusBar(), m_tDiffData, false);
}

// A recompare may leave fewer rows than were selected: no query, copy or
// search may name a row that is gone.
void CTextDiffCtrl::DropStaleSelection()
{
  const unsigned int nCount = GetNumberOfLines();
  int nKeep = m_arrSelection.GetCount();
  // Rows are in ascending order, so stale ones can only be at the tail. With 3, 8 and 12 selected
  // and 10 rows left, only 12 goes and nKeep ends at 2.
  while (nKeep > 0 && m_arrSelection[nKeep - 1] >= nCount)
    --nKeep;
  if (nKeep == m_arrSelection.GetCount())
    return;
  VCM::CArray<unsigned int> arrKept;
  for (int i = 0; i < nKeep; ++i)
    arrKept.Add(m_arrSelection[i]);
  // The caret falls back to the last remaining row. Zero rows need their own case because the
  // unsigned nCount - 1 would wrap around.
  if (m_nCaretLine >= nCount)
    m_nCaretLine = nCount == 0 ? 0 : nCount - 1;
  SetSelection(arrKept);
}

// ---- Scrolling to rows and change navigation ------------------------------------------------

void CTextDiffCtrl::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  // The shorter pane sets the page, so the rows fit in both. Signed 64-bit arithmetic lets the top
  // go below zero before it is clamped.
  const long long nPage = std::min(m_pLeftCtrl->GetLineCount(), m_pRightCtrl->GetLineCount());
  long long nTop = 0;
  // A block smaller than the page is centred: row 100 with 10 rows on a page of 40 gives 100 + 5 -
  // 20 = 85. A block that fills the page or more starts one row below the top instead, so 60 rows
  // from row 100 give 99.
  if (nPage > static_cast<long long>(nCount))
    nTop = static_cast<long long>(nFirst) + nCount / 2 - nPage / 2;
  else
    nTop = nFirst == 0 ? 0 : static_cast<long long>(nFirst) - 1;
  // Near the start the centring goes negative: row 3 alone on a page of 40 gives -17, which
  // becomes 0.
  nTop = std::max(nTop, 0LL);
  SetScrollPos(wxVERTICAL, static_cast<int>(std::min<long long>(nTop, GetNumberOfLines())), true);
  UpdateTextCtrls();
}

bool CTextDiffCtrl::HasNextChanges() const
{
  const int nSelected = m_arrSelection.GetCount();
  CDiffNavigation::TRun tRun;
  // The search goes on from the last selected row. The flag tells "nothing selected" apart from
  // "row 0 selected", as both pass 0. The run found is not used here.
  return m_tNavigation.FindNext(nSelected > 0, nSelected > 0 ? m_arrSelection[nSelected - 1] : 0, tRun);
}

bool CTextDiffCtrl::HasPrevChanges() const
{
  const int nSelected = m_arrSelection.GetCount();
  CDiffNavigation::TRun tRun;
  // Looking backwards starts from the first selected row, the mirror image of HasNextChanges.
  return m_tNavigation.FindPrev(nSelected > 0, nSelected > 0 ? m_arrSelection[0] : 0, tRun);
}

namespace {

// Lists the rows of a run with both ends included, in the ascending order a selection needs: a run
// from 7 to 9 gives 7, 8 and 9.
VCM::CArray<unsigned int> RowsOf(const CDiffNavigation::TRun& tRun)
{
  VCM::CArray<unsigned int> arrRows;
  arrRows.Reserve(static_cast<int>(tRun.nLast - tRun.nFirst + 1));
  for (uint32_t nRow = tRun.nFirst; nRow <= tRun.nLast; ++nRow)
    arrRows.Add(nRow);
  return arrRows;
}

} // namespace

void CTextDiffCtrl::ShowNextChanges()
{
  const int nSelected = m_arrSelection.GetCount();
  CDiffNavigation::TRun tRun;
  if (!m_tNavigation.FindNext(nSelected > 0, nSelected > 0 ? m_arrSelection[nSelected - 1] : 0, tRun))
    return;
  // Selecting the whole run is what moves the navigation on: after 7 to 9 is selected, the next
  // search forward starts from 9 and the next one back from 7.
  SetSelection(RowsOf(tRun));
  EnsureLinesVisible(tRun.nFirst, tRun.nLast - tRun.nFirst + 1);
}

void CTextDiffCtrl::ShowPrevChanges()
{
  const int nSelected = m_arrSelection.GetCount();
  CDiffNavigation::TRun tRun;
  // Without an earlier change the selection and the scroll position stay as they are.
  if (!m_tNavigation.FindPrev(nSelected > 0, nSelected > 0 ? m_arrSelection[0] : 0, tRun))
    return;
  SetSelection(RowsOf(tRun));
  EnsureLinesVisible(tRun.nFirst, tRun.nLast - tRun.nFirst + 1);
}

// ---- Find -----------------------------------------------------------------------------------

bool CTextDiffCtrl::Find(const wxString& strText, bool bDown, bool bMatchCase)
{
  return FindInPanes(m_pLeftCtrl, m_pRightCtrl, strText, bDown, bMatchCase);
}

} // namespace VWX
} // namespace KOLVEX
