#pragma once
// Everything the client knows as one tree: the registered servers under the
// server factory's root, their repositories and every level below. Keeps a
// history of selections to step back and forward through.
//
// The history holds node ids, resolved through an index beside the
// node-to-item map: an item a refresh deleted is never read again, and an
// entry counts only while its node has an item.

#include "VWXConnectionNodePtr.h"
#include "VWXFrameTreeView.h"
#include "VWXTreeView.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace KOLVEX {
namespace VWX {

class CExplorerView : public CTreeView, public IFrameTreeView
{
public:
  // On the application's server root.
  CExplorerView(wxWindow* pParent, CPerspectivePtr perspective);
  // On another root, with the same style.
  CExplorerView(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root);
  ~CExplorerView() override;

  typedef std::deque<uint32_t> THistory;
  static const size_t MOST_HISTORY = 50;

  CNodePtr GetSelectedNode() override { return CTreeView::GetSelectedNode(); }
  void SelectNode(CNodePtr node) override;
  void DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode) override;
  wxWindow* GetWxWnd() override { return this; }

  // --- slots added, in order ---
  void SyncToNode(CNodePtr node) override;
  void DoNavigateBack() override;
  void DoNavigateForward() override;
  void DoNavigateUp() override;
  bool CanNavigateBack() override;
  bool CanNavigateForward() override;
  bool CanNavigateUp() override;
  virtual void OnItemSelected(wxTreeEvent& event);
  IWndDetail* GetWndDetail() override { return this; }

  // Searches below start for the node, loading only the branches that lead
  // to it; with useMap the node's own item is taken when it has one.
  bool SelectNode(wxTreeItemId start, CNodePtr node, bool bExpand, bool bUseMap);
  void SelectChildItem(CNodePtr node, bool bExpand);
  // The nearest connection node at or above the item reacts as if expanded.
  void ExpandParentConnectionNode(wxTreeItemId item);
  // A top-level server's branch is collapsed and its child items go.
  void CollapseServerNode(CConnectionNodePtr node);
  // Drops front entries without an item, then keeps the most recent 50.
  void PrepareNavigationList(THistory& list);

  // The item of a node id; null while the node has none.
  wxTreeItemId ResolveHistoryEntry(uint32_t nNodeID) const;
  THistory& GetBackList() { return m_lBack; }
  THistory& GetForwardList() { return m_lForward; }

protected:
  void RememberItem(CNode* pNode, wxTreeItemId item) override;
  void ForgetItem(CNode* pNode, wxTreeItemId item) override;

private:
  THistory m_lBack;
  THistory m_lForward;
  std::unordered_map<uint32_t, wxTreeItemId> m_mapIdItems;
  // Set by the selection handler when it put the previous selection in
  // front of the back list.
  bool m_bPushedBack = false;
};

} // namespace VWX
} // namespace KOLVEX
