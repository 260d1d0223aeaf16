// How the tree list's body paints: only the rows the update region
// reaches, each cell clipped to its column.

#include "VWXTreeListBody.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {
const int EXPANDER_SIZE = 9;
} // namespace

void CTreeListBody::OnPaint(wxPaintEvent&)
{
  // A paint handler has to make a wxPaintDC even when it ends up drawing nothing. PrepareDC then
  // shifts its origin by the scroll position, so all drawing below is in unscrolled coordinates.
  wxPaintDC dc(this);
  PrepareDC(dc);
  LayOut();
  const wxRect tUpdate = GetUpdateRegion().GetBox();
  const wxPoint tTop = CalcUnscrolledPosition(tUpdate.GetTopLeft());
  // A row reaches at least to the right edge of the client area, so the selection bar fills the
  // window even when the columns together are narrower.
  const int nWidth = std::max(GetTotalWidth(), CalcUnscrolledPosition(wxPoint(GetClientSize().x, 0)).x);
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(wxRect(tTop, tUpdate.GetSize()));
  if (m_apRows.empty())
    return;
  dc.SetFont(GetFont());
  // With rows 20 high, an update box from y 45 that is 30 high gives first row 45 / 20 = 2 and
  // last row 75 / 20 = 3. The last is capped at the final row, which needs the empty check above
  // because size() - 1 would wrap. A box wholly below the rows leaves nFirst above nLast and the
  // loop does not run.
  const size_t nFirst = static_cast<size_t>(std::max(0, tTop.y / m_nRowHeight));
  const size_t nLast = std::min(m_apRows.size() - 1, static_cast<size_t>((tTop.y + tUpdate.height) / m_nRowHeight));
  for (size_t nRow = nFirst; nRow <= nLast; ++nRow)
    PaintRow(dc, nRow, nWidth);
}

void CTreeListBody::PaintRow(wxDC& dc, size_t nRow, int nWidth)
{
  const CTreeListItem* pItem = m_apRows[nRow];
  const wxRect tRow(0, static_cast<int>(nRow) * m_nRowHeight, nWidth, m_nRowHeight);
  if (pItem == m_pSelected)
  {
    wxRendererNative::Get().DrawItemSelectionRect(this, dc, tRow,
                                                  wxCONTROL_SELECTED | (HasFocus() ? int(wxCONTROL_FOCUSED) : 0));
    // The text colour follows the focus just as the selection bar does, so that the two stay a
    // matching pair.
    dc.SetTextForeground(wxSystemSettings::GetColour(HasFocus() ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_BTNTEXT));
  }
  else
    dc.SetTextForeground(GetForegroundColour());
  int x = 0;
  for (unsigned int nColumn = 0; nColumn < m_aColumns.size(); ++nColumn)
  {
    const int nColumnWidth = m_aColumns[nColumn].GetWidth();
    PaintCell(dc, pItem, nColumn, wxRect(x, tRow.y, nColumnWidth, m_nRowHeight));
    x += nColumnWidth;
  }
}

void CTreeListBody::PaintCell(wxDC& dc, const CTreeListItem* pItem, unsigned int nColumn, const wxRect& tCell)
{
  // The clip lasts until the function returns, by either path, so a long text or a deep indent
  // cannot run into the next column.
  wxDCClipper tClip(dc, tCell);
  wxRect tText = tCell;
  tText.Deflate(CELL_PADDING, 0);
  if (nColumn == 0)
  {
    const int nIndent = GetIndent(pItem);
    if (pItem->HasChildren())
    {
      // The button is centred in the INDENT-wide slot after the item's own indent. In a row 20
      // high it starts (20 - 9) / 2 = 5 pixels down.
      const wxRect tButton(tCell.x + nIndent + (INDENT - EXPANDER_SIZE) / 2,
                           tCell.y + (m_nRowHeight - EXPANDER_SIZE) / 2, EXPANDER_SIZE, EXPANDER_SIZE);
      wxRendererNative::Get().DrawTreeItemButton(this, dc, tButton, pItem->IsExpanded() ? int(wxCONTROL_EXPANDED) : 0);
    }
    int x = tCell.x + nIndent + INDENT;
    const int nImage = pItem->GetImage(pItem->IsExpanded());
    if (m_pImages != nullptr && nImage >= 0 && nImage < m_pImages->GetImageCount())
    {
      int nImageWidth = 0, nImageHeight = 0;
      m_pImages->GetSize(nImage, nImageWidth, nImageHeight);
      m_pImages->Draw(nImage, dc, x, tCell.y + (m_nRowHeight - nImageHeight) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    // Added whether or not an image was drawn, so texts at the same indent line up.
    x += GetImageWidth();
    tText.SetLeft(x + CELL_PADDING);
  }
  // The text as it stands: no mnemonics, no line breaks taken.
  const wxString& strText = pItem->GetText(nColumn);
  if (strText.empty())
    return;
  const wxSize tExtent = dc.GetTextExtent(strText);
  // For a later column with tText at x 10 and 80 wide, a text 50 wide starts at 40 when
  // right-aligned and at 25 when centred. One wider than the cell is held at tText.x, so its
  // beginning shows and its end is clipped.
  int x = tText.x;
  if (m_aColumns[nColumn].GetAlignment() == wxALIGN_RIGHT)
    x = std::max(tText.x, tText.GetRight() + 1 - tExtent.x);
  else if (m_aColumns[nColumn].GetAlignment() == wxALIGN_CENTRE)
    x = std::max(tText.x, tText.x + (tText.width - tExtent.x) / 2);
  dc.DrawText(strText, x, tCell.y + (m_nRowHeight - tExtent.y) / 2);
}

} // namespace VWX
} // namespace KOLVEX
