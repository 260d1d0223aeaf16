#pragma once
// Paints the rows of a list view's report in place of the toolkit's list
// control, which lays each shown cell's text out three times a paint (to
// see whether it fits, to draw it, and once more to learn what it drew) and
// clips every cell twice. Here one text layout serves the whole paint: each
// cell's text is laid out once, and only a text that does not fit is laid
// out again, shortened with an ellipsis, and clipped to its column. The
// rows look as the toolkit draws them: the same places, the selection and
// focus marks of the native renderer, the row's colours and font.

#include <wx/event.h>

class wxDC;
class wxItemAttr;
class wxRect;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CListView;

class CListRowPainter : public wxEvtHandler
{
public:
  // Paints pView's rows from now on, for as long as both live; a view of
  // styles it does not draw (rules between rows or columns, the toolkit's
  // own check boxes) keeps the toolkit's painting.
  explicit CListRowPainter(CListView* pView);
  ~CListRowPainter() override;
  CListRowPainter(const CListRowPainter&) = delete;
  CListRowPainter& operator=(const CListRowPainter&) = delete;

  bool IsPainting() const { return m_pRows != nullptr; }
  // What the last paint did: the cells it drew a text in, and the times it
  // laid a text out (a fitting text once, a shortened one twice).
  int GetCellsDrawn() const { return m_nCells; }
  int GetTextLayouts() const { return m_nLayouts; }

  // Whether this view's styles are ones the painter draws as the toolkit
  // does.
  static bool CanPaint(const CListView& view);

private:
  struct TPaint;

  void OnPaint(wxPaintEvent& event);
  void OnRowsGone(wxWindowDestroyEvent& event);
  // The row's rectangle in the rows window.
  bool RowRect(long nRow, wxRect& tRow) const;
  void PaintRow(TPaint& tPaint, long nRow, const wxRect& tRow);
  void PaintCell(TPaint& tPaint, long nRow, int nColumn, const wxRect& tCell, int nImage);
  // Lays out and draws one text in the box, shortened to its width.
  void DrawText(TPaint& tPaint, const wxString& strText, int nAlign, const wxRect& tBox);

  CListView* m_pView;
  wxWindow* m_pRows;
  int m_nCells = 0;
  int m_nLayouts = 0;
};

} // namespace VWX
} // namespace KOLVEX
