/*
 * Draws one pane of text and takes its input, while the content, colours and selection stay with
 * the owner. The pane itself keeps its top line, horizontal offset, selection anchor and last
 * size. It passes its own name with most questions, so the owner can answer differently for each
 * pane. Scroll, wheel and key events are handed to the owner, and ScrollToPosition is the way to
 * move the pane's view. Mouse positions become line numbers through LineAt and ExistingLineAt, and
 * OnPaint draws the visible lines one by one through PaintLine.
 */
#include "VWXTextCtrl.h"

#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXTextCtrlParent.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include <utility>

namespace KOLVEX {
namespace VWX {

const wchar_t DIFFWND_LEFT[] = L"DiffWndLeft";
const wchar_t DIFFWND_RIGHT[] = L"DiffWndRight";

namespace {

const wchar_t TRUNCATED[] = L"...<truncated>";

wxString Cut(const wxString& strText, size_t nMax)
{
  // The marker is added after the cut, so the result can be longer than nMax: with 4, "abcdef"
  // becomes "abcd...<truncated>".
  return strText.length() > nMax ? strText.Left(nMax) + TRUNCATED : strText;
}

bool IsHatch(const wxDC& dc)
{
  // IsOk comes first because a device context may hold no valid brush to ask.
  return dc.GetBrush().IsOk() && dc.GetBrush().IsHatch();
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTextCtrl, wxControl);

wxBEGIN_EVENT_TABLE(CTextCtrl, wxControl)
  EVT_SIZE(CTextCtrl::OnSize)
  EVT_SCROLLWIN_TOP(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_BOTTOM(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_LINEUP(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_LINEDOWN(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_PAGEUP(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_PAGEDOWN(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_THUMBTRACK(CTextCtrl::OnScroll)
  EVT_SCROLLWIN_THUMBRELEASE(CTextCtrl::OnScroll)
  EVT_ERASE_BACKGROUND(CTextCtrl::OnEraseBackground)
  EVT_PAINT(CTextCtrl::OnPaint)
  EVT_LEFT_DOWN(CTextCtrl::OnLeftDown)
  EVT_RIGHT_DOWN(CTextCtrl::OnRightDown)
  EVT_LEFT_DCLICK(CTextCtrl::OnLeftDClick)
  EVT_MOUSEWHEEL(CTextCtrl::OnMouseWheel)
  EVT_MOTION(CTextCtrl::OnMouseMoved)
  EVT_KEY_DOWN(CTextCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

CTextCtrl::CTextCtrl()
  : m_pOwner(nullptr), m_nTopLine(0), m_nHorzPos(0), m_nAnchorLine(0),
    m_tPen(wxColour(L"WHITE"), 0, wxPENSTYLE_TRANSPARENT), m_nLastWidth(0), m_nLastHeight(0), m_pToolTip(nullptr)
{
}

CTextCtrl::CTextCtrl(wxWindow* pParent, CTextCtrlParent* pOwner, const wchar_t* pszName)
  : wxControl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS,
              wxDefaultValidator, pszName),
    m_pOwner(pOwner), m_nTopLine(0), m_nHorzPos(0), m_nAnchorLine(0),
    m_tPen(wxColour(L"WHITE"), 0, wxPENSTYLE_TRANSPARENT), m_nLastWidth(0), m_nLastHeight(0), m_pToolTip(nullptr),
    m_strName(pszName != nullptr ? pszName : L"")
{
  // Everything is painted in OnPaint; the toolkit clears nothing first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CTextCtrl::~CTextCtrl() {}

const wchar_t* CTextCtrl::CtrlName() const
{
  // The pointer belongs to m_strName, so it must not be kept beyond the pane's life.
  return m_strName.c_str();
}

unsigned long long CTextCtrl::LineAt(int nY) const
{
  const int nHeight = m_pOwner->m_nLineHeight;
  if (nY < 0 || nHeight <= 0)
    return m_nTopLine;
  return static_cast<unsigned long long>(m_nTopLine) + static_cast<unsigned long long>(nY / nHeight);
}

bool CTextCtrl::ExistingLineAt(int nY, unsigned int& nLine) const
{
  const unsigned long long nAt = LineAt(nY);
  // Written even when the answer is false, and narrowed to 32 bits then, so callers may use it
  // only after true.
  nLine = static_cast<unsigned int>(nAt);
  return nAt < m_pOwner->GetNumberOfLines();
}

void CTextCtrl::ScrollToPosition(unsigned int nTopLine, unsigned int nHorzPos)
{
  // Neither value is checked: with a top line past the end, OnPaint draws no line and fills the
  // area with the owner's background.
  m_nTopLine = nTopLine;
  m_nHorzPos = nHorzPos;
  Refresh(true);
}

int CTextCtrl::GetLineCount()
{
  const int nHeight = m_pOwner != nullptr ? m_pOwner->m_nLineHeight : 0;
  // Whole rows only: 100 pixels at 16 a line give 6, and the partly visible seventh isn't counted.
  return nHeight > 0 ? GetSize().GetHeight() / nHeight : 0;
}

void CTextCtrl::SetToolTipLabel(const VCM::CString& strText)
{
  UnsetToolTip();
  // The window takes ownership of the tooltip, so m_pToolTip is a borrowed pointer and must not be
  // deleted here.
  m_pToolTip = new wxToolTip(strText);
  SetToolTip(m_pToolTip);
}

// ---- Painting -------------------------------------------------------------------------------

void CTextCtrl::OnPaint(wxPaintEvent& /*event*/)
{
  // Made before the early return: on Windows a paint handler that creates no wxPaintDC leaves the
  // area invalid, and paint events keep coming.
  wxPaintDC dc(this);
  if (m_pOwner == nullptr || !m_pOwner->m_bPopulated)
    return;
  const unsigned int nCount = m_pOwner->GetNumberOfLines();
  const int nLineHeight = m_pOwner->m_nLineHeight;
  int nWidth = 0;
  int nHeight = 0;
  GetClientSize(&nWidth, &nHeight);
  // The transparent pen keeps rectangles free of outlines. PaintLine and DrawOutline switch to
  // other pens and must put this one back.
  dc.SetPen(m_tPen);
  unsigned int nLine = m_nTopLine;
  int nY = 0;
  // Without a line height nothing fits; the area is the owner's colour.
  for (; nLineHeight > 0 && nY < nHeight && nLine < nCount; nY += nLineHeight, ++nLine)
    PaintLine(dc, nLine, nY, nWidth);
  if (nLine >= nCount || nLineHeight <= 0)
  {
    // Line -1 stands for the area that belongs to no line. The rectangle starts below the last
    // line and is as high as the whole pane; the surplus is clipped.
    m_pOwner->SetGDIColors(dc, -1, CtrlName());
    dc.DrawRectangle(0, nY, nWidth, nHeight);
  }
}

void CTextCtrl::PaintLine(wxDC& dc, unsigned int nLine, int nY, int nWidth)
{
  CTextCtrlParent& tOwner = *m_pOwner;
  const int nLineHeight = tOwner.m_nLineHeight;
  const int nMargin = tOwner.GetTextMargin();
  // Scrolling right moves the text left, under the margin: a margin of 40 and an offset of 100
  // start it at -60.
  const int nTextX = nMargin - static_cast<int>(m_nHorzPos);
  int nLineNo = 0;
  VCM::CString strText;
  tOwner.GetLineInfo(nLine, CtrlName(), nLineNo, strText);
  int nTopRows = 0;
  bool bDraw = false;
  // A border needs both answers, the block's edge and bDraw set by the owner; hence bDraw is
  // cleared again before the second question.
  if (tOwner.IsTopOfBlock(nLine, CtrlName(), false, &bDraw) && bDraw)
  {
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, nY, nWidth, nY);
    dc.SetPen(m_tPen);
    nTopRows = 1;
  }
  int nBorderRows = nTopRows;
  bDraw = false;
  if (tOwner.IsBottomOfBlock(nLine, CtrlName(), false, &bDraw) && bDraw)
  {
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, nY + nLineHeight - 1, nWidth, nY + nLineHeight - 1);
    dc.SetPen(m_tPen);
    nBorderRows = nTopRows + 1;
  }
  const bool bSelected = tOwner.IsLineSelected(nLine, CtrlName());
  // The body leaves out the border rows, so filling it doesn't wipe them: at a line height of 16
  // with both borders it starts one row down and is 14 high.
  const wxRect tBody(nMargin, nY + nTopRows, nWidth, nLineHeight - nBorderRows);
  if (bSelected && tOwner.m_bFillSelection)
  {
    // Brush, font and text colour stay set for the margin and line number below, so a filled
    // selection spans the whole row unless its brush is hatched.
    dc.SetBrush(tOwner.m_brushSel);
    dc.SetFont(tOwner.m_fontSel);
    dc.SetTextForeground(tOwner.m_colSelText);
    dc.DrawRectangle(tBody);
    dc.DrawText(Cut(strText, MAX_DRAWN_SELECTED_CHARS), nTextX, nY);
  }
  else
  {
    const wchar_t* pszCustomData = nullptr;
    // The owner sets pszCustomData here and gets it back in CustomDrawLine.
    if (tOwner.LineNeedsCustomDraw(static_cast<int>(nLine), CtrlName(), pszCustomData))
    {
      tOwner.CustomDrawLine(static_cast<int>(nLine), CtrlName(), pszCustomData, strText, dc, nY, nTopRows,
                            nBorderRows, nTextX, nWidth);
      // Custom drawing may leave other colours behind, and the margin and number still need the
      // line's own.
      tOwner.SetGDIColors(dc, static_cast<int>(nLine), CtrlName());
    }
    else
    {
      tOwner.SetGDIColors(dc, static_cast<int>(nLine), CtrlName());
      // Hatched cells are drawn over white.
      if (IsHatch(dc))
      {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(tBody);
        // The white brush replaced the line's brush, so the hatch has to be set again before the
        // body is drawn.
        tOwner.SetGDIColors(dc, static_cast<int>(nLine), CtrlName());
      }
      dc.DrawRectangle(tBody);
      dc.DrawText(Cut(strText, MAX_DRAWN_CHARS), nTextX, nY);
    }
  }
  // After the text, so text scrolled left of the margin is covered.
  const wxRect tGutter(0, nY + nTopRows, nMargin, nLineHeight - nBorderRows);
  if (IsHatch(dc))
  {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(tGutter);
    tOwner.SetGDIColors(dc, static_cast<int>(nLine), CtrlName());
  }
  dc.DrawRectangle(tGutter);
  // A line whose number is 0 or less gets none.
  if (tOwner.m_bShowLineNumbers && nLineNo > 0)
  {
    const wxString strNumber = wxString::Format(L"%d", nLineNo);
    // Right-aligned with a gap of 5: in a column of 50, a number 18 wide starts at 27.
    dc.DrawText(strNumber, tOwner.m_nLineNumberWidth - dc.GetTextExtent(strNumber).GetWidth() - 5, nY);
  }
  if (bSelected && tOwner.m_bOutlineSelection)
    DrawOutline(dc, nLine, tOwner.GetNumberOfLines(), nY, nWidth);
}

// A run of selected lines gets one rectangle: no edge where two meet.
void CTextCtrl::DrawOutline(wxDC& dc, unsigned int nLine, unsigned int nCount, int nY, int nWidth)
{
  CTextCtrlParent& tOwner = *m_pOwner;
  const int nBottom = nY + tOwner.m_nLineHeight - 1;
  dc.SetPen(wxPen(tOwner.m_colSelBorder, 2, wxPENSTYLE_SOLID));
  if (nLine == 0 || !tOwner.IsLineSelected(nLine - 1, CtrlName()))
    dc.DrawLine(-1, nY, nWidth + 1, nY);
  if (nLine + 1 >= nCount || !tOwner.IsLineSelected(nLine + 1, CtrlName()))
    dc.DrawLine(-1, nBottom, nWidth + 1, nBottom);
  dc.DrawLine(1, nY, 1, nBottom);
  dc.DrawLine(nWidth - 1, nY, nWidth - 1, nBottom);
  dc.SetPen(m_tPen);
}

// ---- Input ----------------------------------------------------------------------------------

void CTextCtrl::OnSize(wxSizeEvent& event)
{
  const wxSize tSize = event.GetSize();
  // The owner hears only of a real change of size.
  if (tSize.GetWidth() == m_nLastWidth && tSize.GetHeight() == m_nLastHeight)
    return;
  if (m_pOwner != nullptr)
    m_pOwner->OnTextCtrlResized();
  // Growth in either direction uncovers area to paint; shrinking alone asks for no repaint. The
  // old size is therefore replaced only after this test.
  if (tSize.GetWidth() > m_nLastWidth || tSize.GetHeight() > m_nLastHeight)
    Refresh(true);
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
}

void CTextCtrl::OnScroll(wxScrollWinEvent& event)
{
  if (m_pOwner != nullptr)
    m_pOwner->DoScroll(event);
}

void CTextCtrl::OnEraseBackground(wxEraseEvent& /*event*/) {}

void CTextCtrl::SelectRange(unsigned int nFrom, unsigned int nTo)
{
  if (nFrom > nTo)
    std::swap(nFrom, nTo);
  VCM::CArray<unsigned int> arrLines;
  arrLines.Reserve(static_cast<int>(nTo - nFrom + 1));
  // A 64-bit counter, since a 32-bit one could never pass an nTo at the unsigned limit and the
  // loop would not end.
  for (unsigned long long l = nFrom; l <= nTo; ++l)
    arrLines.Add(static_cast<unsigned int>(l));
  m_pOwner->SetSelection(arrLines);
}

void CTextCtrl::OnLeftDown(wxMouseEvent& event)
{
  if (m_pOwner == nullptr)
    return;
  m_pOwner->OnTextCtrlSetFocus(CtrlName());
  unsigned int nAt = 0;
  if (!ExistingLineAt(event.GetY(), nAt))
  {
    // A click below the last line clears the selection and moves the anchor to the first line,
    // where a following Shift click then starts.
    m_pOwner->SetSelection(VCM::CArray<unsigned int>());
    m_nAnchorLine = 0;
    return;
  }
  // Shift leaves the anchor alone, so ranges pivot on it: with the anchor at 5, a Shift click on 9
  // selects 5 to 9 and one on 3 then selects 3 to 5.
  if (event.ShiftDown())
    SelectRange(nAt, m_nAnchorLine);
  else if (event.ControlDown())
  {
    if (m_pOwner->IsLineSelected(nAt, CtrlName()))
      m_pOwner->RemoveSelectionLine(nAt);
    else
      m_pOwner->AddSelectionLine(nAt);
    // The anchor moves even when the click took the line out of the selection.
    m_nAnchorLine = nAt;
  }
  else
  {
    SelectRange(nAt, nAt);
    m_nAnchorLine = nAt;
  }
  SetFocus();
}

void CTextCtrl::OnLeftDClick(wxMouseEvent& event)
{
  if (m_pOwner == nullptr)
    return;
  m_pOwner->OnTextCtrlSetFocus(CtrlName());
  unsigned int nLine = 0;
  if (!ExistingLineAt(event.GetY(), nLine))
  {
    m_pOwner->SetSelection(VCM::CArray<unsigned int>());
    return;
  }
  VCM::CArray<unsigned int> arrBlock;
  m_pOwner->GetBlockFromLine(nLine, CtrlName(), arrBlock);
  // Selected before DoLeftDClick, so the owner acts on the double click with the whole block
  // already selected.
  m_pOwner->SetSelection(arrBlock);
  m_pOwner->DoLeftDClick(nLine, CtrlName());
}

void CTextCtrl::OnRightDown(wxMouseEvent& event)
{
  if (m_pOwner == nullptr)
    return;
  m_pOwner->OnTextCtrlSetFocus(CtrlName());
  SetFocus();
  unsigned int nAt = 0;
  if (!ExistingLineAt(event.GetY(), nAt))
    return;
  // A right click inside the selection keeps it, so the menu can serve several lines; elsewhere
  // the clicked line becomes the selection first.
  if (!m_pOwner->IsLineSelected(nAt, CtrlName()))
    SelectRange(nAt, nAt);
  CCommonMenu tMenu(this, false, false, false);
  if (!m_pOwner->PopulateContextMenu(tMenu, nAt, CtrlName()))
    return;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetFrame() != nullptr)
    pApp->GetFrame()->PopupMenu(tMenu);
}

void CTextCtrl::OnMouseWheel(wxMouseEvent& event)
{
  // Only the direction is passed on, true for a turn away from the user; the amount of rotation is
  // dropped.
  if (m_pOwner != nullptr)
    m_pOwner->DoMouseWheel(event.GetWheelRotation() > 0);
}

void CTextCtrl::OnMouseMoved(wxMouseEvent& event)
{
  if (m_pOwner == nullptr)
    return;
  unsigned int nLine = 0;
  if (ExistingLineAt(event.GetY(), nLine))
    m_pOwner->OnMouseMoveOverLine(nLine);
}

void CTextCtrl::OnKeyDown(wxKeyEvent& event)
{
  if (m_pOwner != nullptr)
    m_pOwner->DoKeyDown(event);
}

// ---- Search ---------------------------------------------------------------------------------

bool CTextCtrl::Find(const wxString& strText, bool bDown, bool bMatchCase, unsigned int nStartLine)
{
  wxString strWanted(strText);
  // Both sides are upper-cased for a search that ignores case. An empty text matches the first
  // line tested.
  if (!bMatchCase)
    strWanted.MakeUpper();
  const unsigned long long nCount = m_pOwner->GetNumberOfLines();
  // The next line tested, from a start the content may no longer have.
  long long nLine = 0;
  // The search begins beside the start line and wraps: of 10 lines, down from 9 tests 0 first and
  // up from 0 tests 9. With no lines the loop below never runs, so the -1 an upward search gets is
  // not used.
  if (nStartLine < nCount)
    nLine = bDown ? (nStartLine + 1ULL) % nCount : (nStartLine == 0 ? nCount - 1 : nStartLine - 1LL);
  else
    nLine = bDown ? 0 : static_cast<long long>(nCount) - 1;
  // Every line once at most, whatever the start: the start line, when it
  // exists, comes last.
  for (unsigned long long nTested = 0; nTested < nCount; ++nTested)
  {
    wxString strLine = m_pOwner->GetLineText(static_cast<unsigned int>(nLine), CtrlName());
    if (!bMatchCase)
      strLine.MakeUpper();
    if (strLine.find(strWanted) != wxString::npos)
    {
      VCM::CArray<unsigned int> arrFound;
      arrFound.Add(static_cast<unsigned int>(nLine));
      // The line found replaces the selection before it is scrolled into view.
      m_pOwner->SetSelection(arrFound);
      m_pOwner->EnsureLinesVisible(static_cast<unsigned int>(nLine), 1);
      return true;
    }
    // The wrap upward is decided before subtracting, so nLine stays a valid line number throughout
    // the loop.
    nLine = bDown ? (nLine + 1 == static_cast<long long>(nCount) ? 0 : nLine + 1)
                  : (nLine == 0 ? static_cast<long long>(nCount) - 1 : nLine - 1);
  }
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr)
    pApp->DisplayMessage(VCM::CString(wxString::Format(L"Cannot find the string '%s'.", strText)),
                         wxOK | wxCENTRE | wxICON_WARNING, this, VCM::CString(), VCM::CString());
  return false;
}

} // namespace VWX
} // namespace KOLVEX
