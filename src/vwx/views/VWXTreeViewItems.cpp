// Items of nodes and the merge of a node's children into them. The
// toolkit's tree finds a sibling's position by searching its parent's
// children, so the merge walks by index: an unchanged refresh stays linear.

#include "VWXTreeView.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXTreeViewItemData.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The fallback passes the text through "%s", so a percent sign in an error message is not read as
// a format.
void LogRefreshFailure(const VCM::CString& strError)
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"Handled exception whilst refreshing tree (%s)", strError.wc_str());
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
  else
    wxLogWarning("%s", wxString(strText.wc_str()));
}

// The parent chooses the image of its child; only a node without a parent node, such as the view's
// own in the root item, is asked itself.
EImageId ImageOf(CNodePtr parent, CNodePtr node, bool bSelected)
{
  return parent ? parent->GetChildTreeImage(node, bSelected) : node->GetTreeImage(bSelected);
}

} // namespace

// The toolkit's tree reads the cookie as the index of the next child, so
// the child at an index is reached without a walk.
wxTreeItemId CTreeView::ChildAt(const wxTreeItemId& parent, size_t nIndex)
{
  // GetNextChild moves the cookie on, hence the local one; an index past the last child gives an
  // invalid item.
  wxTreeItemIdValue cookie = reinterpret_cast<wxTreeItemIdValue>(nIndex);
  return GetNextChild(parent, cookie);
}

// Images and text are fetched before the insertion, so a node that throws there leaves the tree as
// it was. The control owns the item data from SetItemData on.
wxTreeItemId CTreeView::CreateItem(CNodePtr parent, wxTreeItemId parentItem, size_t nIndex, CNodePtr node)
{
  const int nSelected = ImageOf(parent, node, true);
  const int nNormal = ImageOf(parent, node, false);
  const wxString strText(GetTreeTxt(parent, node).wc_str());
  wxTreeItemId item = wxTreeCtrl::InsertItem(parentItem, nIndex, strText, nNormal, nSelected);
  if (!item.IsOk())
    return item;
  if (node->IsBold())
    SetItemBold(item, true);
  SetItemData(item, new CTreeViewItemData(item, node));
  RememberItem(node, item);
  // The dummy gives the item its expand button. A node not yet initialised gets one because its
  // children are unknown, an initialised node with 3 children gets one, and an initialised node
  // with 0 children or a leaf gets none.
  if (!node->IsTreeLeaf() && !(node->IsInitialised() && node->GetChildCount() == 0))
    AppendDummyItem(item);
  return item;
}

wxTreeItemId CTreeView::AppendItem(CNodePtr parent, wxTreeItemId parentItem, CNodePtr node)
{
  return CreateItem(parent, parentItem, GetChildrenCount(parentItem, false), node);
}

// The index counts up to and including previous: with children A, B, C and previous B it is 2, and
// the new item lands between B and C. When previous is not among the children, the item goes to
// the end.
wxTreeItemId CTreeView::InsertItem(CNodePtr parent, wxTreeItemId parentItem, wxTreeItemId previous, CNodePtr node)
{
  size_t nIndex = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(parentItem, cookie); child.IsOk(); child = GetNextChild(parentItem, cookie))
  {
    ++nIndex;
    if (child == previous)
      return CreateItem(parent, parentItem, nIndex, node);
  }
  return CreateItem(parent, parentItem, nIndex, node);
}

wxTreeItemId CTreeView::PrependItem(CNodePtr parent, wxTreeItemId parentItem, CNodePtr node)
{
  return CreateItem(parent, parentItem, 0, node);
}

// Without item data the dummy has no node: refreshes pass over it, and the next merge of this
// level deletes it as a leftover.
wxTreeItemId CTreeView::AppendDummyItem(wxTreeItemId parent)
{
  return wxTreeCtrl::AppendItem(parent, wxEmptyString, -1, -1, nullptr);
}

// Only what changed is set: each change measures the item again.
void CTreeView::UpdateItem(CNodePtr parent, wxTreeItemId item, CNodePtr node)
{
  const wxString strText(GetTreeTxt(parent, node).wc_str());
  if (GetItemText(item) != strText)
    SetItemText(item, strText);
  const int nNormal = ImageOf(parent, node, false);
  if (GetItemImage(item, wxTreeItemIcon_Normal) != nNormal)
    SetItemImage(item, nNormal, wxTreeItemIcon_Normal);
  const int nSelected = ImageOf(parent, node, true);
  if (GetItemImage(item, wxTreeItemIcon_Selected) != nSelected)
    SetItemImage(item, nSelected, wxTreeItemIcon_Selected);
  const bool bBold = node->IsBold();
  if (IsBold(item) != bBold)
    SetItemBold(item, bBold);
}

// Has to run before the items are deleted, for their data, which names the node to forget, goes
// with them.
void CTreeView::DeleteItemNodeRef(wxTreeItemId item)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
    DeleteItemNodeRef(child);
  if (CNodePtr node = GetNodeFromItemId(item))
    ForgetItem(node, item);
}

void CTreeView::DeleteItem(wxTreeItemId item)
{
  DeleteItemNodeRef(item);
  if (m_tPendingItem.IsOk() && IsDescendantOrSelf(m_tPendingItem, item))
    m_tPendingItem = wxTreeItemId();
  // An item with its menu in use counts as the current one ahead of the selection.
  wxTreeItemId current = m_tContextItem.IsOk() ? m_tContextItem : GetSelection();
  if (current.IsOk() && current == item)
  {
    m_tContextItem = wxTreeItemId();
    wxTreeItemId parent = GetItemParent(item);
    // A hidden root can be neither selected nor opened, so removing a top-level item moves
    // nothing.
    if (parent.IsOk() && !IsHiddenRoot(parent))
    {
      SelectItem(parent);
      // Selecting the parent has just made it pending through OnSelChanged; it is opened at once
      // below, so the delayed open is dropped.
      m_tPendingItem = wxTreeItemId();
      DoItemSelected(parent, WND_LAUNCH_CURRENT_TAB);
    }
  }
  Delete(item);
}

bool CTreeView::IsDescendantOrSelf(wxTreeItemId item, wxTreeItemId ancestor) const
{
  for (wxTreeItemId walk = item; walk.IsOk(); walk = GetItemParent(walk))
  {
    if (walk == ancestor)
      return true;
  }
  return false;
}

void CTreeView::ForgetInputBelow(wxTreeItemId item, bool bBelowOnly)
{
  auto fnBelow = [&](wxTreeItemId tested) {
    return tested.IsOk() && IsDescendantOrSelf(tested, item) && !(bBelowOnly && tested == item);
  };
  // ClearPending also stops the timer, which resetting the id alone would not do.
  if (fnBelow(m_tPendingItem))
    ClearPending();
  if (fnBelow(m_tContextItem))
    m_tContextItem = wxTreeItemId();
}

void CTreeView::DeleteChildAt(const wxTreeItemId& parent, size_t nIndex)
{
  DeleteItem(ChildAt(parent, nIndex));
}

// Searches from nFrom for the child's item; a dummy ends the search.
size_t CTreeView::FindChildFrom(const wxTreeItemId& item, size_t nFrom, size_t nCount, CNode* pChild)
{
  for (size_t i = nFrom; i < nCount; ++i)
  {
    CTreeViewItemData* pData = dynamic_cast<CTreeViewItemData*>(GetItemData(ChildAt(item, i)));
    if (pData == nullptr)
      break;
    if (static_cast<CNode*>(pData->GetNode()) == pChild)
      return i;
  }
  // The count, one past the last index, means not found.
  return nCount;
}

// The children are gathered in full before an item is touched, so a node that throws while listing
// leaves the level unchanged. When the slices take the children over, nothing is merged or sorted
// here. A negative sort column keeps the node's own order.
void CTreeView::DoRefreshChildren(CNodePtr node, const wxTreeItemId& item, bool /*bForce*/)
{
  std::vector<CNodePtr> aChildren;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(node, child, nCursor); bMore; bMore = GetNextChildItem(node, child, nCursor))
    aChildren.push_back(child);
  if (ContinuesSlicing(node, aChildren) || InsertInSlices(node, item, aChildren))
    return;
  MergeChildItems(node, item, aChildren);
  if (node->GetTreeSortCol() >= 0)
    SortChildren(item);
}

// Walks both lists once, with nNext as the number of items already in place. Items A, B, C against
// children A, C, D: A stays at 0, C is found at 2 so B is deleted and C moves to 1, and D is
// created at 2. Matching only looks forward, so children C, A, B would keep C but delete A and B
// and create them anew, collapsed.
void CTreeView::MergeChildItems(CNodePtr node, const wxTreeItemId& item, const std::vector<CNodePtr>& aChildren)
{
  size_t nNext = 0;
  for (const CNodePtr& child : aChildren)
  {
    // Read again for each child, since the deletions and insertions below change it.
    const size_t nCount = GetChildrenCount(item, false);
    const size_t nMatch = nNext < nCount ? FindChildFrom(item, nNext, nCount, child) : nCount;
    wxTreeItemId placed;
    if (nMatch < nCount)
    {
      // Each deletion moves the later siblings down by one, so the index deleted stays nNext while
      // i only counts.
      for (size_t i = nNext; i < nMatch; ++i)
        DeleteChildAt(item, nNext);
      placed = ChildAt(item, nNext);
      UpdateItem(node, placed, child);
    }
    else
      placed = CreateItem(node, item, nNext, child);
    if (!placed.IsOk())
      break;
    ++nNext;
  }
  // Deletes from the end so that the indexes still to come stay valid: with nNext 2 and 5 items,
  // 4, 3 and 2 go.
  for (size_t nCount = GetChildrenCount(item, false); nCount > nNext; --nCount)
    DeleteChildAt(item, nCount - 1);
}

// Items without a node sort last. Without a view node all others compare equal.
int CTreeView::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
  CNodePtr first = GetNodeFromItemId(a);
  CNodePtr second = GetNodeFromItemId(b);
  if (!first)
    return 1;
  if (!second)
    return -1;
  CNodePtr view = GetNode();
  if (!view)
    return 0;
  const char nColumn = static_cast<char>(view->GetListSortCol());
  // Reverse order swaps the arguments instead of negating the result.
  return view->IsReverseOrder() ? view->Sort(second, first, nColumn) : view->Sort(first, second, nColumn);
}

// A collapsed item that still has its dummy has a count of 1 and is left for its expansion. One
// with no items below it, whose node has since gained children, is merged so that it can be
// expanded at all. An uninitialised node is never merged, even by force, as its children are not
// known yet.
bool CTreeView::ShouldMergeChildren(CNodePtr node, const wxTreeItemId& item, bool bForce)
{
  if (!node->IsInitialised())
    return false;
  if (bForce || HasRootItem(item) || IsExpanded(item))
    return true;
  return !(node->IsTreeLeaf() || GetChildrenCount(item, false) > 0 || node->GetChildCount() == 0);
}

void CTreeView::RefreshChildItems(const wxTreeItemId& item, bool bForce)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
    DoRefresh(GetNodeFromItemId(child), child, true, bForce);
}

// Wait count and freeze are raised and lowered in pairs at every level of the recursion. Since
// each level catches EBaseException itself, a child that fails is reported, both are still
// lowered, and its siblings are refreshed all the same.
void CTreeView::DoRefresh(CNodePtr node, const wxTreeItemId& item, bool bRecurse, bool bForce)
{
  if (!node)
    return;
  CApplication* pApp = m_bFrameFeedback ? CApplication::GetInstance() : nullptr;
  if (pApp != nullptr)
    pApp->IncrementWaitCount();
  Freeze();
  try
  {
    UpdateItem(GetNodeFromItemId(GetItemParent(item)), item, node);
    if (ShouldMergeChildren(node, item, bForce))
    {
      DoRefreshChildren(node, item, bForce);
      if (bRecurse)
        RefreshChildItems(item, bForce);
    }
  }
  catch (const EBaseException& e)
  {
    LogRefreshFailure(e.GetErrorMessage());
  }
  if (pApp != nullptr)
    pApp->DecrementWaitCount();
  Thaw();
}

// The guard turns away a refresh that arrives while another is running. A node without an item
// still matters when it lies above the view's own node: a deep refresh of it then refreshes the
// whole tree from the root.
void CTreeView::Refresh(CNodePtr node, bool bDeep)
{
  if (m_bRefreshGuard || !node)
    return;
  TValueGuard tGuard(m_bRefreshGuard, true);
  wxTreeItemId item = FindItem(node);
  if (item.IsOk())
    DoRefresh(node, item, bDeep, false);
  else if (bDeep && GetNode() && GetNode()->IsChildOf(node, 999999))
    DoRefresh(GetNode(), GetRootItem(), true, false);
}

void CTreeView::OnItemExpanding(wxTreeEvent& event)
{
  DoItemExpanding(event.GetItem());
}

void CTreeView::DoItemExpanding(wxTreeItemId item)
{
  if (CNodePtr node = GetNodeFromItemId(item))
  {
    node->DoTreeExpansion(GetOwnerPerspective());
    DoItemExpanding(node, item);
  }
  // With the context item gone, the next command goes to the selected node.
  m_tContextItem = wxTreeItemId();
}

void CTreeView::DoItemExpanding(CNodePtr node, wxTreeItemId item)
{
  CFrameBase* pFrame = m_bFrameFeedback ? GetMainFrameBase() : nullptr;
  if (pFrame != nullptr)
    pFrame->FreezeDisplayWindow();
  else
    Freeze();
  bool bLoaded = true;
  // Merged once listed (OnChildrenListed).
  if (AskToList(node))
    bLoaded = false;
  else if (!node->IsInitialised())
  {
    // Loading may report changes back to this view; the guard ignores them, since the merge below
    // picks up the result.
    TValueGuard tGuard(m_bRefreshGuard, true);
    try
    {
      node->Refresh(0, false, false);
    }
    catch (const EBaseException& e)
    {
      // The merge is skipped, so the dummy stays and the item can be expanded again for another
      // try.
      bLoaded = false;
      if (CFrameBase* pMain = GetMainFrameBase())
        pMain->DisplayWarningMsg(VCM::CString(e.GetErrorMessage()).wc_str());
    }
  }
  // Forced, because the item does not count as expanded yet while its expanding event is handled.
  if (bLoaded)
    DoRefresh(node, item, false, true);
  if (pFrame != nullptr)
    pFrame->ThawDisplayWindow(true);
  else
    Thaw();
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED)
    pApp->EnableWindowsAfterYield(true);
}

void CTreeView::ExpandNode(CNodePtr node)
{
  wxTreeItemId item = FindItem(node);
  if (!item.IsOk())
    return;
  Expand(item);
  // An item already expanded sends no expanding event, so its level is listed here in either case.
  DoItemExpanding(node, item);
}

void CTreeView::Populate()
{
  CNodePtr node = GetNode();
  if (!node)
  {
    DeleteAllItems();
    m_mapItems.clear();
    AddRoot(wxEmptyString);
    return;
  }
  wxTreeItemId root = GetRootItem();
  if (!root.IsOk())
    root = AddRoot(wxEmptyString);
  // SetItemData does not free the data it replaces, so the old one is deleted first.
  delete GetItemData(root);
  SetItemData(root, new CTreeViewItemData(root, node));
  RememberItem(node, root);
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
  // A node listed for the tree is asked by the expansion below.
  if (!IsListedForTree(node))
    node->Refresh(0, true, false);
  UpdateItem(CNodePtr(), root, node);
  // Called directly because a hidden root cannot be expanded and would never list its children
  // through the event.
  DoItemExpanding(node, root);
  if (!HasFlag(wxTR_HIDE_ROOT))
    Expand(root);
}

} // namespace VWX
} // namespace KOLVEX
