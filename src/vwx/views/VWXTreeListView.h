#pragma once
// The detail window that shows a node's descendants as a tree whose rows
// carry the node's columns. The view's node is the one top-level row under
// the hidden root; lower levels are listed when they are expanded, a dummy
// child standing in for children not listed yet. One node may be shown by
// several rows, so the view maps node ids to one row or to several.
// Perspectives pool these views and lend one to any node shown this way.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXTreeListCtrl.h"
#include "VWXWndDetail.h"

#include <cstdint>

class wxColour;
class wxCommandEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

enum EImageId : int32_t;

class CTreeListView : public CTreeListCtrl, public IWndDetail
{
public:
  CTreeListView(wxWindow* pParent, CPerspectivePtr perspective);
  ~CTreeListView() override;

  // --- the detail window ---
  void Populate() override;
  // Refreshes the node and the view's node, then merges the rows that show
  // the node; the view's own node always with every level below it. A
  // refresh that starts inside another returns at once.
  void Refresh(CNodePtr node, bool bRecurse) override;
  using CTreeListCtrl::Refresh;
  // Keeps the column widths in the node, empties the view and, unless the
  // window closes, hands it back to the perspective's pool.
  void OnNavigateAway(bool bClosing) override;

  // --- what the views built on this one may change, in slot order ---
  // Only for a node shown by exactly one row.
  virtual void SyncToNode(CNodePtr node);
  virtual void SelectNode(CNodePtr node);
  // The children a node shows here: its list filter applies when it
  // belongs to the top-level window that holds the view.
  virtual bool GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor);
  virtual bool GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor);
  virtual bool IncludeChildNode(CNodePtr child);
  virtual VCM::CString GetColumnText(int nColumn, CNodePtr node);
  virtual void SaveColWidths();
  virtual EImageId GetItemImage(CNodePtr node, bool bExpanded);
  // The selection changed, or a context menu is about to open.
  virtual void DoItemSelected(const wxTreeItemId& item, bool bFlag);
  wxWindow* GetWxWnd() override { return this; }

  // Routed commands and queries go to the view's node and the selected
  // node before the main frame.
  bool ProcessEvent(wxEvent& event) override;

  // The whole view. Not named Refresh: through a window pointer that name
  // repaints.
  void RefreshAll();
  using IWndDetail::DoRefresh;

  // --- rows ---
  wxTreeItemId AppendItem(const wxTreeItemId& parent, CNodePtr node);
  // After previous, or first when previous is null.
  wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, CNodePtr node);
  wxTreeItemId PrependItem(const wxTreeItemId& parent, CNodePtr node);
  wxTreeItemId AppendDummyItem(const wxTreeItemId& parent);
  void UpdateItem(const wxTreeItemId& item, CNodePtr node);
  // Children first.
  void DeleteItem(const wxTreeItemId& item);

  void RegisterNodeItem(CNodePtr node, const wxTreeItemId& item);
  void UnregisterNodeItem(const wxTreeItemId& item);
  void ClearNodeItemMap();
  // True when the node is shown by exactly one row.
  bool GetItemIdFromNode(CNodePtr node, wxTreeItemId& item) const;
  // True when it is shown by two or more, in the order they were made.
  bool GetItemIdsFromNode(CNodePtr node, VCM::CArray<wxTreeItemId>& aItems) const;
  // Empty for a null row, a dummy or a row of another kind.
  CNodePtr GetNodeFromItemId(const wxTreeItemId& item) const;
  CNodePtr GetSelectedNode() const;

  // --- merging ---
  // With the wait count raised throughout, so the selection changes the
  // deletions raise are dropped.
  void DoRefresh(CNodePtr node, const wxTreeItemId& item, bool bRecurse, bool bRefreshNodes);
  // Merges the node's children into the row's children, keeping the rows
  // that still match with their subtrees.
  void DoRefreshChildren(CNodePtr node, const wxTreeItemId& item, bool bRefreshNode);
  void DoItemExpanding(CNodePtr node, const wxTreeItemId& item);

  // Rows are neither bold nor coloured here.
  void SetItemBold(const wxTreeItemId&, bool) {}
  void SetItemBackgroundColour(const wxTreeItemId&, const wxColour&) {}
  void SetItemTextColour(const wxTreeItemId&, const wxColour&) {}
  void InitialiseIWnd() {}

private:
  void CreateAccelerators();
  wxTreeItemId InitialiseItem(const wxTreeItemId& item, CNodePtr node);
  // The row after previous among the row's children, or the first.
  wxTreeItemId GetItemAfter(const wxTreeItemId& parent, const wxTreeItemId& previous) const;
  // The first row from item on that shows the very node; null at a dummy.
  wxTreeItemId FindChildItem(wxTreeItemId item, const CNode* pNode) const;
  void DeleteItemsFrom(wxTreeItemId item, const wxTreeItemId& end);
  bool IsItemOf(CNodePtr node, const wxTreeItemId& item) const;
  bool RouteCommand(wxEvent& event, CNodePtr selected);
  void ShowUnhandled(const VCM::CString& strMessage);

  void OnItemExpanding(wxTreeEvent& event);
  void OnTreeItemRightClick(wxTreeEvent& event);
  void OnTreeItemActivated(wxTreeEvent& event);
  void OnItemSelected(wxTreeEvent& event);
  void OnOpenNewTab(wxCommandEvent& event);
  void OnOpenNewWindow(wxCommandEvent& event);
  void OnUpdateOpenNewTab(wxUpdateUIEvent& event);

  bool m_bRefreshing;
  VCM::CMap<unsigned int, wxTreeItemId> m_mapNodeItems;
  VCM::CMap<unsigned int, VCM::CArray<wxTreeItemId>> m_mapNodeMultiItems;
  VCM::CArray<wxTreeItemId> m_aRefreshItems;
  VCM::CArray<wxTreeItemId> m_aRegisterItems;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
