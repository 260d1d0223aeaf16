/*
 * Serves the two text panes and the strip from a table of rows in memory and records what they ask
 * in m_tCounts, which grows until it is reset. SetRows replaces the table, measures it and then
 * refreshes the view. The panel's own scroll bars hold the one scroll position; UpdateTextCtrls
 * passes it to both panes, which keeps them on the same rows. Painting queries, searches and mouse
 * notices come back through the overrides of CTextCtrlParent, whose line numbers count from 0.
 */
#include "TextViewOwner.h"

#include "VWXFindDlg.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

// None of these four occurs among the row colours of MakeRows, so the exact colour of a pixel
// tells which part was painted there.
const wxColour CTextViewOwner::TEXT_COLOUR(0, 0, 0);
const wxColour CTextViewOwner::TEXT_BACKGROUND(250, 20, 200);
const wxColour CTextViewOwner::BELOW_COLOUR(30, 160, 40);
const wxColour CTextViewOwner::VIEW_BACKGROUND(240, 240, 200);

CTextViewOwner::CTextViewOwner(wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL),
    m_pLeft(nullptr), m_pRight(nullptr), m_pStrip(nullptr), m_nCharWidth(0), m_bSeparators(false),
    m_bSearchOnFind(true)
{
  // The children have this panel as their window parent, and wxWidgets destroys them along with
  // it; that is why the destructor frees nothing.
  m_pLeft = new VWX::CTextCtrl(this, this, VWX::DIFFWND_LEFT);
  m_pRight = new VWX::CTextCtrl(this, this, VWX::DIFFWND_RIGHT);
  m_pStrip = new VWX::CSummaryCtrl(this, this);
  wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 1 for both panes splits the spare width evenly between them, while the strip with 0
  // keeps its own width.
  pSizer->Add(m_pLeft, 1, wxEXPAND);
  pSizer->Add(m_pRight, 1, wxEXPAND);
  pSizer->Add(m_pStrip, 0, wxEXPAND);
  SetSizer(pSizer);
  Bind(wxEVT_FIND, &CTextViewOwner::OnFindEvent, this);
  Bind(wxEVT_FIND_CLOSE, &CTextViewOwner::OnFindClose, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CTextViewOwner::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CTextViewOwner::OnScrollWin, this);
  // The row table is still empty, so this sets the font and line height but leaves the longest
  // line at 0. It also counts, so nFontChanges is already 1 after construction.
  OnFontSizeChanged();
}

CTextViewOwner::~CTextViewOwner() {}

std::vector<TTextRow> CTextViewOwner::MakeRows(unsigned int nCount, unsigned int nBlock)
{
  // nBlock divides and must be at least 1. Five rows in blocks of 2 take the colours 0, 0, 1, 1,
  // 2, and rows 1 and 3 end a block; row 4 does not, because its block is incomplete. The fifth
  // block starts again with the first colour.
  static const wxColour aColours[] = {wxColour(255, 255, 255), wxColour(200, 220, 255), wxColour(255, 210, 200),
                                      wxColour(210, 255, 210)};
  std::vector<TTextRow> aRows(nCount);
  for (unsigned int i = 0; i < nCount; ++i)
  {
    aRows[i].strText = wxString::Format(L"row %u", i);
    aRows[i].colFill = aColours[(i / nBlock) % 4];
    aRows[i].bBlockEnd = (i + 1) % nBlock == 0;
  }
  return aRows;
}

void CTextViewOwner::SetRows(std::vector<TTextRow> aRows)
{
  m_aRows = std::move(aRows);
  // Measuring walks m_aRows, so the new rows must be in place before it, and the scroll bars are
  // adjusted only once the metrics fit the new content. Each SetRows therefore adds one to
  // nFontChanges.
  OnFontSizeChanged();
  m_bPopulated = true;
  AdjustScrollbars();
  UpdateTextCtrls();
}

std::vector<unsigned int> CTextViewOwner::Selected() const
{
  std::vector<unsigned int> aLines;
  for (int i = 0; i < m_arrSelection.GetCount(); ++i)
    aLines.push_back(m_arrSelection[i]);
  return aLines;
}

void CTextViewOwner::ShowLineNumbers(bool bShow, int nNumberWidth)
{
  m_bShowLineNumbers = bShow;
  // This width lasts until the next OnFontSizeChanged, which computes its own; as SetRows runs
  // that too, set the width after the rows.
  m_nLineNumberWidth = nNumberWidth;
  UpdateTextCtrls();
}

void CTextViewOwner::SetSelectionLook(bool bFill, bool bOutline, const wxColour& colFill, const wxColour& colBorder)
{
  m_bFillSelection = bFill;
  m_bOutlineSelection = bOutline;
  m_brushSel = wxBrush(colFill);
  m_colSelBorder = colBorder;
  m_colSelText = TEXT_COLOUR;
  // Copies the font in use now; OnFontSizeChanged does not touch this copy, so call again after a
  // change of size.
  m_fontSel = m_tFont;
  UpdateTextCtrls();
}

void CTextViewOwner::SetMetrics(int nLineHeight, int nMaxLineWidth)
{
  // Neither repaints nor moves the scroll bars, and the next OnFontSizeChanged overwrites both
  // values.
  m_nLineHeight = nLineHeight;
  m_nMaxLineWidth = nMaxLineWidth;
}

bool CTextViewOwner::Find(const wxString& strText, bool bDown, bool bMatchCase)
{
  // Any name other than DIFFWND_RIGHT, the empty one included, selects the left pane.
  VWX::CTextCtrl* pPane = m_strFocusedCtrl == VWX::DIFFWND_RIGHT ? m_pRight : m_pLeft;
  const unsigned int nStart = m_arrSelection.GetCount() > 0 ? m_arrSelection[0]
                                                            : static_cast<unsigned int>(GetScrollPos(wxVERTICAL));
  return pPane->Find(strText, bDown, bMatchCase, nStart);
}

void CTextViewOwner::OnFindEvent(wxFindDialogEvent& event)
{
  // Recorded before the search, so the event shows up even when searching is switched off or
  // nothing matches. The flags are kept whole, though only the direction and case bits are passed
  // on to Find.
  m_tCounts.aFindEvents.emplace_back(event.GetFlags(), event.GetFindString().utf8_string());
  if (m_bSearchOnFind)
    Find(event.GetFindString(), (event.GetFlags() & wxFR_DOWN) != 0, (event.GetFlags() & wxFR_MATCHCASE) != 0);
}

void CTextViewOwner::OnFindClose(wxFindDialogEvent& /*event*/)
{
  m_tCounts.aFindEvents.emplace_back(-1, std::string());
}

void CTextViewOwner::OnScrollWin(wxScrollWinEvent& event)
{
  DoScroll(event);
}

// ---- The line source --------------------------------------------------------------------------

unsigned int CTextViewOwner::GetNumberOfLines() const
{
  return static_cast<unsigned int>(m_aRows.size());
}

void CTextViewOwner::GetLineInfo(unsigned int nLine, const wchar_t* /*pszCtrlName*/, int& nLineNo,
                                 VCM::CString& strText)
{
  ++m_tCounts.nLineInfos;
  nLineNo = static_cast<int>(nLine) + 1;
  strText = m_aRows.at(nLine).strText;
}

wxString CTextViewOwner::GetLineText(unsigned int nLine, const wchar_t* /*pszCtrlName*/)
{
  // Rows are kept in the order asked, repeats included, so the path of a search can be compared
  // step by step.
  m_tCounts.aLineTexts.push_back(nLine);
  return m_aRows.at(nLine).strText;
}

void CTextViewOwner::OnTextCtrlResized()
{
  ++m_tCounts.nResized;
}

wxColour CTextViewOwner::GetBackgroundColour() const
{
  return VIEW_BACKGROUND;
}

void CTextViewOwner::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  m_tCounts.aEnsured.emplace_back(nFirst, nCount);
  // With position 10 and a thumb of 20, rows 10 to 29 are in view. Row 4 moves the position to 4;
  // row 35 gives 36 > 30 and moves it to 36 - 20 = 16, which makes row 35 the last one in view.
  // Rows already in view leave the position alone.
  const int nPos = GetScrollPos(wxVERTICAL);
  const int nThumb = GetScrollThumb(wxVERTICAL);
  if (static_cast<int>(nFirst) < nPos)
    SetScrollPos(wxVERTICAL, static_cast<int>(nFirst), true);
  else if (static_cast<int>(nFirst + nCount) > nPos + nThumb)
    SetScrollPos(wxVERTICAL, static_cast<int>(nFirst + nCount) - nThumb, true);
  // SetScrollPos sends no scroll event, so the panes have to be told here.
  UpdateTextCtrls();
}

void CTextViewOwner::SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName)
{
  // The conditional yields one of the two counters itself, which is then incremented; a null or
  // empty name counts for the strip.
  ++(pszCtrlName != nullptr && *pszCtrlName != 0 ? m_tCounts.nPaneColours : m_tCounts.nStripColours);
  dc.SetFont(m_tFont);
  dc.SetTextForeground(TEXT_COLOUR);
  // A solid text background shows exactly where each text is drawn.
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextBackground(TEXT_BACKGROUND);
  if (nLine < 0 || static_cast<size_t>(nLine) >= m_aRows.size())
    dc.SetBrush(wxBrush(BELOW_COLOUR));
  else
    dc.SetBrush(wxBrush(m_aRows[nLine].colFill));
}

bool CTextViewOwner::IsTopOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                                  bool* pbDrawBorder)
{
  if (pbDrawBorder != nullptr)
    *pbDrawBorder = m_bSeparators;
  return nLine == 0 || (nLine <= m_aRows.size() && m_aRows[nLine - 1].bBlockEnd);
}

bool CTextViewOwner::IsBottomOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                                     bool* pbDrawBorder)
{
  ++m_tCounts.nBottomQueries;
  if (pbDrawBorder != nullptr)
    *pbDrawBorder = m_bSeparators;
  // Unlike in IsTopOfBlock, a line past the last row never qualifies.
  return nLine < m_aRows.size() && m_aRows[nLine].bBlockEnd;
}

void CTextViewOwner::OnFontSizeChanged()
{
  ++m_tCounts.nFontChanges;
  m_tFont = wxFont(wxFontInfo(m_nFontSize).Family(wxFONTFAMILY_TELETYPE));
  // A memory DC needs a bitmap selected into it before it can measure text; the bitmap's size has
  // no effect on the result.
  wxBitmap tBitmap(8, 8);
  wxMemoryDC dc(tBitmap);
  dc.SetFont(m_tFont);
  const wxSize tChar = dc.GetTextExtent(L"X");
  m_nCharWidth = tChar.GetWidth();
  m_nLineHeight = tChar.GetHeight() + 2;
  size_t nLongest = 0;
  for (const TTextRow& tRow : m_aRows)
    nLongest = std::max(nLongest, tRow.strText.length());
  // The teletype family asks for a fixed-width font, so one glyph stands for all: six characters
  // of 8 pixels make 48.
  m_nMaxLineWidth = static_cast<int>(nLongest) * m_nCharWidth;
  // Measures one more than the highest line number, so 99 rows already get room for "100", plus 8
  // pixels.
  m_nLineNumberWidth = dc.GetTextExtent(wxString::Format(L"%zu", m_aRows.size() + 1)).GetWidth() + 8;
}

void CTextViewOwner::GetMaxTextCtrlSize(int& nHeight, int& nWidth)
{
  nHeight = m_pLeft->GetClientSize().GetHeight();
  // The narrower pane decides, so that the width returned fits both; the sizer gives them the same
  // height, so the left one's will do.
  nWidth = std::min(m_pLeft->GetClientSize().GetWidth(), m_pRight->GetClientSize().GetWidth());
}

void CTextViewOwner::OnSelectionChanged()
{
  ++m_tCounts.nSelectionChanges;
}

bool CTextViewOwner::PopulateContextMenu(wxMenu& /*menu*/, unsigned int nLine, const wchar_t* /*pszCtrlName*/)
{
  m_tCounts.aMenuLines.push_back(nLine);
  return false;
}

void CTextViewOwner::DoLeftDClick(unsigned int nLine, const wchar_t* /*pszCtrlName*/)
{
  m_tCounts.aDoubleClicks.push_back(nLine);
}

void CTextViewOwner::UpdateTextCtrls()
{
  const unsigned int nTop = static_cast<unsigned int>(GetScrollPos(wxVERTICAL));
  const unsigned int nLeft = static_cast<unsigned int>(GetScrollPos(wxHORIZONTAL));
  m_pLeft->ScrollToPosition(nTop, nLeft);
  m_pRight->ScrollToPosition(nTop, nLeft);
  // The strip takes no scroll position and is only repainted.
  m_pStrip->Refresh(true);
}

void CTextViewOwner::OnMouseMoveOverLine(unsigned int nLine)
{
  m_tCounts.aMovedOver.push_back(nLine);
}

} // namespace TEST
} // namespace KOLVEX
