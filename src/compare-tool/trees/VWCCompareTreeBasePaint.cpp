// How the compare tree control paints its rows in the 2000-pixel logical
// width, hit-tests a point, measures widths and shortens long labels.

#include "VWCCompareTreeBase.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

namespace KOLVEX {
namespace VWC {

using VWX::CTreeListItem;

namespace {

const int BUTTON_SIZE = 9;
const int MIN_INDENT = 16;
const wxString ELLIPSIS = L"...";

} // namespace

// fnWidth must not shrink as the text grows, or the halving can settle on the wrong prefix.
// nMargin is the space already taken to the left of the text. At least one character is kept even
// when there is no room for it, so a result can still be wider than nWidth.
wxString MakeShortString(const std::function<int(const wxString&)>& fnWidth, const wxString& text, int nWidth,
                         int nMargin)
{
  if (text.empty() || nMargin + fnWidth(text) <= nWidth)
    return text;
  const int nRoom = nWidth - nMargin - fnWidth(ELLIPSIS);
  // The longest prefix of 1 .. n - 1 characters that fits, by halving:
  // lo fits (or is 1), everything above hi does not.
  size_t lo = 1, hi = text.length() - 1;
  while (lo < hi)
  {
    // Rounding up matters: with lo 5 and hi 6, a mid rounded down would be 5 again and lo = mid
    // would never end. For 10 characters where 6 fit, mid goes 5 (fits), 7 (too wide), 6 (fits).
    const size_t mid = lo + (hi - lo + 1) / 2;
    if (fnWidth(text.Left(mid)) <= nRoom)
      lo = mid;
    else
      hi = mid - 1;
  }
  return text.Left(std::max<size_t>(lo, 1)) + ELLIPSIS;
}

// Measures with the font currently selected into dc, so the row's font has to be set before the
// call.
wxString MakeShortString(wxDC& dc, const wxString& text, int nWidth, int nMargin)
{
  return MakeShortString([&dc](const wxString& strPart) { return dc.GetTextExtent(strPart).x; }, text, nWidth, nMargin);
}

// Refreshes the sizes that painting, hit testing and GetItemWidth share. The first image of each
// list stands for all of its images, and a missing or empty list counts as size 0 unless a button
// is drawn by hand.
void CCompareTreeBase::SetPaintMetrics()
{
  m_nBtnWidth = m_nBtnHeight = 0;
  if (m_pButtonImages != nullptr && m_pButtonImages->GetImageCount() > 0)
    m_pButtonImages->GetSize(0, m_nBtnWidth, m_nBtnHeight);
  else if (IsFlagSet(FLAG_BUTTONS | FLAG_TWIST_BUTTONS))
    m_nBtnWidth = m_nBtnHeight = BUTTON_SIZE;
  m_nBtnWidth2 = m_nBtnWidth / 2;
  m_nBtnHeight2 = m_nBtnHeight / 2;
  m_nImgWidth = m_nImgHeight = 0;
  if (m_pImages != nullptr && m_pImages->GetImageCount() > 0)
    m_pImages->GetSize(0, m_nImgWidth, m_nImgHeight);
  m_nImgWidth2 = m_nImgWidth / 2;
  m_nImgHeight2 = m_nImgHeight / 2;
  // A drawn 9-pixel button gives max(14, 16) = 16, a 20-pixel button image gives 22. With neither
  // images nor button flags the indent keeps its earlier value.
  if (m_pButtonImages != nullptr)
    m_nIndent = static_cast<unsigned int>(std::max(m_nBtnWidth + 2, MIN_INDENT));
  else if (IsFlagSet(FLAG_BUTTONS | FLAG_TWIST_BUTTONS))
    m_nIndent = static_cast<unsigned int>(std::max(m_nBtnWidth + 5, MIN_INDENT));
}

void CCompareTreeBase::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  PrepareDC(dc);
  // The bounding box of the damaged region is repainted whole. It is turned into logical
  // coordinates because PrepareDC has moved the origin by the scroll position.
  const wxRect tUpdate = GetUpdateRegion().GetBox();
  const wxPoint tTop = CalcUnscrolledPosition(tUpdate.GetTopLeft());
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The background is filled before the early returns, so an empty tree and the area below the
  // last row are cleared too.
  dc.DrawRectangle(wxRect(tTop, tUpdate.GetSize()));
  if (!m_bHasRoot)
    return;
  LayOut();
  SetPaintMetrics();
  // Painting derives the rows again from y 0.
  m_nRowsTop = 0;
  dc.SetFont(m_normalFont);
  dc.SetPen(m_linePen);
  const size_t nRows = GetRowCount();
  // Without this return nRows - 1 would wrap around, as size_t is unsigned.
  if (nRows == 0)
    return;
  size_t nFirst = 0, nLast = nRows - 1;
  // RowAt takes a y counted from the top of the rows; with m_nRowsTop at 0 that equals the logical
  // y.
  if (!RowAt(tTop.y, nFirst))
    return;
  // No row at the lower edge means the box reaches past the last row, so painting runs to the end.
  if (!RowAt(tTop.y + tUpdate.height, nLast))
    nLast = nRows - 1;
  const wxRect tLogicalUpdate(tTop, tUpdate.GetSize());
  for (size_t nRow = nFirst; nRow <= nLast; ++nRow)
    PaintRow(dc, Rec(GetRowItem(nRow)), tLogicalUpdate);
}

// White lines would vanish on a white background, so light grey is used there.
wxPen CCompareTreeBase::EdgePen() const
{
  if (GetBackgroundColour() == *wxWHITE)
    return wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT), 1, wxPENSTYLE_SOLID);
  return *wxWHITE_PEN;
}

void CCompareTreeBase::PaintRow(wxDC& dc, CTreeListItem* pItem, const wxRect& tUpdate)
{
  const int y = GetRowTop(pItem);
  const int h = GetLineHeight(pItem->GetId());
  const int ym = y + h / 2;
  // The test takes its x and width from the update box, so just the vertical overlap decides. A
  // row that merely touches the box is skipped.
  if (!tUpdate.Intersects(wxRect(tUpdate.x, y, tUpdate.width, h)))
    return;
  if (IsFlagSet(FLAG_ROW_LINES))
  {
    dc.SetPen(EdgePen());
    dc.DrawLine(0, y, LOGICAL_WIDTH, y);
    dc.DrawLine(0, y + h, LOGICAL_WIDTH, y + h);
  }
  // Comes before the button and the lines because it fills the row's background and would cover
  // them. It also changes pen and brush, hence the resetting after it.
  PaintItem(pItem, dc);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(m_linePen);
  {
    wxDCClipper tClip(dc, wxRect(0, y, LOGICAL_WIDTH, h));
    if (HasChildrenOrPlus(pItem) && HasButtons())
      PaintButton(dc, pItem, ym);
    if (!IsFlagSet(FLAG_NO_LINES))
      PaintLines(dc, pItem, y, h);
  }
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(m_linePen);
  dc.SetTextForeground(*wxBLACK);
}

void CCompareTreeBase::PaintButton(wxDC& dc, CTreeListItem* pItem, int ym)
{
  const int x = GetItemX(pItem->GetId());
  const bool bExpanded = pItem->IsExpanded();
  if (m_pButtonImages != nullptr)
  {
    // The image list has to hold four images in this order: 0 collapsed, 1 collapsed and selected,
    // 2 expanded, 3 expanded and selected.
    const int nImage = (bExpanded ? 2 : 0) + (State(pItem).m_bSelected ? 1 : 0);
    wxDCClipper tClip(dc, wxRect(x - m_nBtnWidth2 + 2, ym - m_nBtnHeight2, m_nBtnWidth, m_nBtnHeight));
    m_pButtonImages->Draw(nImage, dc, x - m_nBtnWidth2 + 2, ym - m_nBtnHeight2, wxIMAGELIST_DRAW_TRANSPARENT);
    return;
  }
  const int bw = m_nBtnWidth, bh = m_nBtnHeight, bw2 = m_nBtnWidth2, bh2 = m_nBtnHeight2;
  if (!IsFlagSet(FLAG_TWIST_BUTTONS))
  {
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x - bw2, ym - bh2, bw, bh);
    dc.SetPen(*wxBLACK_PEN);
    // DrawLine leaves out its end point, so a 9-pixel box gets a stroke from x - 2 to x + 2,
    // centred on x. The vertical stroke below turns the minus into a plus for a collapsed row.
    dc.DrawLine(x - bw2 + 2, ym, x + bw2 - 1, ym);
    if (!bExpanded)
      dc.DrawLine(x, ym - bh2 + 2, x, ym + bh2 - 1);
    return;
  }
  dc.SetPen(*wxBLACK_PEN);
  // PaintItem has just given this brush the row's own colour when m_bItemHilightColours is set, so
  // the button must be painted after its row.
  dc.SetBrush(m_hilightBrush);
  wxPoint aPoints[3];
  // With a 9-pixel button the collapsed triangle has its base at x - 3 and its tip at x + 2,
  // pointing right; the expanded one has its base at ym - 3 and its tip at ym + 2, pointing down.
  if (!bExpanded)
  {
    aPoints[0] = wxPoint(x - bw / 3, ym - bh2 - 1);
    aPoints[1] = wxPoint(x - bw / 3, ym + bh2 + 1);
    aPoints[2] = wxPoint(x - bw / 3 + bw2 + 1, ym);
  }
  else
  {
    aPoints[0] = wxPoint(x - bw2 - 1, ym - bh / 3);
    aPoints[1] = wxPoint(x + bw2 + 1, ym - bh / 3);
    aPoints[2] = wxPoint(x, ym - bh / 3 + bh2 + 1);
  }
  dc.DrawPolygon(3, aPoints, 0, 0, wxODDEVEN_RULE);
}

// The vertical connecting lines that cross one row: each line runs at a
// parent's button x from the parent (or the previous sibling) down to the
// middle of the next child, so a row shows the piece of every line that
// passes it.
void CCompareTreeBase::PaintLines(wxDC& dc, CTreeListItem* pItem, int nTop, int h)
{
  dc.SetPen(m_linePen);
  // The lines reach a shown root's button, not a hidden root's.
  const CTreeListItem* pStop = HiddenRoot();
  // An open row starts the line to its children below its own image, at its own button x.
  if (pItem->IsExpanded() && pItem->HasChildren() && m_nImgWidth > 0)
  {
    const int x = GetItemX(pItem->GetId());
    dc.DrawLine(x, nTop + h / 2 + m_nImgHeight2, x, nTop + h);
  }
  // Climbs from the row to the top, one column per ancestor. For the last child of a folder that
  // has a later sibling, this draws the upper half at the folder's x and a full-height line at the
  // x of the folder's parent.
  for (CTreeListItem* pNode = pItem; pNode->GetParent() != nullptr && pNode->GetParent() != pStop;
       pNode = pNode->GetParent())
  {
    const int x = GetItemX(pNode->GetParent()->GetId());
    if (pNode == pItem)
    {
      dc.DrawLine(x, nTop, x, nTop + h / 2);
      if (pNode->GetNextSibling() != nullptr)
        dc.DrawLine(x, nTop + h / 2, x, nTop + h);
    }
    else if (pNode->GetNextSibling() != nullptr)
      dc.DrawLine(x, nTop, x, nTop + h);
  }
}

void CCompareTreeBase::PaintItem(CTreeListItem* pItem, wxDC& dc)
{
  CTreeItemState& tState = State(pItem);
  // The two brushes are shared by the rows, so each row must set its colour before using them.
  if (m_bItemHilightColours)
  {
    m_hilightBrush.SetColour(tState.m_hilightColour);
    m_hilightUnfocusedBrush.SetColour(tState.m_hilightColour);
  }
  const wxItemAttr* pAttr = tState.GetAttr();
  dc.SetFont(FontOf(pItem));
  const wxColour itemText =
    pAttr != nullptr && pAttr->GetTextColour().IsOk() ? pAttr->GetTextColour() : GetForegroundColour();
  const wxColour hilightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const int y = GetRowTop(pItem);
  const int h = GetLineHeight(pItem->GetId());
  wxString strLabel = GetItemText(pItem->GetId());
  wxCoord tw = 0, th = 0;
  dc.GetTextExtent(strLabel, &tw, &th);
  // Cached for hit testing, from the full label before any shortening. The cap keeps the value
  // within int16_t.
  if (tState.m_nWidth < 0)
    tState.m_nWidth = static_cast<int16_t>(std::min(m_nImgWidth + tw + 2, 0x7fff));

  const wxColour background =
    pAttr != nullptr && pAttr->GetBackgroundColour().IsOk() ? pAttr->GetBackgroundColour() : GetBackgroundColour();
  wxBrush brush(background);
  wxPen pen(*wxTRANSPARENT_PEN);
  wxColour text = itemText;
  // With row lines the fill starts one pixel lower, so the line PaintRow drew at y survives; the
  // one at y + h lies outside the fill.
  const int off = IsFlagSet(FLAG_ROW_LINES) ? 1 : 0;
  const bool bFullRow = IsFlagSet(FLAG_FULL_ROW);
  // The first match wins: the dragged row, then a selected row with focus, then any other selected
  // row, then the current row, which gets just an outline. During a drag the selected rows
  // therefore use the unfocused brush.
  if (pItem == m_pDragItem)
  {
    brush = m_hilightBrush;
    pen = *wxBLACK_PEN;
    text = hilightText;
  }
  else if (tState.m_bSelected && m_bHasFocus && !m_bDragging)
  {
    brush = m_hilightBrush;
    pen = bFullRow ? (IsFlagSet(FLAG_ROW_LINES) ? *wxTRANSPARENT_PEN : *wxRED_PEN) : *wxBLACK_PEN;
    text = hilightText;
  }
  else if (tState.m_bSelected)
  {
    brush = m_hilightUnfocusedBrush;
    text = hilightText;
  }
  else if (pItem == m_pCurItem && m_bHasFocus)
    pen = wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT), 1, wxPENSTYLE_SOLID);

  // Image and label positions.
  int ix = GetItemX(pItem->GetId()) + 2;
  // With a 9-pixel button and GetItemX at 30, ix becomes 30 + 2 + 5 + 5 = 42. A 16-pixel image
  // then puts the text at 60.
  if (HasButtons())
    ix += (m_nBtnWidth - m_nBtnWidth2) + 5;
  else
    ix -= static_cast<int>(m_nIndent) / 2;
  const int nImage = tState.GetCurrentImage(pItem->IsExpanded());
  const int nImageRoom = m_pImages != nullptr && nImage != -1 ? m_nImgWidth + 2 : 0;
  const int nTextX = ix + nImageRoom;
  // HitTestLogical finds the icon and the label from this value.
  tState.m_nTextX = nTextX;

  wxDCClipper tClip(dc, wxRect(0, y, LOGICAL_WIDTH, h));
  if (bFullRow)
  {
    dc.SetBrush(brush);
    dc.SetPen(pen);
    dc.SetTextForeground(text);
    dc.DrawRectangle(0, y + off, GetSize().x - 2, h - off);
  }
  else
  {
    // Without full-row highlighting the whole row gets the plain background first, and the
    // highlight covers just the width of the text.
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, y + off, LOGICAL_WIDTH, h - off);
    dc.SetBrush(brush);
    dc.SetPen(pen);
    dc.DrawRectangle(nTextX, y + off, tw, h - off);
    dc.SetTextForeground(text);
  }
  // Centres text and image in the row; one taller than the row starts at its top and is clipped at
  // the bottom.
  const int ty = h > th ? (h - th) / 2 : 0;
  const int iy = h > m_nImgHeight ? (h - m_nImgHeight) / 2 : 0;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (nImageRoom > 0)
    m_pImages->Draw(nImage, dc, ix, y + iy, wxIMAGELIST_DRAW_TRANSPARENT);
  // The text's start is passed as the margin, so a label at x 60 is cut to fit the remaining 1940
  // pixels, ellipsis included. Rows with children are exempt under FLAG_NO_EDIT_PARENTS.
  if (!(IsFlagSet(FLAG_NO_EDIT_PARENTS) && pItem->HasChildren()) && nTextX + tw > LOGICAL_WIDTH)
    strLabel = MakeShortString(dc, strLabel, LOGICAL_WIDTH, nTextX);
  dc.DrawText(strLabel, nTextX, y + ty);
  if (IsFlagSet(FLAG_EDGE_LINE) && !IsFlagSet(FLAG_NO_EDIT_PARENTS))
  {
    dc.SetPen(EdgePen());
    dc.DrawLine(LOGICAL_WIDTH - 2, y + ty, LOGICAL_WIDTH - 2, y + ty + h);
  }
  dc.SetFont(m_normalFont);
}

// ---- hit testing

wxTreeItemId CCompareTreeBase::HitTest(const wxPoint& tPoint, int& nFlags)
{
  const wxSize tSize = GetSize();
  nFlags = 0;
  if (tPoint.x < 0)
    nFlags |= wxTREE_HITTEST_TOLEFT;
  if (tPoint.x > tSize.x)
    nFlags |= wxTREE_HITTEST_TORIGHT;
  if (tPoint.y < 0)
    nFlags |= wxTREE_HITTEST_ABOVE;
  if (tPoint.y > tSize.y)
    nFlags |= wxTREE_HITTEST_BELOW;
  if (nFlags != 0)
    return wxTreeItemId();
  if (!m_bHasRoot)
  {
    nFlags = wxTREE_HITTEST_NOWHERE;
    return wxTreeItemId();
  }
  const wxTreeItemId item = HitTestLogical(CalcUnscrolledPosition(tPoint), nFlags);
  if (!item.IsOk())
    nFlags = wxTREE_HITTEST_NOWHERE;
  return item;
}

// Takes a point in logical coordinates and leaves nFlags at 0 when no row is hit; HitTest turns
// that into NOWHERE.
wxTreeItemId CCompareTreeBase::HitTestLogical(const wxPoint& tPoint, int& nFlags)
{
  nFlags = 0;
  if (!m_bHasRoot || tPoint.x > LOGICAL_WIDTH)
    return wxTreeItemId();
  LayOut();
  // A point on the boundary of two rows belongs to the upper one.
  size_t nRow = 0;
  if (!RowAt(tPoint.y - m_nRowsTop, nRow))
    return wxTreeItemId();
  CTreeListItem* pItem = Rec(GetRowItem(nRow));
  const int h = GetLineHeight(pItem->GetId());
  // Must precede reading the state, as painting records the text position and width just for the
  // rows it has painted.
  EnsureMeasured(pItem);
  const CTreeItemState& tState = State(pItem);
  const int y = GetRowTop(pItem);
  const int x = GetItemX(pItem->GetId());
  // The half of the row is always reported, and at most one region is added to it. With x 30, a
  // 9-pixel button and a 16-pixel image, the button spans 26 to 35, the icon 42 to 58 and the
  // label starts at 60; a point at 38 gets the half alone.
  nFlags = tPoint.y >= y + h / 2 ? wxTREE_HITTEST_ONITEMLOWERPART : wxTREE_HITTEST_ONITEMUPPERPART;
  const int nButtonY = y + h / 2 - m_nBtnHeight2;
  const int nImageY = y + h / 2 - m_nImgHeight2;
  if (HasChildrenOrPlus(pItem) && HasButtons() && tPoint.x >= x - m_nBtnWidth2 &&
      tPoint.x <= x - m_nBtnWidth2 + m_nBtnWidth && tPoint.y >= nButtonY && tPoint.y <= nButtonY + m_nBtnHeight)
    nFlags |= wxTREE_HITTEST_ONITEMBUTTON;
  else if (m_nImgWidth > 0 && tPoint.x >= tState.m_nTextX - m_nImgWidth - 2 && tPoint.x <= tState.m_nTextX - 2 &&
           tPoint.y >= nImageY && tPoint.y <= nImageY + m_nImgHeight)
    nFlags |= wxTREE_HITTEST_ONITEMICON;
  else if (tPoint.x >= tState.m_nTextX && tPoint.x <= tState.m_nTextX + tState.m_nWidth)
    nFlags |= wxTREE_HITTEST_ONITEMLABEL;
  else if (tPoint.x < x)
    nFlags |= wxTREE_HITTEST_ONITEMINDENT;
  else if (tPoint.x > tState.m_nTextX + tState.m_nWidth)
    nFlags |= wxTREE_HITTEST_ONITEMRIGHT;
  return pItem->GetId();
}

// ---- widths

int CCompareTreeBase::GetItemWidth(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return 0;
  const wxItemAttr* pAttr = State(pItem).GetAttr();
  // Falls back to the window's font when the row has none of its own, and measures through the
  // window since no DC is at hand.
  const wxFont font = pAttr != nullptr && pAttr->GetFont().IsOk() ? pAttr->GetFont() : GetFont();
  int nWidth = 0, nHeight = 0;
  GetTextExtent(GetItemText(item), &nWidth, &nHeight, nullptr, nullptr, &font);
  nWidth += IsFlagSet(FLAG_LINES_AT_ROOT) ? 15 : 10;
  if (HasButtons())
    nWidth += m_nBtnWidth + 5;
  if (State(pItem).GetCurrentImage(pItem->IsExpanded()) != -1)
    nWidth += m_nImgWidth;
  // Level 3 adds two indents; level 0 would give -1 and is clamped to 0.
  const int nAncestors = static_cast<int>(pItem->GetLevel()) - 1;
  return nWidth + static_cast<int>(m_nIndent) * std::max(0, nAncestors);
}

int CCompareTreeBase::GetBestWidth(const wxTreeItemId& parent)
{
  CTreeListItem* pParent = parent.IsOk() ? Rec(parent) : GetRootRecord();
  const int nClient = GetClientSize().x;
  // The root's own width is left out, even when it is the parent asked for.
  int nWidth = pParent == GetRootRecord() ? 0 : GetItemWidth(pParent->GetId());
  for (CTreeListItem* pChild = pParent->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
  {
    nWidth = std::max(nWidth, GetItemWidth(pChild->GetId()));
    if (pChild->IsExpanded())
      nWidth = std::max(nWidth, GetBestWidth(pChild->GetId()));
    // Once the client width is exceeded the remaining rows cannot change the answer, so the walk
    // over a large tree ends early.
    if (nWidth > nClient)
      return nClient;
  }
  return nWidth;
}

} // namespace VWC
} // namespace KOLVEX
