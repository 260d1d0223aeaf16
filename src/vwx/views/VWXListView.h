#pragma once
// The window that shows the list children of one node, the shown node, as
// the rows of a report list. The rows are virtual: the view keeps one record
// per row and the control asks for texts, images and colours as it paints,
// so a cell always shows its node's current answer and a list of a million
// children costs no more to fill than the records themselves. A merge
// decides which rows exist and in which order; selection and focus follow
// the nodes (by node id) across every merge. Merges and sorts run in steps
// of bounded time: the first at once, the rest at the next idle turns, and
// the rows switch to the result in one go at the end.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXSavableListCtrl.h"
#include "VWXWndDetail.h"

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class wxDropSource;
class wxDataObject;
class wxToolTip;

namespace KOLVEX {
namespace VWX {

class CCommonMenu;
class CListRowPainter;

class CListView : public CSavableListCtrl, public IWndDetail
{
public:
  // The list options of the constructor's last word, besides FLAG_HIDDEN.
  enum TListOptions : unsigned int
  {
    OPTION_POOLED = 1,
    OPTION_MERGE_AFTER_CMD = 4,
    OPTION_OWNER_ACTIVATES = 8
  };

  CListView(wxWindow* pParent, CPerspectivePtr perspective, IWndDetail::TWndType nType, int nId, long nStyle,
            unsigned int nOptions);
  ~CListView() override;

  // Second construction step, once the public options are set.
  void Initialise();

  // --- the virtual slots, in order ---
  void Populate() override;
  void Refresh(CNodePtr node, bool bDeep) override;
  using CSavableListCtrl::Refresh;
  void DoRefresh() override;
  void OnNavigateAway(bool bKeep) override;
  void FreezeWnd() override;
  void ThawWnd(bool bMerge) override;
  virtual void PopulateDefaultMenu(CCommonMenu& menu);
  virtual bool DisplayNodeInList(CNodePtr parent, CNodePtr child);
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnMouseClick(wxMouseEvent& event);
  virtual void OnKeyDown(wxKeyEvent& event);
  virtual void OnContextMenu(wxContextMenuEvent& event);
  wxWindow* GetWxWnd() override { return this; }

  bool ProcessEvent(wxEvent& event) override;

  // --- rows ---
  // Merges the shown node's children into the rows: at once for a small
  // list, otherwise over the next idle turns (see HasPendingWork).
  void InsertItems();
  long InsertNodeItem(long nIndex, CNodePtr node);
  void UpdateNodeItem(long nRow, CNodePtr node);
  void SetNodeBackgroundColour(long nRow, CNodePtr node, bool bFresh);
  CNodePtr GetItemNode(long nRow) const;
  bool NeedRefreshForNode(CNodePtr node, bool bDeep);

  // --- columns ---
  void SetColumnWidths();
  int GetColWidth(int nColumn, VCM::CMap<int, int>& mapWidths);
  bool IsScrollBarVisible(int&) const { return true; }

  // --- selection and checks ---
  void GetSelectedNodes(VCM::CArray<CNodePtr>& aNodes) const;
  void GetSelectedChangeItems(VCM::CArray<unsigned int>& aItems, bool bChecked);
  void CheckAllItems(bool bState);
  void DoEditCheck(bool bState);

  // The window the rows are drawn in, whose coordinates the hit test and
  // the rows' mouse events use; the view itself when it has none.
  wxWindow* GetRowsWindow() const;

  // Whether a merge or a sort is under way; the rows shown are the ones
  // before it until it ends.
  bool HasPendingWork() const { return m_pWork != nullptr; }
  // The time one step of a merge or sort may take; 0 makes every step the
  // least there is (one child walked, one row placed by the sort).
  void SetStepTime(int nMilliseconds) { m_nStepMs = nMilliseconds; }

  int GetColumnCountShown() const { return m_nColCount; }
  int GetSortColumn() const { return m_nSortCol; }
  bool HasResizedColumns() const { return m_bColumnsResized; }
  // The accelerators Initialise installed, in order.
  const std::vector<wxAcceleratorEntry>& GetAccelerators() const { return m_aAccelerators; }

  // The drop source of a drag: a seam, so that a test sees what would be
  // dragged without a drag running.
  virtual wxDragResult RunDropSource(wxDataObject& data, int nFlags);
  // Shows the context menu through the main frame: a seam as well.
  virtual bool RunPopupMenu(CCommonMenu& menu);
  // The image size mode of the main frame's pictures (0, 1 or 2), which
  // places the check box: a seam too, the screen deciding it otherwise.
  virtual int GetImageSizeMode() const;

  // Where a row's check mark lives: on its node, which every view of the
  // node shares, unless a subclass keeps marks of its own.
  virtual bool IsNodeChecked(const CNodePtr& node) const;
  virtual void SetNodeChecked(CNodePtr node, bool bChecked, bool bNotify);
  // Lays out one text to fit a column: a seam, so that a test sees how
  // often a text is laid out.
  virtual int MeasureText(wxDC& dc, const wxString& strText) const;

  // Paints the rows in place of the toolkit while the view's styles allow
  // it (VWXListRowPainter.h); null before Initialise and when it cannot.
  const CListRowPainter* GetRowPainter() const { return m_pRowPainter.get(); }
  // Whether the view's painter paints the rows (the default) or the
  // toolkit does: a seam, so that a test compares the two.
  void SetOwnRowPainting(bool bOwn);

  // The public options: set after construction, before Initialise.
  bool m_bCheckBoxes;
  bool m_bNodeSelectionMode;
  bool m_bHeader;
  bool m_bEmptyAreaMenu;
  bool m_bInputLock;

protected:
  wxString OnGetItemText(long nRow, long nColumn) const override;
  int OnGetItemImage(long nRow) const override;
  wxItemAttr* OnGetItemAttr(long nRow) const override;

  void OnSize(wxSizeEvent& event);
  void OnColClick(wxListEvent& event);
  void OnColEndDrag(wxListEvent& event);
  void OnMouseMoved(wxMouseEvent& event);
  void OnListItemActivated(wxListEvent& event);
  void OnSelectionChanged(wxListEvent& event);
  void OnListBeginDrag(wxListEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnEditCheck(wxCommandEvent& event);
  void OnEditUncheck(wxCommandEvent& event);
  void OnFileExportList(wxCommandEvent& event);
  void OnOpenNewTab(wxCommandEvent& event);
  void OnOpenNewWindow(wxCommandEvent& event);
  void OnUpdateEditCheck(wxUpdateUIEvent& event);
  void OnUpdateEditUncheck(wxUpdateUIEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnUpdateOpenNewTab(wxUpdateUIEvent& event);
  void OnIdle(wxIdleEvent& event);

private:
  // One row: its handle (the sort functions' row data, which they copy
  // before they ask the node), whether the last merge inserted it (the
  // check image asks CanCheck only then) and whether it was ever bold (a
  // row never turns plain again). The handle is held in the row itself: a
  // block of its own for each of a million rows took half of a walk's time
  // in the allocator.
  struct TRow
  {
    CNodePtr handle;
    bool bInserted = false;
    bool bBold = false;
  };

  // The state of a merge or sort under way (VWXListViewWork.cpp).
  struct TWork;
  enum TWorkKind : unsigned int
  {
    WORK_WALK = 1,
    WORK_SORT = 2
  };

  void CreateAccelerators();
  void StartWork(bool bWalk, bool bSort);
  unsigned int CancelWork();
  void RunStep();
  void DoUnit();
  void WalkUnit();
  void EndWalk();
  void BeginSort(size_t nRows);
  void SortByKeys(CNodePtr shown);
  void SortUnit();
  void BeginTake();
  void TakeUnit();
  void MarkUnit();
  void FinishWork();
  void RetakeSelection();
  void FailWork();
  const TRow& WorkRow(size_t nPosition) const;
  void ApplySelection(const std::vector<long>& aSelect, long nFocusRow);
  void ScheduleRefresh();
  void RetireRows(std::vector<TRow>& aRows);
  void FreeRetired();
  void RestoreScroll(long nTop, long nBottom);
  long GetSelectionCount() const;
  long GetFirstSelected() const;
  int GetIconWidth() const;
  // Text widths already measured in one fitting of the columns.
  typedef std::unordered_map<wxString, int, wxStringHash, wxStringEqual> TTextWidths;
  int MeasureColumn(int nColumn, wxDC& dc, TTextWidths& mapWidths) const;
  int CachedTextWidth(wxDC& dc, const wxString& strText, TTextWidths& mapWidths) const;
  bool RouteCommand(wxCommandEvent& event);
  bool SelectMenuRows();
  // The node ids of the selected rows, in row order.
  std::vector<uint32_t> SelectedNodeIds() const;
  bool RouteUpdateUI(wxUpdateUIEvent& event);
  void ReportException(const VCM::CString& strMessage);
  void ToggleCheck(long nRow);
  void UpdateToolTip(long nRow);

  bool m_bSortable;
  int32_t m_nColCount;
  int8_t m_nSortCol;
  VCM::CArray<CNodePtr> m_aPendingNodes;
  wxToolTip* m_pToolTip;
  // The toolkit's time stamp of the right press whose menu was shown last.
  uint32_t m_nMenuPressTime = 0;
  // Counts the selection and focus changes the control reports, so that
  // work taking the selection over several turns knows when the user chose
  // again meanwhile.
  uint32_t m_nSelectionChanges = 0;
  // The node ids of the rows the open context menu was built for: its
  // command goes to them even if a refresh changed the selection meanwhile.
  std::vector<uint32_t> m_aMenuRowIds;
  bool m_bMenuOpen = false;
  bool m_bDeepRefresh;
  bool m_bFrozen;
  bool m_bDestroying;
  bool m_bMerging;
  bool m_bColumnsResized;
  int32_t m_nSingleColWidth;
  // Set while the main frame routes a command the view passed on: the
  // frame may hand it back, and then it takes the ordinary road.
  bool m_bRouting;

  std::vector<TRow> m_aRows;
  std::unique_ptr<TWork> m_pWork;
  // Rows no longer shown, freed over the next idle turns: a million row
  // handles take tens of milliseconds to free.
  std::vector<TRow> m_aRetired;
  int m_nStepMs;
  std::vector<wxAcceleratorEntry> m_aAccelerators;
  mutable wxItemAttr m_tAttr;
  std::unique_ptr<CListRowPainter> m_pRowPainter;

  // The painter asks for the cells as the toolkit's control does.
  friend class CListRowPainter;

  wxDECLARE_CLASS(CListView);
  wxDECLARE_EVENT_TABLE();
};

int SortFunction(long nItem1, long nItem2, long nView);
int SortReverseFunction(long nItem1, long nItem2, long nView);

} // namespace VWX
} // namespace KOLVEX
