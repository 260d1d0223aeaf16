#include "VWXListRowPainter.h"

#include "VWXListView.h"

#include <wx/dcclient.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The toolkit's report layout: a cell's text stops this short of the next
// column, and an image keeps this far from its text.
const int CELL_START = 2;
const int CELL_END_MARGIN = 8;
const int IMAGE_TEXT_MARGIN = 5;

void SetSourceColour(cairo_t* cr, const wxColour& tColour)
{
  cairo_set_source_rgba(cr, tColour.Red() / 255.0, tColour.Green() / 255.0, tColour.Blue() / 255.0,
                        tColour.Alpha() / 255.0);
}

} // namespace

// What one paint shares: the device context, its cairo context and the one
// text layout every cell reuses, with the font it holds.
struct CListRowPainter::TPaint
{
  explicit TPaint(wxWindow* pRows) : dc(pRows) {}
  ~TPaint()
  {
    if (pLayout != nullptr)
      g_object_unref(pLayout);
  }

  wxPaintDC dc;
  cairo_t* cr = nullptr;
  PangoLayout* pLayout = nullptr;
  wxFont tLayoutFont;
  wxColour tText;
  // Each column's alignment, read once a paint.
  std::vector<int> aAligns;
  bool bFocus = false;
  const wxImageList* pImages = nullptr;
};

CListRowPainter::CListRowPainter(CListView* pView) : m_pView(pView), m_pRows(nullptr)
{
  wxWindow* pRows = pView->GetRowsWindow();
  if (pRows == nullptr || pRows == pView)
    return;
  m_pRows = pRows;
  m_pRows->Bind(wxEVT_PAINT, &CListRowPainter::OnPaint, this);
  m_pRows->Bind(wxEVT_DESTROY, &CListRowPainter::OnRowsGone, this);
}

CListRowPainter::~CListRowPainter()
{
  if (m_pRows == nullptr)
    return;
  m_pRows->Unbind(wxEVT_PAINT, &CListRowPainter::OnPaint, this);
  m_pRows->Unbind(wxEVT_DESTROY, &CListRowPainter::OnRowsGone, this);
}

bool CListRowPainter::CanPaint(const CListView& view)
{
  return view.InReportView() && view.IsVirtual() && !view.HasCheckBoxes() &&
         !view.HasFlag(wxLC_HRULES) && !view.HasFlag(wxLC_VRULES);
}

void CListRowPainter::OnRowsGone(wxWindowDestroyEvent& event)
{
  event.Skip();
  if (event.GetEventObject() == m_pRows)
    m_pRows = nullptr;
}

void CListRowPainter::OnPaint(wxPaintEvent& event)
{
  if (!CanPaint(*m_pView))
  {
    event.Skip();
    return;
  }
  TPaint tPaint(m_pRows);
  m_nCells = 0;
  m_nLayouts = 0;
  const long nCount = m_pView->GetItemCount();
  if (nCount == 0 || m_pView->GetColumnCount() == 0)
    return;
  wxGraphicsContext* pContext = tPaint.dc.GetGraphicsContext();
  tPaint.cr = pContext != nullptr ? static_cast<cairo_t*>(pContext->GetNativeContext()) : nullptr;
  // Without a cairo context to draw on the toolkit paints, as it would.
  if (tPaint.cr == nullptr)
  {
    event.Skip();
    return;
  }
  tPaint.pLayout = pango_cairo_create_layout(tPaint.cr);
  tPaint.bFocus = wxWindow::FindFocus() == m_pRows || wxWindow::FindFocus() == m_pView;
  tPaint.pImages = m_pView->GetImageList(wxIMAGE_LIST_SMALL);
  for (int nColumn = 0; nColumn < m_pView->GetColumnCount(); ++nColumn)
  {
    wxListItem tColumn;
    tColumn.SetMask(wxLIST_MASK_FORMAT);
    m_pView->GetColumn(nColumn, tColumn);
    tPaint.aAligns.push_back(tColumn.GetAlign());
  }
  const wxRegion& tUpdate = m_pRows->GetUpdateRegion();
  const int nHeight = m_pRows->GetClientSize().GetHeight();
  for (long nRow = std::max(0L, m_pView->GetTopItem()); nRow < nCount; ++nRow)
  {
    wxRect tRow;
    if (!RowRect(nRow, tRow) || tRow.y >= nHeight)
      break;
    if (tUpdate.Contains(tRow) != wxOutRegion)
      PaintRow(tPaint, nRow, tRow);
  }
  // The toolkit marks the current row whether the list has the focus or
  // not.
  const long nCurrent = m_pView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  wxRect tCurrent;
  if (nCurrent >= 0 && RowRect(nCurrent, tCurrent))
  {
    const bool bSelected = m_pView->GetItemState(nCurrent, wxLIST_STATE_SELECTED) != 0;
    wxRendererNative::Get().DrawFocusRect(m_pRows, tPaint.dc, tCurrent, bSelected ? static_cast<int>(wxCONTROL_SELECTED) : 0);
  }
}

// The control gives a row's place in its own coordinates, under the header
// and one pixel more.
bool CListRowPainter::RowRect(long nRow, wxRect& tRow) const
{
  if (!m_pView->GetItemRect(nRow, tRow, wxLIST_RECT_BOUNDS))
    return false;
  if (!m_pView->HasFlag(wxLC_NO_HEADER))
    tRow.y -= m_pRows->GetPosition().y + 1;
  return true;
}

// The row's colours and font come from its attributes once, for all its
// cells; a selected row takes the renderer's selection and its text colour.
void CListRowPainter::PaintRow(TPaint& tPaint, long nRow, const wxRect& tRow)
{
  const wxItemAttr* pAttr = m_pView->OnGetItemAttr(nRow);
  const bool bSelected = m_pView->GetItemState(nRow, wxLIST_STATE_SELECTED) != 0;
  if (bSelected)
  {
    const bool bCurrent = m_pView->GetItemState(nRow, wxLIST_STATE_FOCUSED) != 0;
    const int nFlags = wxCONTROL_SELECTED | (tPaint.bFocus ? static_cast<int>(wxCONTROL_FOCUSED) : 0) |
                         (bCurrent ? static_cast<int>(wxCONTROL_CURRENT) : 0);
    wxRendererNative::Get().DrawItemSelectionRect(m_pRows, tPaint.dc, tRow, nFlags);
    tPaint.tText = wxSystemSettings::GetColour(tPaint.bFocus ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT);
  }
  else
  {
    if (pAttr != nullptr && pAttr->HasBackgroundColour())
    {
      tPaint.dc.SetBrush(wxBrush(pAttr->GetBackgroundColour()));
      tPaint.dc.SetPen(*wxTRANSPARENT_PEN);
      tPaint.dc.DrawRectangle(tRow);
    }
    tPaint.tText = pAttr != nullptr && pAttr->HasTextColour() ? pAttr->GetTextColour() : m_pView->GetForegroundColour();
  }
  const wxFont tFont = pAttr != nullptr && pAttr->HasFont() ? pAttr->GetFont() : m_pView->GetFont();
  if (!tPaint.tLayoutFont.IsOk() || tFont != tPaint.tLayoutFont)
  {
    tPaint.tLayoutFont = tFont;
    pango_layout_set_font_description(tPaint.pLayout, tFont.GetNativeFontInfo()->description);
  }
  const int nImage = m_pView->OnGetItemImage(nRow);
  int x = tRow.x + CELL_START;
  for (int nColumn = 0; nColumn < static_cast<int>(tPaint.aAligns.size()); ++nColumn)
  {
    const int nWidth = m_pView->GetColumnWidth(nColumn);
    PaintCell(tPaint, nRow, nColumn, wxRect(x, tRow.y, nWidth - CELL_END_MARGIN, tRow.height), nColumn == 0 ? nImage : -1);
    x += nWidth;
  }
}

void CListRowPainter::PaintCell(TPaint& tPaint, long nRow, int nColumn, const wxRect& tCell, int nImage)
{
  wxRect tText(tCell);
  if (nImage >= 0 && tPaint.pImages != nullptr)
  {
    int nImageWidth = 0, nImageHeight = 0;
    tPaint.pImages->GetSize(nImage, nImageWidth, nImageHeight);
    // An image wider than its column is cut at the column's end.
    const bool bClip = nImageWidth > tCell.width;
    if (bClip)
      tPaint.dc.SetClippingRegion(tCell.x, tCell.y, std::max(0, tCell.width), tCell.height);
    const_cast<wxImageList*>(tPaint.pImages)->Draw(nImage, tPaint.dc, tCell.x,
                                                   tCell.y + tCell.height / 2 - nImageHeight / 2,
                                                   wxIMAGELIST_DRAW_TRANSPARENT);
    if (bClip)
      tPaint.dc.DestroyClippingRegion();
    tText.x += nImageWidth + IMAGE_TEXT_MARGIN;
    tText.width -= nImageWidth + IMAGE_TEXT_MARGIN;
  }
  wxString strText = m_pView->OnGetItemText(nRow, nColumn);
  if (strText.empty())
    return;
  // One line a cell: line feeds show as spaces.
  strText.Replace(wxT("\n"), wxT(" "));
  ++m_nCells;
  DrawText(tPaint, strText, tPaint.aAligns[static_cast<size_t>(nColumn)], tText);
}

// The height and width are the layout's logical extent cut to whole
// pixels, as the toolkit measures them, so the text sits where it would.
void CListRowPainter::DrawText(TPaint& tPaint, const wxString& strText, int nAlign, const wxRect& tBox)
{
  const wxScopedCharBuffer tUtf8 = strText.utf8_str();
  pango_layout_set_text(tPaint.pLayout, tUtf8.data(), static_cast<int>(tUtf8.length()));
  ++m_nLayouts;
  PangoRectangle tExtent;
  pango_layout_get_extents(tPaint.pLayout, nullptr, &tExtent);
  const int nTextWidth = tExtent.width / PANGO_SCALE;
  const int nTextHeight = tExtent.height / PANGO_SCALE;
  const int y = tBox.y + tBox.height / 2 - (nTextHeight + 1) / 2;
  SetSourceColour(tPaint.cr, tPaint.tText);
  if (nTextWidth <= tBox.width)
  {
    int x = tBox.x;
    if (nAlign == wxLIST_FORMAT_RIGHT)
      x += tBox.width - nTextWidth;
    else if (nAlign == wxLIST_FORMAT_CENTRE)
      x += (tBox.width - nTextWidth) / 2;
    cairo_move_to(tPaint.cr, x, y);
    pango_cairo_show_layout(tPaint.cr, tPaint.pLayout);
    return;
  }
  // Too wide: shortened with an ellipsis to the box, and kept inside it.
  pango_layout_set_width(tPaint.pLayout, std::max(0, tBox.width) * PANGO_SCALE);
  pango_layout_set_ellipsize(tPaint.pLayout, PANGO_ELLIPSIZE_END);
  ++m_nLayouts;
  cairo_save(tPaint.cr);
  cairo_rectangle(tPaint.cr, tBox.x, y, std::max(0, tBox.width), nTextHeight);
  cairo_clip(tPaint.cr);
  cairo_move_to(tPaint.cr, tBox.x, y);
  pango_cairo_show_layout(tPaint.cr, tPaint.pLayout);
  cairo_restore(tPaint.cr);
  pango_layout_set_ellipsize(tPaint.pLayout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_width(tPaint.pLayout, -1);
}

} // namespace VWX
} // namespace KOLVEX
