#pragma once
// The scrolled part of the owner-drawn tree list: the items under a hidden
// root, their layout in rows, painting, hit testing, the keyboard and the
// mouse. It lays out at idle time after a change (and before anything that
// needs the rows: painting, a key, a click) and paints only the rows in
// view. It speaks through wxTreeEvents carrying the owner window's id and
// that window as their object; it uses no option of the client.

#include "VWXTreeListItem.h"

#include <wx/headercol.h>
#include <wx/scrolwin.h>
#include <wx/treebase.h>

#include <vector>

class wxDC;
class wxHeaderCtrl;
class wxImageList;

namespace KOLVEX {
namespace VWX {

class CTreeListBody : public wxScrolledWindow
{
public:
  // Where a point falls in a row.
  enum EHit
  {
    HIT_NOWHERE,
    HIT_EXPANDER,
    HIT_ROW
  };

  // Events go to pOwner's handlers, as if it raised them. The style adds
  // to the scrollbars and the keys the body always asks for.
  CTreeListBody(wxWindow* pParent, wxWindow* pOwner, long nStyle = wxBORDER_NONE,
                const wxString& strName = wxPanelNameStr);
  ~CTreeListBody() override;
  // In two steps, for a control made by its class name: no window until
  // Create.
  CTreeListBody();
  bool Create(wxWindow* pParent, wxWindow* pOwner, long nStyle = wxBORDER_NONE,
              const wxString& strName = wxPanelNameStr, const wxPoint& tPos = wxDefaultPosition,
              const wxSize& tSize = wxDefaultSize);

  // Columns. A width of wxCOL_WIDTH_AUTOSIZE or any other width of 0 or
  // less is automatic: the widest of the header text and the cells laid
  // out so far, until the user drags the column.
  int AppendColumn(const wxString& strTitle, int nWidth, wxAlignment eAlign, int nFlags);
  void ClearColumns();
  unsigned int GetColumnCount() const { return static_cast<unsigned int>(m_aColumns.size()); }
  // The width shown.
  int GetColumnWidth(unsigned int nColumn) const;
  // A width the user or the program chose: no longer automatic.
  void SetColumnWidth(unsigned int nColumn, int nWidth);
  const wxHeaderColumnSimple& GetColumn(unsigned int nColumn) const { return m_aColumns[nColumn]; }
  // The header that shows the columns, kept in step; null for none.
  void SetHeader(wxHeaderCtrl* pHeader) { m_pHeader = pHeader; }
  // Shows siblings ordered by the column's texts, reversing the order on a
  // second call for the same column. The items keep their places in their
  // parents' lists.
  void SortByColumn(unsigned int nColumn);
  int GetSortColumn() const { return m_nSortColumn; }
  bool IsSortAscending() const { return m_bSortAscending; }

  // The root is hidden; its children are the top rows.
  wxTreeItemId GetRootItem() const { return m_pRoot->GetId(); }
  wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed = -1,
                          int nImageOpened = -1, wxTreeItemData* pData = nullptr);
  wxTreeItemId PrependItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed = -1,
                           int nImageOpened = -1, wxTreeItemData* pData = nullptr);
  // After previous, or first when previous is no child of parent.
  wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& strText,
                          int nImageClosed = -1, int nImageOpened = -1, wxTreeItemData* pData = nullptr);
  // Deleting the selected item, or an ancestor of it, raises a selection
  // change with a null item once the deletion is done.
  void DeleteItem(const wxTreeItemId& item);
  void DeleteAllItems();

  wxTreeItemId GetItemParent(const wxTreeItemId& item) const;
  wxTreeItemId GetFirstChild(const wxTreeItemId& item) const;
  wxTreeItemId GetNextSibling(const wxTreeItemId& item) const;
  wxTreeItemId GetPrevSibling(const wxTreeItemId& item) const;
  bool HasChildren(const wxTreeItemId& item) const;
  size_t GetChildrenCount(const wxTreeItemId& item) const;

  wxString GetItemText(const wxTreeItemId& item, unsigned int nColumn = 0) const;
  void SetItemText(const wxTreeItemId& item, unsigned int nColumn, const wxString& strText);
  int GetItemImage(const wxTreeItemId& item, bool bOpened = false) const;
  void SetItemImage(const wxTreeItemId& item, int nClosed, int nOpened = -1);
  wxTreeItemData* GetItemData(const wxTreeItemId& item) const;
  // The item owns the data and deletes the previous data.
  void SetItemData(const wxTreeItemId& item, wxTreeItemData* pData);

  // Raise the expanding and expanded (collapsing and collapsed) events; a
  // handler that processes the first and vetoes it stops the change.
  void Expand(const wxTreeItemId& item);
  void Collapse(const wxTreeItemId& item);
  void Toggle(const wxTreeItemId& item);
  bool IsExpanded(const wxTreeItemId& item) const;

  // These raise no event.
  void Select(const wxTreeItemId& item);
  void Unselect(const wxTreeItemId& item);
  wxTreeItemId GetSelection() const { return m_pSelected == nullptr ? wxTreeItemId() : m_pSelected->GetId(); }
  bool IsSelected(const wxTreeItemId& item) const;
  // Expands the ancestors and scrolls the row into view.
  void EnsureVisible(const wxTreeItemId& item);

  // Not owned.
  void SetImageList(wxImageList* pImages);
  wxImageList* GetImageList() const { return m_pImages; }

  // The rows as shown, top to bottom.
  size_t GetRowCount();
  wxTreeItemId GetRowItem(size_t nRow);
  // The row's area in client coordinates, and of column 0 from where the
  // item's indentation ends; false when the item has no row.
  bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect);
  int GetRowHeight() const { return m_nRowHeight; }
  wxTreeItemId HitTest(const wxPoint& tPoint, EHit& eHit);

  bool SetBackgroundColour(const wxColour& colour) override;
  bool SetForegroundColour(const wxColour& colour) override;
  void ScrollWindow(int dx, int dy, const wxRect* pRect = nullptr) override;

protected:
  // The order of two siblings shown while a column sorts them: their texts
  // in that column, ignoring case.
  virtual int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second);

  // What a control built on the body reaches: the hidden root's record, the
  // layout (done when something marked it), the common row height and the
  // events in the owner's name.
  CTreeListItem* GetRootRecord() const { return m_pRoot; }
  wxWindow* GetOwnerWindow() const { return m_pOwner; }
  void LayOut();
  void MarkDirty();
  bool IsDirty() const { return m_bDirty; }
  void SetRowHeight(int nHeight);
  void RefreshRow(const CTreeListItem* pItem);
  // Whether a handler processed the event.
  bool SendEvent(wxEventType nType, CTreeListItem* pItem, const wxPoint& tPoint = wxDefaultPosition);
  // False when a handler processed the event and vetoed it.
  bool SendVetoable(wxEventType nType, CTreeListItem* pItem);

  // A control that shows its root as the first row (with the root's
  // children under it while it is expanded) answers true.
  virtual bool IsRootShown() const { return false; }
  // The common row height from the font and the images.
  virtual void UpdateRowHeight();
  // After each layout: the scrolled area the rows need.
  virtual void UpdateVirtualSize();
  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnKeyDown(wxKeyEvent& event);
  virtual void OnChar(wxKeyEvent& event);
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftDClick(wxMouseEvent& event);
  virtual void OnRightDown(wxMouseEvent& event);
  virtual void OnFocus(wxFocusEvent& event);

private:
  // Pixels per level, and the room around a cell's text.
  static constexpr int INDENT = 16;
  static constexpr int CELL_PADDING = 4;

  CTreeListItem* DoInsertItem(CTreeListItem* pParent, CTreeListItem* pPrevious, const wxString& strText,
                              int nImageClosed, int nImageOpened, wxTreeItemData* pData);
  void LayOutChildren(CTreeListItem* pParent);
  void LayOutItem(CTreeListItem* pItem);
  void MeasureItem(CTreeListItem* pItem, wxDC& dc);
  void MeasureAllAgain();
  int GetTotalWidth() const;
  // Where column 0's content of an item starts: its indentation.
  int GetIndent(const CTreeListItem* pItem) const;
  int GetImageWidth() const;
  void SetColumnShownWidth(unsigned int nColumn, int nWidth);

  // A choice of the user: selects, scrolls the row into view and raises the
  // selection change when the selection changed.
  void SelectByUser(CTreeListItem* pItem);
  void SelectRow(long nRow);
  // The row of the selection, or of its nearest shown ancestor; -1 for none.
  long GetCurrentRow();
  void Activate(CTreeListItem* pItem);

  void PaintRow(wxDC& dc, size_t nRow, int nWidth);
  void PaintCell(wxDC& dc, const CTreeListItem* pItem, unsigned int nColumn, const wxRect& tCell);
  void OnIdle(wxIdleEvent& event);
  bool OnMoveKey(int nKey);

  wxWindow* m_pOwner;
  wxHeaderCtrl* m_pHeader = nullptr;
  CTreeListItem* m_pRoot;
  CTreeListItem* m_pSelected = nullptr;
  wxImageList* m_pImages = nullptr;
  std::vector<wxHeaderColumnSimple> m_aColumns;
  std::vector<bool> m_abAutomatic;
  std::vector<CTreeListItem*> m_apRows;
  int m_nRowHeight = 19;
  int m_nSortColumn = -1;
  bool m_bSortAscending = true;
  bool m_bDirty = false;
  // Counts layouts, so an item knows whether the last one reached it.
  unsigned int m_nLayout = 1;
  // Counts the times every item had to be measured again.
  unsigned int m_nMeasures = 1;
};

} // namespace VWX
} // namespace KOLVEX
