/*
 * Turns key, wheel and scroll input into two pieces of shared state: the scroll positions, kept on
 * the bars of the window from GetWnd, and the ascending list of selected lines. Handlers change
 * one or both and then call UpdateTextCtrls, which hands the result to the panes, so a scroll step
 * placed after the last update would not be seen. The caret line is kept apart from the selection
 * and is brought back to one of its ends when an arrow key is pressed. Scroll limits come from
 * cached metrics, so new metrics must be in place before AdjustScrollbars runs and the panes are
 * updated.
 */
#include "VWXTextCtrlParent.h"

#include "VROConfigParseGuard.h"
#include "VWXFindDlg.h"
#include "VWXGotoLineDlg.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t CONFIG_APP_NAME[] = L"KOLVEX Client";
const wchar_t CONFIG_PATH[] = L"/DiffMergeOptions";
const wchar_t FONT_SIZE_KEY[] = L"font size";
const long DEFAULT_FONT_SIZE = 8;
const int FONT_SIZE_STEP = 2;
const int WHEEL_LINES = 3;
// The horizontal counterpart of one line step, in the units of m_nMaxLineWidth.
const int HORZ_LINE_STEP = 10;

// The guard is a temporary of the member initialiser that makes the
// settings object, so it lasts while that object parses its file: a line a
// person wrote badly is then the parser's to handle, not an assertion.
wxString ConfigAppName(const VRO::CConfigParseGuard& /*guard*/)
{
  return CONFIG_APP_NAME;
}

} // namespace

int CompareSelLines(const unsigned int* a, const unsigned int* b)
{
  // Compared rather than subtracted: the difference of two unsigned lines, such as 3000000000 and
  // 1, does not fit the int result.
  if (*a < *b)
    return -1;
  return *a > *b ? 1 : 0;
}

// The three metrics start at -1 for not yet measured. Fonts are not built here, because
// OnFontSizeChanged is pure virtual and a derived class cannot be reached during construction; the
// derived class has to trigger it before the metrics are of use.
CTextCtrlParent::CTextCtrlParent()
  : m_pFindDlg(nullptr), m_bShowLineNumbers(false), m_bShowWhitespace(false), m_bIgnoreWhitespace(true),
    m_bIgnoreCase(false), m_bInsertTabSpaces(true), m_nTabSize(4), m_nLineHeight(-1), m_nMaxLineWidth(-1),
    m_nLineNumberWidth(-1), m_nCaretLine(0), m_bFillSelection(false), m_bOutlineSelection(false),
    m_nFontSize(static_cast<int>(DEFAULT_FONT_SIZE)), m_bPopulated(false),
    m_tConfig(ConfigAppName(VRO::CConfigParseGuard()), wxEmptyString, wxEmptyString, wxEmptyString,
              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE)
{
  // The path has to be set first, since the key is looked up relative to it. Without an entry the
  // size stays at 8.
  m_tConfig.SetPath(CONFIG_PATH);
  long nSize = DEFAULT_FONT_SIZE;
  m_tConfig.Read(FONT_SIZE_KEY, &nSize, DEFAULT_FONT_SIZE);
  m_nFontSize = static_cast<int>(nSize);
}

CTextCtrlParent::~CTextCtrlParent() {}

// ---- Defaults of the owner's slots ----------------------------------------------------------

void CTextCtrlParent::OnTextCtrlSetFocus(const wchar_t* pszCtrlName)
{
  // DoCopy passes this name to GetLineText, so the pane that last had the focus decides which
  // side's text is copied.
  m_strFocusedCtrl = pszCtrlName;
}

bool CTextCtrlParent::LineNeedsCustomDraw(int /*nLine*/, const wchar_t* /*pszCtrlName*/,
                                          const wchar_t*& /*pszCustomData*/)
{
  return false;
}

void CTextCtrlParent::CustomDrawLine(int /*nLine*/, const wchar_t* /*pszCtrlName*/,
                                     const wchar_t* /*pszCustomData*/, VCM::CString& /*strText*/, wxDC& /*dc*/,
                                     int /*nY*/, int /*nTopBorderRows*/, int /*nBorderRows*/, int /*nTextX*/,
                                     int /*nWidth*/)
{
}

bool CTextCtrlParent::PopulateContextMenu(wxMenu& /*menu*/, unsigned int /*nLine*/, const wchar_t* /*pszCtrlName*/)
{
  return false;
}

void CTextCtrlParent::DoLeftDClick(unsigned int /*nLine*/, const wchar_t* /*pszCtrlName*/) {}

void CTextCtrlParent::OnMouseMoveOverLine(unsigned int /*nLine*/) {}

bool CTextCtrlParent::IsLineSelected(unsigned int nLine, const wchar_t* /*pszCtrlName*/)
{
  bool bFound = false;
  FindSelectionIndex(nLine, bFound);
  return bFound;
}

// ---- Selection ------------------------------------------------------------------------------

int CTextCtrlParent::FindSelectionIndex(unsigned int nLine, bool& bFound) const
{
  int nLow = 0;
  int nHigh = m_arrSelection.GetCount();
  while (nLow < nHigh)
  {
    const int nMiddle = nLow + (nHigh - nLow) / 2;
    if (m_arrSelection[nMiddle] < nLine)
      nLow = nMiddle + 1;
    else
      nHigh = nMiddle;
  }
  bFound = nLow < m_arrSelection.GetCount() && m_arrSelection[nLow] == nLine;
  return nLow;
}

void CTextCtrlParent::SetSelection(const VCM::CArray<unsigned int>& arrLines)
{
  // A caller may pass the selection itself, to have it sorted and announced again; the copy is
  // then skipped.
  if (&arrLines != &m_arrSelection)
    m_arrSelection = arrLines;
  // Input may arrive in any order, as from GetBlockFromLine, while the binary search and the first
  // and last line used by the arrow keys rely on sorting. It therefore comes before the
  // notification, whose handler may already query the selection.
  m_arrSelection.FlagSortRequired(true);
  m_arrSelection.Sort(&CompareSelLines);
  OnSelectionChanged();
  UpdateTextCtrls();
}

void CTextCtrlParent::SelectOnly(unsigned int nLine)
{
  VCM::CArray<unsigned int> arrLines;
  // A line beyond the content leaves the array empty, so the call clears the selection and still
  // notifies. The caret does not move here; callers that need it elsewhere set it themselves.
  if (nLine < GetNumberOfLines())
    arrLines.Add(nLine);
  SetSelection(arrLines);
}

void CTextCtrlParent::AddSelectionLine(unsigned int nLine)
{
  bool bFound = false;
  const int nIndex = FindSelectionIndex(nLine, bFound);
  // A line already selected causes neither a notification nor a repaint.
  if (bFound)
    return;
  m_arrSelection.InsertAt(nIndex, nLine);
  OnSelectionChanged();
  UpdateTextCtrls();
}

void CTextCtrlParent::RemoveSelectionLine(unsigned int nLine)
{
  bool bFound = false;
  const int nIndex = FindSelectionIndex(nLine, bFound);
  if (!bFound)
    return;
  m_arrSelection.RemoveAt(nIndex, 1);
  OnSelectionChanged();
  UpdateTextCtrls();
}

void CTextCtrlParent::CheckSelLine(bool bToFirst)
{
  const int nCount = m_arrSelection.GetCount();
  if (nCount == 0)
    return;
  const unsigned int nFirst = m_arrSelection[0];
  const unsigned int nLast = m_arrSelection[nCount - 1];
  if (m_nCaretLine != nFirst && m_nCaretLine != nLast)
    m_nCaretLine = bToFirst ? nFirst : nLast;
}

void CTextCtrlParent::GetBlockFromLine(unsigned int nLine, const wchar_t* pszCtrlName,
                                       VCM::CArray<unsigned int>& arrBlock)
{
  arrBlock.RemoveAll(false);
  const unsigned int nCount = GetNumberOfLines();
  if (nLine >= nCount)
    return;
  arrBlock.Add(nLine);
  if (!IsTopOfBlock(nLine, pszCtrlName, true, nullptr))
  {
    for (unsigned int l = nLine; l-- > 0;)
    {
      arrBlock.Add(l);
      if (IsTopOfBlock(l, pszCtrlName, true, nullptr))
        break;
    }
  }
  if (!IsBottomOfBlock(nLine, pszCtrlName, true, nullptr))
  {
    for (unsigned int l = nLine + 1; l < nCount; ++l)
    {
      arrBlock.Add(l);
      if (IsBottomOfBlock(l, pszCtrlName, true, nullptr))
        break;
    }
  }
}

void CTextCtrlParent::GotoLine(unsigned int nLine)
{
  const unsigned int nCount = GetNumberOfLines();
  // A line past the end is never selected: copies and the owner's queries
  // index its line table with the selection.
  if (nCount > 0 && nLine >= nCount)
    nLine = nCount - 1;
  SelectOnly(nLine);
  // SelectOnly has updated the panes before this scroll, so they are updated once more afterwards.
  EnsureLinesVisible(nCount == 0 ? 0 : nLine, 1);
  UpdateTextCtrls();
}

// ---- Scrolling ------------------------------------------------------------------------------

void CTextCtrlParent::ScrollVertically(int nPos)
{
  // Moves only the bar; the caller must follow with UpdateTextCtrls for the panes to show the new
  // position.
  GetWnd()->SetScrollPos(wxVERTICAL, nPos, true);
}

void CTextCtrlParent::ScrollHorizontally(int nPos)
{
  GetWnd()->SetScrollPos(wxHORIZONTAL, nPos, true);
}

bool CTextCtrlParent::IsScrollBarVisible(int& nWidth)
{
  nWidth = 0;
  return true;
}

void CTextCtrlParent::DoMouseWheel(bool bUp)
{
  const int nPos = GetWnd()->GetScrollPos(wxVERTICAL);
  int nTarget = nPos + WHEEL_LINES;
  // Stops at the first line: from position 2, a step up goes to 0 instead of -1.
  if (bUp)
    nTarget = nPos < WHEEL_LINES ? 0 : nPos - WHEEL_LINES;
  ScrollVertically(nTarget);
  UpdateTextCtrls();
}

void CTextCtrlParent::DoScroll(wxScrollWinEvent& event)
{
  const int nOrient = event.GetOrientation();
  if (nOrient == wxVERTICAL || nOrient == wxHORIZONTAL)
  {
    wxWindow* pWnd = GetWnd();
    const bool bVert = nOrient == wxVERTICAL;
    const int nPos = pWnd->GetScrollPos(nOrient);
    const int nThumb = pWnd->GetScrollThumb(nOrient);
    const int nLineStep = bVert ? 1 : HORZ_LINE_STEP;
    // The highest position that still fills the page: 100 lines with a thumb of 20 give 80. Signed
    // 64-bit arithmetic lets this go below zero for content shorter than the page, where unsigned
    // counts would wrap.
    const long long nMax = (bVert ? static_cast<long long>(GetNumberOfLines()) : m_nMaxLineWidth) - nThumb;
    // Stands for thumb movements, which carry their own position; the other scroll types replace
    // it below.
    long long nTarget = event.GetPosition();
    const wxEventType nType = event.GetEventType();
    if (nType == wxEVT_SCROLLWIN_LINEUP)
      nTarget = nPos - nLineStep;
    else if (nType == wxEVT_SCROLLWIN_LINEDOWN)
      nTarget = nPos + nLineStep;
    else if (nType == wxEVT_SCROLLWIN_PAGEUP)
      nTarget = nPos - nThumb;
    else if (nType == wxEVT_SCROLLWIN_PAGEDOWN)
      nTarget = nPos + nThumb;
    else if (nType == wxEVT_SCROLLWIN_TOP)
      nTarget = 0;
    else if (nType == wxEVT_SCROLLWIN_BOTTOM)
      nTarget = nMax;
    // The lower limit is applied last, so content shorter than the page gives 0: 10 lines and a
    // thumb of 20 make nMax -10, which is then raised to 0. A page down from 70 with a limit of 80
    // ends at 80.
    nTarget = std::max(0LL, std::min(nTarget, nMax));
    pWnd->SetScrollPos(nOrient, static_cast<int>(nTarget), true);
  }
  UpdateTextCtrls();
}

void CTextCtrlParent::AdjustScrollbars()
{
  int nHeight = 0;
  int nWidth = 0;
  GetMaxTextCtrlSize(nHeight, nWidth);
  // One less than the whole lines that fit, so that position plus thumb names the last whole line,
  // as IsInPage and KeyDown expect. A height of 410 with lines of 20 fits 20 lines and gives a
  // page of 19. An unmeasured line height gives 0.
  const int nPage = m_nLineHeight > 0 ? std::max(nHeight / m_nLineHeight - 1, 0) : 0;
  const int nCount = static_cast<int>(GetNumberOfLines());
  wxWindow* pWnd = GetWnd();
  // Content that became shorter, or a taller pane, pulls the position back: with 100 lines and a
  // page of 19, position 90 becomes 81.
  const int nTop = std::min(pWnd->GetScrollPos(wxVERTICAL), std::max(nCount - nPage, 0));
  pWnd->SetScrollbar(wxVERTICAL, nTop, nPage, nCount, true);
  const int nMargin = GetTextMargin();
  const int nMaxWidth = std::max(m_nMaxLineWidth, 0);
  // The margin does not scroll, so only the width beside it counts as page. With a margin of 16, a
  // width of 416 and a longest line of 1000, the page is 400 and the position at most 600.
  const int nLeft = std::min(pWnd->GetScrollPos(wxHORIZONTAL), std::max(nMaxWidth + nMargin - nWidth, 0));
  pWnd->SetScrollbar(wxHORIZONTAL, nLeft, std::max(nWidth - nMargin, 0), nMaxWidth, true);
}

// ---- Keyboard -------------------------------------------------------------------------------

bool CTextCtrlParent::IsInPage(unsigned int nLine)
{
  const long long nPos = GetWnd()->GetScrollPos(wxVERTICAL);
  const long long nThumb = GetWnd()->GetScrollThumb(wxVERTICAL);
  return nLine >= nPos && nLine <= nPos + nThumb;
}

void CTextCtrlParent::DoKeyDown(wxKeyEvent& event)
{
  const bool bCtrl = event.ControlDown();
  const bool bShift = event.ShiftDown();
  wxWindow* pWnd = GetWnd();
  const unsigned int nCount = GetNumberOfLines();
  switch (event.GetKeyCode())
  {
  case WXK_END:
    if (bCtrl)
    {
      // In a view without lines nothing is selected; the view still scrolls.
      SelectOnly(nCount == 0 ? 0 : nCount - 1);
      ScrollVertically(pWnd->GetScrollRange(wxVERTICAL));
      UpdateTextCtrls();
    }
    else if (!bShift)
    {
      ScrollHorizontally(pWnd->GetScrollRange(wxHORIZONTAL));
      UpdateTextCtrls();
    }
    break;
  case WXK_HOME:
    if (bCtrl)
    {
      SelectOnly(0);
      ScrollVertically(0);
      UpdateTextCtrls();
    }
    else if (!bShift)
    {
      ScrollHorizontally(0);
      UpdateTextCtrls();
    }
    break;
  case WXK_PAGEUP:
  case WXK_PAGEDOWN:
    if (!bCtrl && !bShift)
    {
      const int nPos = pWnd->GetScrollPos(wxVERTICAL);
      const int nThumb = pWnd->GetScrollThumb(wxVERTICAL);
      const int nRange = pWnd->GetScrollRange(wxVERTICAL);
      // Page keys scroll without touching selection or caret, so a following arrow key continues
      // from the selected line, not from the visible one.
      if (event.GetKeyCode() == WXK_PAGEUP)
        ScrollVertically(nPos - nThumb > 0 ? nPos - nThumb : 0);
      else
        ScrollVertically(nPos + nThumb >= nRange ? nRange : nPos + nThumb);
      UpdateTextCtrls();
    }
    break;
  case WXK_UP:
    KeyUp(bShift, bCtrl);
    break;
  case WXK_DOWN:
    KeyDown(bShift, bCtrl);
    break;
  default:
    break;
  }
}

void CTextCtrlParent::KeyUp(bool bShift, bool bCtrl)
{
  // Must run before the caret is used, as the selection may have been replaced since the last key.
  // Up prefers the first selected line, KeyDown the last.
  CheckSelLine(true);
  wxWindow* pWnd = GetWnd();
  const bool bSelected = m_arrSelection.GetCount() > 0;
  if (!bShift && !bCtrl && bSelected)
  {
    if (m_nCaretLine > 0)
    {
      --m_nCaretLine;
      SelectOnly(m_nCaretLine);
      if (!IsInPage(m_nCaretLine))
        ScrollVertically(static_cast<int>(m_nCaretLine));
    }
  }
  else if (!bShift)
  {
    const int nPos = pWnd->GetScrollPos(wxVERTICAL);
    if (nPos > 0)
      ScrollVertically(nPos - 1);
  }
  else if (!bCtrl && bSelected && m_nCaretLine > 0)
  {
    // The caret moves first, and the line it reaches tells whether the selection shrinks or grows.
    // With {5, 6, 7} and the caret at 7, it reaches the selected 6 and drops 7; with the caret at
    // 5, it reaches 4 and adds it.
    --m_nCaretLine;
    // The class's own lookup, whichever pane has the focus.
    if (CTextCtrlParent::IsLineSelected(m_nCaretLine, L""))
      RemoveSelectionLine(m_nCaretLine + 1);
    else
      AddSelectionLine(m_nCaretLine);
    // The view follows the top of the selection here, which is not the caret's line when the
    // bottom end is being moved.
    if (m_arrSelection.GetCount() > 0 && !IsInPage(m_arrSelection[0]))
      ScrollVertically(static_cast<int>(m_arrSelection[0]));
  }
  UpdateTextCtrls();
}

void CTextCtrlParent::KeyDown(bool bShift, bool bCtrl)
{
  CheckSelLine(false);
  wxWindow* pWnd = GetWnd();
  const bool bSelected = m_arrSelection.GetCount() > 0;
  const unsigned long long nCount = GetNumberOfLines();
  // Adding in 64 bits instead of subtracting from the count keeps this false for an empty view,
  // where the count minus one would wrap.
  const bool bBeforeLast = m_nCaretLine + 1ULL < nCount;
  if (!bShift && !bCtrl && bSelected)
  {
    if (bBeforeLast)
    {
      ++m_nCaretLine;
      SelectOnly(m_nCaretLine);
      // Places the caret on the last whole line of the page: caret 51 with a thumb of 19 scrolls
      // to 32.
      if (!IsInPage(m_nCaretLine))
        ScrollVertically(static_cast<int>(m_nCaretLine) - pWnd->GetScrollThumb(wxVERTICAL));
    }
  }
  else if (!bShift)
  {
    const int nPos = pWnd->GetScrollPos(wxVERTICAL);
    if (static_cast<unsigned long long>(nPos) < nCount)
      ScrollVertically(nPos + 1);
  }
  else if (!bCtrl && bSelected && bBeforeLast)
  {
    // Mirror of KeyUp: with {5, 6, 7} and the caret at 5, it reaches the selected 6 and drops 5;
    // with the caret at 7, it adds 8.
    ++m_nCaretLine;
    if (CTextCtrlParent::IsLineSelected(m_nCaretLine, L""))
      RemoveSelectionLine(m_nCaretLine - 1);
    else
      AddSelectionLine(m_nCaretLine);
    if (!IsInPage(m_nCaretLine))
      ScrollVertically(static_cast<int>(m_nCaretLine) - pWnd->GetScrollThumb(wxVERTICAL));
  }
  UpdateTextCtrls();
}

// ---- Commands -------------------------------------------------------------------------------

void CTextCtrlParent::DoFind()
{
  // Created on first use and then reused, since the dialog holds the search text and case option
  // that find next and find previous read. Until it exists those two do nothing.
  if (m_pFindDlg == nullptr)
    m_pFindDlg = new CFindDlg(GetWnd());
  m_pFindDlg->ShowFindDlg(wxEmptyString);
}

void CTextCtrlParent::DoFindNext()
{
  if (m_pFindDlg != nullptr)
    m_pFindDlg->FireFindEvent(m_pFindDlg->GetSrchTxt(), true, m_pFindDlg->IsCaseSensitive());
}

void CTextCtrlParent::DoFindPrevious()
{
  if (m_pFindDlg != nullptr)
    m_pFindDlg->FireFindEvent(m_pFindDlg->GetSrchTxt(), false, m_pFindDlg->IsCaseSensitive());
}

void CTextCtrlParent::OnClose()
{
  if (m_pFindDlg == nullptr)
    return;
  m_pFindDlg->Destroy();
  // Cleared so that a second close does nothing and a later DoFind makes a new dialog.
  m_pFindDlg = nullptr;
}

void CTextCtrlParent::DoGotoLine()
{
  CGotoLineDlg tDialog(GetWnd());
  tDialog.SetLine(GetWnd()->GetScrollPos(wxVERTICAL) + 1, static_cast<int>(GetNumberOfLines()));
  if (tDialog.ShowModal() != wxID_OK)
    return;
  // The dialog accepts only numbers from 1.
  GotoLine(static_cast<unsigned int>(tDialog.GetLine() - 1));
}

void CTextCtrlParent::DoCopy()
{
  const unsigned int nCount = GetNumberOfLines();
  wxString strText;
  for (int i = 0; i < m_arrSelection.GetCount(); ++i)
  {
    // A selection left from longer content names no line of this one.
    // Appending keeps a copy of many lines linear.
    if (m_arrSelection[i] < nCount)
      strText << GetLineText(m_arrSelection[i], m_strFocusedCtrl.wc_str()) << L'\n';
  }
  if (!wxTheClipboard->Open())
    return;
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(strText));
  wxTheClipboard->Close();
}

void CTextCtrlParent::ChangeFontSize(int nStep)
{
  // No limit is checked here; the bounds are in CanIncreaseFontSize and CanDecreaseFontSize. From
  // 8 in steps of 2, those still allow the step from 20 to 22 and from 6 to 4, but none beyond.
  m_nFontSize += nStep;
  // Renews the metrics that AdjustScrollbars divides by; in the other order the bars would be
  // sized for the old font.
  OnFontSizeChanged();
  AdjustScrollbars();
  UpdateTextCtrls();
}

void CTextCtrlParent::DoIncreaseFontSize()
{
  ChangeFontSize(FONT_SIZE_STEP);
}

void CTextCtrlParent::DoDecreaseFontSize()
{
  ChangeFontSize(-FONT_SIZE_STEP);
}

} // namespace VWX
} // namespace KOLVEX
