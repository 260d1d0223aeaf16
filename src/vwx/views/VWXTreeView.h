#pragma once
// A node and its descendants as a tree. Levels are listed only when their
// item is expanded (a dummy child stands in for what is not listed yet),
// node changes are merged into the items that are still there, and the
// selected node opens in the perspective once the selection has rested.

#include "VCMStopWatch.h"
#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXWndDetail.h"
#include "VWXWndLaunchMode.h"

#include <wx/dnd.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class wxDataObject;

namespace KOLVEX {
namespace VWX {

class CNode;

// Shared by every tree view; each constructor restarts it. Read through the
// core's stop watch, so tests move it with their own clock.
extern VCM::CStopWatch s_oStopWatch;

// The control style a tree view asks for, given its own.
long GetStyle(long nStyle);

class CTreeView : public wxTreeCtrl, public IWndDetail
{
public:
  CTreeView(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr node, long nStyle);
  ~CTreeView() override;

  // --- slots, in order ---
  void Populate() override;
  void Refresh(CNodePtr node, bool bDeep) override;
  using wxTreeCtrl::Refresh;
  virtual CNodePtr GetSelectedNode();
  virtual void SelectNode(CNodePtr node);
  virtual bool SelectNodeIfPossible(CNodePtr node);
  // Selects the node's item because the perspective shows that node now:
  // a selection that follows opens nothing, for the node is shown already
  // and opening it again would record it in the history a second time.
  void FollowNode(CNodePtr node);
  // The view node speaks first for what lies below it.
  virtual bool UpdateUI(CNodePtr node, unsigned int nCommand);
  virtual VCM::CString GetTreeTxt(CNodePtr parent, CNodePtr node);
  virtual bool GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor);
  virtual bool GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor);
  virtual bool IncludeChildNode(CNodePtr /*child*/) { return true; }
  virtual void OpenWindow(CNodePtr node, TWndLaunchMode nMode);
  virtual void DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode);
  virtual void OnDoubleClick(wxMouseEvent& event);
  virtual void OnIdle(wxIdleEvent& event);
  void DoRefresh() override {}
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnMouseClick(wxMouseEvent& event) { event.Skip(); }
  virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
  virtual void OnSelChanged(wxTreeEvent& event);
  virtual void OnTreeItemRightClick(wxTreeEvent& event);
  virtual void OnTreeItemMenu(wxTreeEvent& event);
  wxWindow* GetWxWnd() override { return this; }

  int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;
  bool ProcessEvent(wxEvent& event) override;

  // Refreshes every top-level item's node, deep. Not named Refresh: through
  // a window pointer that name repaints.
  void RefreshAll();
  // No node, no items, nothing mapped.
  void Empty();

  CNodePtr GetNodeFromItemId(wxTreeItemId item) const;
  // The item the node is shown in; null when it has none.
  wxTreeItemId FindItem(CNode* pNode) const;
  int GetMappedCount() const { return static_cast<int>(m_mapItems.size()); }

  wxTreeItemId AppendItem(CNodePtr parent, wxTreeItemId parentItem, CNodePtr node);
  wxTreeItemId InsertItem(CNodePtr parent, wxTreeItemId parentItem, wxTreeItemId previous, CNodePtr node);
  wxTreeItemId PrependItem(CNodePtr parent, wxTreeItemId parentItem, CNodePtr node);
  wxTreeItemId AppendDummyItem(wxTreeItemId parent);
  void UpdateItem(CNodePtr parent, wxTreeItemId item, CNodePtr node);
  void DeleteItemNodeRef(wxTreeItemId item);
  void DeleteItem(wxTreeItemId item);

  void DoRefreshChildren(CNodePtr node, const wxTreeItemId& item, bool bForce);
  void DoRefresh(CNodePtr node, const wxTreeItemId& item, bool bRecurse, bool bForce);
  void DoItemExpanding(CNodePtr node, wxTreeItemId item);
  void DoItemExpanding(wxTreeItemId item);
  void ExpandNode(CNodePtr node);

  // The texts from the top level down to the selection, each followed by
  // "|"; the root item never takes part.
  VCM::CString ExportSelection();
  // Selects what such a path names, loading each level on the way; false
  // when a name matched no item. A name whose count has changed since it
  // was stored ("My Issues (3)" against "My Issues (4)") still matches.
  bool ImportSelection(const VCM::CString& strPath);

  wxTreeItemId GetContextItem() const { return m_tContextItem; }
  wxTreeItemId GetPendingItem() const { return m_tPendingItem; }
  bool IsRefreshing() const { return m_bRefreshGuard; }
  // Children are still to come into the tree: a node listing them for the
  // tree, or items being inserted a slice at a time.
  bool HasPendingChildren() const { return !m_setAwaited.empty() || !m_mapSlicing.empty(); }
  // A locked view lets the user look but not choose: clicks, button
  // presses and keys are swallowed before the control sees them, while
  // selection and expansion by code still work.
  void SetInputLock(bool bLock) { m_bInputLock = bLock; }
  bool IsInputLocked() const { return m_bInputLock; }

  // Runs a drag of the data; tests replace it, the toolkit's drop source
  // runs otherwise. An empty function restores the toolkit's.
  typedef std::function<wxDragResult(wxWindow* pSource, wxDataObject& data, int nFlags)> TDragRunner;
  static void SetDragRunner(TDragRunner fnRunner);

protected:
  void SetFrameFeedback(bool bFlag) { m_bFrameFeedback = bFlag; }
  bool GetFrameFeedback() const { return m_bFrameFeedback; }
  // Removes the item's own map entry and those of its subtree, each only
  // while it still names an item of that subtree's node.
  virtual void ForgetItem(CNode* pNode, wxTreeItemId item);
  virtual void RememberItem(CNode* pNode, wxTreeItemId item);
  bool HasRootItem(wxTreeItemId item) const { return item.IsOk() && item == GetRootItem(); }
  bool IsHiddenRoot(wxTreeItemId item) const { return HasRootItem(item) && HasFlag(wxTR_HIDE_ROOT); }
  void SetContextItem(wxTreeItemId item) { m_tContextItem = item; }
  void ClearPending();
  // Every way of opening an item's window now calls this first.
  void ForgetPendingOpenOf(const wxTreeItemId& item);
  // Forgets the pending and context items when they lie in the item's
  // subtree (the item itself excluded when bBelowOnly).
  void ForgetInputBelow(wxTreeItemId item, bool bBelowOnly);

private:
  // The child of parent whose text is strName, ignoring case; else the
  // first whose text differs from it only in a trailing count.
  wxTreeItemId FindChildNamed(const wxTreeItemId& parent, const wxString& strName);
  void CreateAccelerators();
  void OnItemExpanding(wxTreeEvent& event);
  void OnTreeBeginDrag(wxTreeEvent& event);
  void OnUpdateOpenNewTab(wxUpdateUIEvent& event);
  void OnOpenNewTab(wxCommandEvent& event);
  void OnOpenNewWindow(wxCommandEvent& event);
  void OnPendingTimer(wxTimerEvent& event);

  void SetPending(wxTreeItemId item);
  void OpenPendingIfRested();
  void OpenPendingNow();
  wxTreeItemId CreateItem(CNodePtr parent, wxTreeItemId parentItem, size_t nIndex, CNodePtr node);
  bool ShouldMergeChildren(CNodePtr node, const wxTreeItemId& item, bool bForce);
  void RefreshChildItems(const wxTreeItemId& item, bool bForce);
  bool RouteCommand(wxEvent& event);
  bool RouteToNode(wxEvent& event, CNodePtr target);
  size_t CountDescendants(wxTreeItemId item);
  void DeleteChildAt(const wxTreeItemId& parent, size_t nIndex);
  size_t FindChildFrom(const wxTreeItemId& item, size_t nFrom, size_t nCount, CNode* pChild);
  bool IsDescendantOrSelf(wxTreeItemId item, wxTreeItemId ancestor) const;
  wxTreeItemId ChildAt(const wxTreeItemId& parent, size_t nIndex);
  static int32_t Now();
  // VWXTreeViewSlices.cpp: a node that lists its children for the tree is
  // asked to; a large set of new children goes in a slice at a time.
  bool AskToList(CNodePtr node);
  static bool IsListedForTree(CNodePtr node);
  void OnChildrenListed(CNodePtr node);
  bool InsertInSlices(CNodePtr node, const wxTreeItemId& item, std::vector<CNodePtr>& aChildren);
  // True when the node's item is being filled a slice at a time with these
  // very children; other children end that filling.
  bool ContinuesSlicing(CNodePtr node, const std::vector<CNodePtr>& aChildren);
  struct TItemSlicing;
  void MergeChildItems(CNodePtr node, const wxTreeItemId& item, const std::vector<CNodePtr>& aChildren);

  std::unordered_map<CNode*, wxTreeItemId> m_mapItems;
  std::unordered_set<CNode*> m_setAwaited;
  std::unordered_map<CNode*, std::shared_ptr<TItemSlicing>> m_mapSlicing;
  wxTreeItemId m_tContextItem;
  bool m_bRefreshGuard;
  bool m_bFollowing;
  wxTreeItemId m_tPendingItem;
  int32_t m_nSelectionTime;
  bool m_bFrameFeedback;
  bool m_bInputLock = false;
  wxTimer m_tPendingTimer;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
