#pragma once
// The compare tool's tree control, on the client's tree-list body (one
// column, no header; its items, row layout at idle time and painting of the
// rows in view). It adds what the compare trees need: a logical width of
// 2000 pixels, row heights from fonts and images, per-row fonts and colours
// with a highlight colour of their own, multiple selection with ranges,
// type-to-find, drag detection, label-edit events, and scrolling a derived
// class can take over (SetScrollbars, GetScrollPos), which is how two trees
// stay in step.
//
// The root is the body's root record: with wxTR_HIDE_ROOT its children are
// the top rows, else it is the first row, collapsed until expanded.

#include "VWCLabelStore.h"
#include "VWCTreeItemState.h"
#include "VWXTreeListBody.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/timer.h>
#include <wx/treebase.h>
#include <wx/validate.h>

#include <functional>
#include <vector>

class wxDC;
class wxImageList;

namespace KOLVEX {
namespace VWC {

// text, or a copy shortened to end in "..." so that margin + its width fits
// in width. The prefix is found by halving (widths grow with length), so
// only O(log n) prefixes are measured.
wxString MakeShortString(wxDC& dc, const wxString& text, int nWidth, int nMargin);
// The same with the text widths measured by fnWidth.
wxString MakeShortString(const std::function<int(const wxString&)>& fnWidth, const wxString& text, int nWidth,
                         int nMargin);

class CCompareTreeBase : public VWX::CTreeListBody
{
public:
  // The style flags IsFlagSet tests; 0x0080 is read from the window style.
  enum
  {
    FLAG_BUTTONS = 0x0001,
    FLAG_NO_EDIT_PARENTS = 0x0002,
    FLAG_NO_LINES = 0x0004,
    FLAG_LINES_AT_ROOT = 0x0008,
    FLAG_TWIST_BUTTONS = 0x0010,
    FLAG_MULTIPLE = 0x0020,
    FLAG_VARIABLE_HEIGHT = 0x0080,
    FLAG_ROW_LINES = 0x0400,
    FLAG_HIDE_ROOT = 0x0800,
    FLAG_FULL_ROW = 0x2000,
    FLAG_NO_TEXT = 0x4000,
    FLAG_EDGE_LINE = 0x8000
  };
  // The logical width every row is drawn and hit in.
  static const int LOGICAL_WIDTH = 2000;

  // The parent is the owner: events carry its id and have it as object.
  CCompareTreeBase(wxWindow* pParent, long nStyle, long nFlags, const wxString& strName = L"CCompareTreeBase");
  ~CCompareTreeBase() override;
  // Made by its class name ("CCompareTreeBase"): no flags and no window
  // until Create, which makes the parent the owner.
  CCompareTreeBase();
  bool Create(wxWindow* pParent, wxWindowID id = wxID_ANY, const wxPoint& tPos = wxDefaultPosition,
              const wxSize& tSize = wxDefaultSize, long nStyle = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& strName = L"CCompareTreeBase");

  // Items.
  wxTreeItemId AddRoot(const wxString& strText, int nImage = -1, int nSelImage = -1, wxTreeItemData* pData = nullptr);
  wxTreeItemId GetRootItem() const;
  wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& strText, int nImage = -1, int nSelImage = -1,
                          wxTreeItemData* pData = nullptr);
  // Sends a delete event for the item, then for each descendant (a parent's
  // before its children's), then clears every reference to them. The root
  // stays.
  void Delete(const wxTreeItemId& item);
  void DeleteChildren(const wxTreeItemId& item);
  // Also the root's own event; afterwards there is no root.
  void DeleteRoot();
  // Sorts through OnCompareItems; nothing while another sort runs.
  void SortChildren(const wxTreeItemId& item);
  size_t GetCount() const;

  // Item properties.
  wxString GetItemText(const wxTreeItemId& item) const;
  void SetItemText(const wxTreeItemId& item, const wxString& strText);
  int GetItemImage(const wxTreeItemId& item, wxTreeItemIcon eWhich = wxTreeItemIcon_Normal) const;
  void SetItemImage(const wxTreeItemId& item, int nImage, wxTreeItemIcon eWhich = wxTreeItemIcon_Normal);
  bool IsBold(const wxTreeItemId& item) const;
  void SetItemBold(const wxTreeItemId& item, bool bBold);
  wxColour GetItemTextColour(const wxTreeItemId& item);
  wxColour GetItemBackgroundColour(const wxTreeItemId& item);
  wxFont GetItemFont(const wxTreeItemId& item);
  void SetItemTextColour(const wxTreeItemId& item, const wxColour& colour);
  void SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour);
  void SetItemFont(const wxTreeItemId& item, const wxFont& font);
  // A record of colours and font that many rows share, not owned: it must
  // outlive them. A setter above gives the row a copy of its own.
  void SetItemAttributes(const wxTreeItemId& item, const wxItemAttr* pAttr);
  // A record the row takes and deletes with itself (or at the next record).
  void AssignItemAttributes(const wxTreeItemId& item, wxItemAttr* pAttr);
  void SetItemHilightColour(const wxTreeItemId& item, const wxColour& colour);
  wxColour GetItemHilightColour(const wxTreeItemId& item) const;
  // The item's own 8-bit height; -1 for a null id.
  int GetItemHeight(const wxTreeItemId& item) const;
  // The low 8 bits, until the item's size is next computed.
  virtual void SetItemHeight(const wxTreeItemId& item, const int& nHeight);
  bool HasChildren(const wxTreeItemId& item) const;
  void SetItemHasChildren(const wxTreeItemId& item, bool bHas = true);
  bool IsSelected(const wxTreeItemId& item) const;

  // Navigation in the toolkit's tree order.
  wxTreeItemId GetLastChild(const wxTreeItemId& item) const;
  wxTreeItemId GetNext(const wxTreeItemId& item, bool bFullTree) const;
  wxTreeItemId GetPrev(const wxTreeItemId& item, bool bFullTree) const;
  wxTreeItemId GetNextExpanded(const wxTreeItemId& item) const { return GetNext(item, false); }
  wxTreeItemId GetPrevExpanded(const wxTreeItemId& item) const { return GetPrev(item, false); }
  wxTreeItemId GetNextVisible(const wxTreeItemId& item, bool bFullRow);
  // The first row shown: the root, or its first child under
  // wxTR_HIDE_ROOT.
  wxTreeItemId GetFirstShownItem() const;

  // Expansion through the control's own handler chain, vetoable; layout and
  // repaint wait for idle time. Collapsing an ancestor of the current item
  // makes that ancestor current.
  void Expand(const wxTreeItemId& item);
  void Collapse(const wxTreeItemId& item);
  void Toggle(const wxTreeItemId& item);
  void ExpandAll(const wxTreeItemId& item);
  void EnsureVisible(const wxTreeItemId& item);

  // Appearance.
  void SetIndent(unsigned int nIndent);
  unsigned int GetIndent() const { return m_nIndent; }
  void SetLineSpacing(unsigned int nSpacing);
  bool SetFont(const wxFont& font) override;
  void SetImageList(wxImageList* pImages);
  void SetButtonsImageList(wxImageList* pImages);
  // Kept, never drawn.
  void SetStateImageList(wxImageList* pImages) { m_pStateImages = pImages; }
  // The style carries the variable row height: a new layout.
  void SetWindowStyleFlag(long nStyle) override;
  long GetFlag() const { return m_nFlags; }
  void SetFlag(long nFlags);
  bool IsFlagSet(long nBits) const;
  void SetDragItem(const wxTreeItemId& item);
  void SetPlainScrollbars(bool bPlain) { m_bPlainScrollbars = bPlain; }
  void SetItemHilightColours(bool bOn) { m_bItemHilightColours = bOn; }
  bool HasPlainScrollbars() const { return m_bPlainScrollbars; }
  bool HasItemHilightColours() const { return m_bItemHilightColours; }
  int GetLineHeightValue() const { return m_nLineHeight; }

  // Geometry. The rows' logical x of the button centre and y of their top:
  // a layout starts the rows at y 2, a paint at y 0.
  int GetItemX(const wxTreeItemId& item) const;
  int GetItemY(const wxTreeItemId& item);
  int GetItemTextX(const wxTreeItemId& item) const;
  wxTreeItemId HitTest(const wxPoint& tPoint, int& nFlags);
  // The same on a logical point.
  wxTreeItemId HitTestLogical(const wxPoint& tPoint, int& nFlags);
  bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool bTextOnly = false);
  bool IsVisible(const wxTreeItemId& item, bool bFullRow);
  // The row's own height with wxTR_HAS_VARIABLE_ROW_HEIGHT in the window
  // style (each shown row is measured at every layout then), else the
  // common one.
  int GetLineHeight(const wxTreeItemId& item) const;
  int GetItemWidth(const wxTreeItemId& item);
  int GetBestWidth(const wxTreeItemId& parent);

  // Scrolling.
  bool GetScrollBarValues(int& nPpuX, int& nPpuY, int& nUnitsX, int& nUnitsY, int& nPosX, int& nPosY);
  void AdjustMyScrollbars();
  void SetScrollbars(int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX = 0, int nPosY = 0,
                     bool bNoRefresh = false) override;
  void ScrollTo(const wxTreeItemId& item);

  // Layout.
  void CalculateLineHeight();
  void CalculatePositions();
  void RefreshLine(const wxTreeItemId& item);
  void RefreshSubtree(const wxTreeItemId& item);
  void RefreshSelected();

  // Selection: a previous item other than item selects the range between
  // them. Never moves the current item.
  void SelectItem(const wxTreeItemId& item, const wxTreeItemId& previous = wxTreeItemId(), bool bUnselectOthers = true);
  void SelectAll();
  void Unselect();
  void UnselectAll();
  size_t GetSelections(wxArrayTreeItemIds& aItems) const;
  wxTreeItemId GetCurrentItem() const { return Id(m_pCurItem); }
  void SetCurrentItem(const wxTreeItemId& item);

  // Finding: the mode's bits 0x0001/0x0002/0x0004 pick the step (next
  // expanded, next visible, next sibling; else the full tree), 0x0010
  // compares prefixes, 0x0020 ignores case. The start never matches; the
  // search wraps once, so it ends after one full pass.
  wxTreeItemId FindItem(const wxTreeItemId& start, const wxString& strText, int nMode);
  // Candidates the last FindItem looked at.
  size_t GetLastFindCandidates() const { return m_nFindCandidates; }
  wxTimer& GetFindTimer() { return m_findTimer; }
  const wxString& GetFindText() const { return m_strFind; }
  wxTimer& GetDragTimer() { return m_dragTimer; }
  bool IsDragging() const { return m_bDragging; }

  // Label editing sends its events only; the control has no editor.
  void EditLabel(const wxTreeItemId& item);
  void OnRenameTimer();
  void SetRenameResult(const wxString& strText) { m_strRenameRes = strText; }
  void OnRenameAccept();

  bool HasFocusFlag() const { return m_bHasFocus; }
  // The metrics the last paint set.
  int GetButtonWidth() const { return m_nBtnWidth; }
  int GetImageWidthValue() const { return m_nImgWidth; }

protected:
  // Labels, ignoring case.
  int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;
  void UpdateRowHeight() override;
  bool IsRootShown() const override { return m_bHasRoot && !IsFlagSet(FLAG_HIDE_ROOT); }
  // The root when it is hidden, else null: what the key table and the
  // lines stop at.
  VWX::CTreeListItem* HiddenRoot() const { return IsFlagSet(FLAG_HIDE_ROOT) ? GetRootRecord() : nullptr; }
  void UpdateVirtualSize() override;
  void OnPaint(wxPaintEvent& event) override;
  void OnKeyDown(wxKeyEvent& event) override;
  void OnChar(wxKeyEvent& event) override;
  void OnLeftDown(wxMouseEvent& event) override;
  void OnLeftDClick(wxMouseEvent& event) override;
  void OnRightDown(wxMouseEvent& event) override;
  void OnFocus(wxFocusEvent& event) override;
  // Every mouse event: selection, toggling, activation, drag detection.
  virtual void OnMouse(wxMouseEvent& event);

  // A row whose label is already in the control's store (Labels()).
  wxTreeItemId AppendLabelled(const wxTreeItemId& parent, const CLabelStore::TLabel& tLabel, int nImage, int nSelImage,
                              wxTreeItemData* pData);
  // Emptied with the root's children.
  CLabelStore& Labels() { return m_labels; }

  static wxTreeItemId Id(VWX::CTreeListItem* pItem) { return pItem == nullptr ? wxTreeItemId() : pItem->GetId(); }
  static VWX::CTreeListItem* Rec(const wxTreeItemId& id) { return VWX::CTreeListItem::FromId(id); }
  static CTreeItemState& State(const VWX::CTreeListItem* pItem);
  bool HasButtons() const;

private:
  static CCompareTreeBase* s_pTreeBeingSorted;

  bool HasRootRecord(const VWX::CTreeListItem* pItem) const { return m_bHasRoot && pItem != nullptr; }
  bool CanAppendTo(const wxTreeItemId& parent) const;
  bool HasChildrenOrPlus(const VWX::CTreeListItem* pItem) const;
  void ForgetDeleted(VWX::CTreeListItem* pItem);
  void SendDeleteEvents(VWX::CTreeListItem* pItem);
  // Through the control's own chain (a derived class's table first); false
  // when a handler processed it and vetoed it.
  bool SendChain(wxEventType nType, VWX::CTreeListItem* pItem, VWX::CTreeListItem* pOld = nullptr);
  wxTreeEvent MakeEvent(wxEventType nType, VWX::CTreeListItem* pItem) const;
  bool SendOwner(wxTreeEvent& event);
  void CalculateSize(VWX::CTreeListItem* pItem, wxDC& dc);
  void EnsureMeasured(VWX::CTreeListItem* pItem);
  int ApplyHeightRule(int nHeight) const;
  int GetRowTop(const VWX::CTreeListItem* pItem);
  // With variable heights: every shown row measured and where each starts.
  void MeasureRows();
  bool HasRowTops() { return IsFlagSet(FLAG_VARIABLE_HEIGHT) && m_anRowTops.size() == GetRowCount() + 1; }
  // The row whose span holds dy (from the rows' top), the upper one on a
  // boundary; false below the last row.
  bool RowAt(int dy, size_t& nRow);
  bool IsRowShown(const VWX::CTreeListItem* pItem) const;
  void GetRowsExtent(int& nWidth, int& nHeight);
  wxFont FontOf(const VWX::CTreeListItem* pItem) const;

  // Painting.
  void SetPaintMetrics();
  void PaintRow(wxDC& dc, VWX::CTreeListItem* pItem, const wxRect& tUpdate);
  void PaintButton(wxDC& dc, VWX::CTreeListItem* pItem, int ym);
  void PaintLines(wxDC& dc, VWX::CTreeListItem* pItem, int nTop, int h);
  void PaintItem(VWX::CTreeListItem* pItem, wxDC& dc);
  wxPen EdgePen() const;

  // Selection and keys.
  bool TagAllChildrenUntilLast(VWX::CTreeListItem* pCrt, VWX::CTreeListItem* pLast);
  bool TagNextChildren(VWX::CTreeListItem* pCrt, VWX::CTreeListItem* pLast);
  void UnselectSubtree(VWX::CTreeListItem* pItem);
  void SelectByMouse(VWX::CTreeListItem* pItem, VWX::CTreeListItem* pAnchor, const wxMouseEvent& event);
  VWX::CTreeListItem* KeyTarget(int nKey, bool bJustChosen);
  VWX::CTreeListItem* FindStep(VWX::CTreeListItem* pItem, int nMode);
  bool HandleDragMotion(VWX::CTreeListItem* pItem, const wxMouseEvent& event);
  void EndDrag(VWX::CTreeListItem* pItem, const wxPoint& tPoint);

  long m_nFlags;
  bool m_bHasRoot = false;
  bool m_bPlainScrollbars = true;
  bool m_bItemHilightColours = false;
  bool m_bHasFocus = false;
  bool m_bDragging = false;
  bool m_bLastOnSame = false;
  bool m_bLeftDownSelection = false;
  // Where the rows' tops start: 2 after a layout, 0 after a paint.
  int m_nRowsTop = 2;
  unsigned int m_nIndent = 16;
  unsigned int m_nLineSpacing = 4;
  int m_nLineHeight = 15;
  int m_nBtnWidth = 0, m_nBtnWidth2 = 0, m_nBtnHeight = 0, m_nBtnHeight2 = 0;
  int m_nImgWidth = 0, m_nImgWidth2 = 0, m_nImgHeight = 0, m_nImgHeight2 = 0;
  int m_nDragCount = 0;
  size_t m_nFindCandidates = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxPen m_linePen;
  wxBrush m_hilightBrush;
  wxBrush m_hilightUnfocusedBrush;
  // Every row's highlight colour until it is given one.
  wxColour m_systemHilight;
  wxImageList* m_pImages = nullptr;
  wxImageList* m_pButtonImages = nullptr;
  wxImageList* m_pStateImages = nullptr;
  VWX::CTreeListItem* m_pCurItem = nullptr;
  VWX::CTreeListItem* m_pShiftItem = nullptr;
  VWX::CTreeListItem* m_pSelectItem = nullptr;
  VWX::CTreeListItem* m_pEditItem = nullptr;
  VWX::CTreeListItem* m_pDragItem = nullptr;
  wxTimer m_dragTimer;
  wxTimer m_findTimer;
  wxTimer m_renameTimer;
  wxString m_strFind;
  wxString m_strRenameRes;
  // The rows' labels but the root's.
  CLabelStore m_labels;
  // With variable heights, each row's top from the first row's; the last
  // entry is where the rows end.
  std::vector<int> m_anRowTops;

  wxDECLARE_DYNAMIC_CLASS(CCompareTreeBase);
};

} // namespace VWC
} // namespace KOLVEX
