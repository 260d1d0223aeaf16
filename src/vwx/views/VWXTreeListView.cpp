// The tree-list view's rows, its maps from nodes to rows, and the merges
// that keep the rows in step with the nodes.

#include "VWXTreeListView.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"
#include "VWXTreeListViewItemData.h"

#include <wx/log.h>
#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

CTreeListView::CTreeListView(wxWindow* pParent, CPerspectivePtr perspective)
  : CTreeListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
    IWndDetail(perspective, WND_TYPE_TREE_LIST_VIEW, false), m_bRefreshing(false)
{
  CreateAccelerators();
}

CTreeListView::~CTreeListView()
{
  ClearNodeItemMap();
  m_aRefreshItems.RemoveAll(true);
  m_aRegisterItems.RemoveAll(true);
}

void CTreeListView::Populate()
{
  CNodePtr node = GetNode();
  if (!node)
    return;
  // -1 means that no sort column has been chosen yet; the first column, not reversed, is set
  // before the children are listed below.
  if (node->GetListSortCol() == -1)
  {
    node->SetListSortCol(0);
    node->SetReverseOrder(false);
  }
  // The maps must be empty before the top row is registered: an entry left under the same id would
  // turn the node into one with several rows, and GetItemIdFromNode would no longer find it.
  ClearNodeItemMap();
  ClearColumns();
  // A stored width of 0 or less asks for autosizing, while 120 is taken as it is. Format 1 aligns
  // right, 2 centres, and other values align left.
  for (int nColumn = 0; nColumn < node->GetListColCount(); ++nColumn)
  {
    const int nWidth = node->GetListColWidth(nColumn);
    const int nFormat = node->GetListColFormat(nColumn);
    const wxAlignment eAlign = nFormat == 1 ? wxALIGN_RIGHT : nFormat == 2 ? wxALIGN_CENTRE : wxALIGN_LEFT;
    AppendColumn(wxString(node->GetListColHeader(nColumn)), nWidth <= 0 ? wxCOL_WIDTH_AUTOSIZE : nWidth, eAlign,
                 wxCOL_RESIZABLE | wxCOL_SORTABLE);
  }
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
  // The columns must exist by now, because UpdateItem writes one text for each column the control
  // has. The children are listed before Expand, so the row opens on them and not on its dummy.
  const wxTreeItemId item = AppendItem(GetRootItem(), node);
  DoItemExpanding(node, item);
  Expand(item);
  Select(item);
}

void CTreeListView::RefreshAll()
{
  Refresh(GetNode(), true);
}

void CTreeListView::Refresh(CNodePtr node, bool bRecurse)
{
  if (m_bRefreshing)
    return;
  // Held until the method returns: a refresh asked for by a node in the meantime ends at the test
  // above, and ProcessEvent routes no commands.
  TValueGuard tGuard(m_bRefreshing, true);
  CNodePtr viewNode = GetNode();
  // A node that fails to refresh keeps what it holds, and that is merged.
  try
  {
    if (node)
      node->Refresh(0, false, false);
    if (viewNode)
      viewNode->Refresh(0, false, false);
  }
  catch (const EBaseException& e)
  {
    wxLogWarning(L"Handled exception whilst refreshing tree (%s)", e.GetErrorMessage().wc_str());
  }
  wxTreeItemId item;
  // The view's node goes straight to the top row, which works even when further rows show the same
  // node. Other nodes are looked up as single rows first, then as several. Those rows are copied
  // to m_aRefreshItems, because the merges change the maps while the loop runs.
  if (node && node == viewNode)
    DoRefresh(node, GetFirstChild(GetRootItem()), true, false);
  else if (GetItemIdFromNode(node, item))
    DoRefresh(node, item, bRecurse, false);
  else if (GetItemIdsFromNode(node, m_aRefreshItems))
  {
    for (int i = 0; i < m_aRefreshItems.GetCount(); ++i)
    {
      // A merge of one may have taken another away.
      if (IsItemOf(node, m_aRefreshItems[i]))
        DoRefresh(node, m_aRefreshItems[i], bRecurse, false);
    }
    m_aRefreshItems.RemoveAll(false);
  }
}

void CTreeListView::OnNavigateAway(bool bClosing)
{
  // The widths go into the node, so they are saved while the view still has one; SaveColWidths
  // itself does not test for null.
  if (GetNode())
    SaveColWidths();
  // DeleteAllItems does not go through UnregisterNodeItem, so the maps are cleared separately. The
  // release comes last because the pool may lend the view out again, and it must then hold no
  // rows, map entries or node.
  DeleteAllItems();
  ClearNodeItemMap();
  SetNode(CNodePtr());
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (!bClosing && perspective)
    perspective->ReleaseTreeListView(this);
}

void CTreeListView::SyncToNode(CNodePtr node)
{
  wxTreeItemId item;
  if (!GetItemIdFromNode(node, item))
    return;
  Select(item);
  // Starts at the row itself, so that it opens too, then climbs to the top-level row and stops
  // short of the hidden root.
  for (wxTreeItemId shown = item; shown.IsOk() && shown != GetRootItem(); shown = GetItemParent(shown))
  {
    if (!IsExpanded(shown))
      Expand(shown);
  }
}

void CTreeListView::SelectNode(CNodePtr node)
{
  wxTreeItemId item;
  if (GetItemIdFromNode(node, item))
    Select(item);
}

bool CTreeListView::GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  return node->GetFirstFilteredListChildItem(child, nCursor, wxGetTopLevelParent(GetParent())->GetId());
}

bool CTreeListView::GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  return node->GetNextFilteredListChildItem(child, nCursor, wxGetTopLevelParent(GetParent())->GetId());
}

// A derived view that answers false keeps the child out of the merge; a row the child already has
// is then deleted as stale.
bool CTreeListView::IncludeChildNode(CNodePtr)
{
  return true;
}

VCM::CString CTreeListView::GetColumnText(int nColumn, CNodePtr node)
{
  return node->GetListColTxt(nColumn);
}

void CTreeListView::SaveColWidths()
{
  CNodePtr node = GetNode();
  for (unsigned int nColumn = 0; nColumn < GetColumnCount(); ++nColumn)
    node->SetListColWidth(static_cast<int>(nColumn), GetColumnWidth(nColumn));
}

EImageId CTreeListView::GetItemImage(CNodePtr node, bool bExpanded)
{
  return node->GetTreeImage(bExpanded);
}

void CTreeListView::DoItemSelected(const wxTreeItemId&, bool) {}

wxTreeItemId CTreeListView::AppendItem(const wxTreeItemId& parent, CNodePtr node)
{
  return InitialiseItem(CTreeListCtrl::AppendItem(parent, wxString()), node);
}

wxTreeItemId CTreeListView::InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, CNodePtr node)
{
  if (!previous.IsOk())
    return PrependItem(parent, node);
  return InitialiseItem(CTreeListCtrl::InsertItem(parent, previous, wxString()), node);
}

wxTreeItemId CTreeListView::PrependItem(const wxTreeItemId& parent, CNodePtr node)
{
  return InitialiseItem(CTreeListCtrl::PrependItem(parent, wxString()), node);
}

// Every row made for a node passes through here. With a null node the row stays bare, without item
// data or map entry.
wxTreeItemId CTreeListView::InitialiseItem(const wxTreeItemId& item, CNodePtr node)
{
  if (!item.IsOk() || !node)
    return item;
  RegisterNodeItem(node, item);
  SetItemData(item, new CTreeListViewItemData(item, node));
  UpdateItem(item, node);
  // The dummy child makes the row expandable. A node not initialised gets one because its children
  // are unknown; an initialised node gets one only if it has children, so a count of 0 leaves the
  // row plain.
  if (!node->IsTreeLeaf() && (!node->IsInitialised() || node->GetChildCount() > 0))
    AppendDummyItem(item);
  return item;
}

// The dummy gets no item data, and that is how GetNodeFromItemId and FindChildItem tell it from a
// node's row.
wxTreeItemId CTreeListView::AppendDummyItem(const wxTreeItemId& parent)
{
  return CTreeListCtrl::AppendItem(parent, wxString());
}

void CTreeListView::UpdateItem(const wxTreeItemId& item, CNodePtr node)
{
  if (!item.IsOk() || !node)
    return;
  for (unsigned int nColumn = 0; nColumn < GetColumnCount(); ++nColumn)
    SetItemText(item, nColumn, wxString(GetColumnText(static_cast<int>(nColumn), node)));
  SetItemImage(item, GetItemImage(node, false), GetItemImage(node, true));
}

void CTreeListView::DeleteItem(const wxTreeItemId& item)
{
  if (!item.IsOk())
    return;
  // Descendants are deleted one by one so that each leaves the maps. The first child is fetched
  // anew each time because the last one is gone.
  for (wxTreeItemId child = GetFirstChild(item); child.IsOk(); child = GetFirstChild(item))
    DeleteItem(child);
  // Must come before the control deletes the row, since the node is read from the row's item data.
  UnregisterNodeItem(item);
  CTreeListCtrl::DeleteItem(item);
}

// An id is in one map or the other, not in both. For node 7, row A goes into the single map; a
// second row B moves the id to the multiple map as [A, B]; a third row is added to that array in
// place. Rows are not checked for duplicates, so register each row once.
void CTreeListView::RegisterNodeItem(CNodePtr node, const wxTreeItemId& item)
{
  if (!node)
    return;
  const unsigned int nId = node->GetNodeID();
  VCM::CArray<wxTreeItemId>* pItems = nullptr;
  if (m_mapNodeMultiItems.GetPtrAt(nId, pItems))
  {
    pItems->Add(item);
    return;
  }
  wxTreeItemId existing;
  if (m_mapNodeItems.GetAt(nId, existing))
  {
    m_aRegisterItems.RemoveAll(false);
    m_aRegisterItems.Add(existing);
    m_aRegisterItems.Add(item);
    m_mapNodeMultiItems.SetAt(nId, m_aRegisterItems);
    m_mapNodeItems.RemoveAt(nId);
    m_aRegisterItems.RemoveAll(false);
    return;
  }
  m_mapNodeItems.SetAt(nId, item);
}

// Undoes RegisterNodeItem: removing A from [A, B] puts the id back into the single map with B, so
// that GetItemIdFromNode finds it again. Dummies have no node and are ignored.
void CTreeListView::UnregisterNodeItem(const wxTreeItemId& item)
{
  CNodePtr node = GetNodeFromItemId(item);
  if (!node)
    return;
  const unsigned int nId = node->GetNodeID();
  wxTreeItemId existing;
  if (m_mapNodeItems.GetAt(nId, existing))
  {
    if (existing == item)
      m_mapNodeItems.RemoveAt(nId);
    return;
  }
  // This fetches a copy, so the shortened array has to be written back when two or more rows
  // remain.
  if (!m_mapNodeMultiItems.GetAt(nId, m_aRegisterItems))
    return;
  m_aRegisterItems.RemoveValue(item);
  if (m_aRegisterItems.GetCount() == 1)
  {
    m_mapNodeItems.SetAt(nId, m_aRegisterItems[0]);
    m_mapNodeMultiItems.RemoveAt(nId);
  }
  else
    m_mapNodeMultiItems.SetAt(nId, m_aRegisterItems);
  m_aRegisterItems.RemoveAll(false);
}

void CTreeListView::ClearNodeItemMap()
{
  m_mapNodeItems.RemoveAll(false);
  m_mapNodeMultiItems.RemoveAll(false);
}

bool CTreeListView::GetItemIdFromNode(CNodePtr node, wxTreeItemId& item) const
{
  return node && m_mapNodeItems.GetAt(node->GetNodeID(), item);
}

bool CTreeListView::GetItemIdsFromNode(CNodePtr node, VCM::CArray<wxTreeItemId>& aItems) const
{
  aItems.RemoveAll(false);
  return node && m_mapNodeMultiItems.GetAt(node->GetNodeID(), aItems);
}

// Asks both maps because a merge can move the id between them: if B lay below A and went with A's
// merge, [A, B] is now the single row A. The node must not be null.
bool CTreeListView::IsItemOf(CNodePtr node, const wxTreeItemId& item) const
{
  wxTreeItemId single;
  if (m_mapNodeItems.GetAt(node->GetNodeID(), single))
    return single == item;
  VCM::CArray<wxTreeItemId>* pItems = nullptr;
  return m_mapNodeMultiItems.GetPtrAt(node->GetNodeID(), pItems) && pItems->Find(item);
}

CNodePtr CTreeListView::GetNodeFromItemId(const wxTreeItemId& item) const
{
  const CTreeListViewItemData* pData = dynamic_cast<const CTreeListViewItemData*>(GetItemData(item));
  return pData == nullptr ? CNodePtr() : pData->GetNode();
}

CNodePtr CTreeListView::GetSelectedNode() const
{
  return GetNodeFromItemId(GetSelection());
}

void CTreeListView::DoRefresh(CNodePtr node, const wxTreeItemId& item, bool bRecurse, bool bRefreshNodes)
{
  if (!node)
    return;
  CApplication* pApp = CApplication::GetInstance();
  pApp->IncrementWaitCount();
  // An EBaseException is logged at the level where it occurs, so a failing child does not stop the
  // merge of its siblings. Anything else lowers the wait count before it travels on; a count left
  // raised would make OnItemSelected drop later selections.
  try
  {
    UpdateItem(item, node);
    DoRefreshChildren(node, item, bRefreshNodes);
    if (bRecurse && node->IsInitialised())
    {
      // Merging a child changes only the rows below it, so stepping on to its next sibling stays
      // valid. Dummies yield no node and are passed over.
      for (wxTreeItemId child = GetFirstChild(item); child.IsOk(); child = GetNextSibling(child))
      {
        CNodePtr childNode = GetNodeFromItemId(child);
        if (childNode)
          DoRefresh(childNode, child, true, bRefreshNodes);
      }
    }
  }
  catch (const EBaseException& e)
  {
    wxLogWarning(L"Handled exception whilst refreshing tree (%s)", e.GetErrorMessage().wc_str());
  }
  catch (...)
  {
    pApp->DecrementWaitCount();
    throw;
  }
  pApp->DecrementWaitCount();
}

void CTreeListView::DoRefreshChildren(CNodePtr node, const wxTreeItemId& item, bool bRefreshNode)
{
  // A node not initialised, when no refresh is asked for, keeps its dummy and is listed once it is
  // expanded.
  if (bRefreshNode)
    node->Refresh(0, false, false);
  else if (!node->IsInitialised())
    return;
  // Rows up to previous are settled, and current is the first one not yet matched. With rows A, B,
  // C and children A, C, D, A is kept, B is deleted on the way to C, and D is appended. With rows
  // A, C and children A, B, C, B is inserted after A and C stays current.
  wxTreeItemId previous;
  wxTreeItemId current = GetFirstChild(item);
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(node, child, nCursor); bMore; bMore = GetNextChildItem(node, child, nCursor))
  {
    if (!IncludeChildNode(child))
      continue;
    // The search only looks forward. If rows A, B meet children B, A, B is kept, A is deleted, and
    // A comes back as a new row without its expanded subtree.
    const wxTreeItemId match = current.IsOk() ? FindChildItem(current, child) : wxTreeItemId();
    if (!current.IsOk())
      previous = AppendItem(item, child);
    else if (match.IsOk())
    {
      DeleteItemsFrom(GetItemAfter(item, previous), match);
      UpdateItem(match, child);
      previous = match;
    }
    else
      previous = InsertItem(item, previous, child);
    current = GetItemAfter(item, previous);
  }
  // What is left is stale, or the dummy.
  DeleteItemsFrom(current, wxTreeItemId());
}

wxTreeItemId CTreeListView::GetItemAfter(const wxTreeItemId& parent, const wxTreeItemId& previous) const
{
  return previous.IsOk() ? GetNextSibling(previous) : GetFirstChild(parent);
}

wxTreeItemId CTreeListView::FindChildItem(wxTreeItemId item, const CNode* pNode) const
{
  for (; item.IsOk(); item = GetNextSibling(item))
  {
    const CTreeListViewItemData* pData = dynamic_cast<const CTreeListViewItemData*>(GetItemData(item));
    if (pData == nullptr)
      return wxTreeItemId();
    // Compares node objects, not ids: a new object with the same id gets a new row.
    if (static_cast<const CNode*>(pData->GetNode()) == pNode)
      return item;
  }
  return wxTreeItemId();
}

void CTreeListView::DeleteItemsFrom(wxTreeItemId item, const wxTreeItemId& end)
{
  while (item.IsOk() && item != end)
  {
    // The next sibling is read before the deletion, which would invalidate the row. A null end
    // deletes through to the last sibling.
    const wxTreeItemId next = GetNextSibling(item);
    DeleteItem(item);
    item = next;
  }
}

void CTreeListView::DoItemExpanding(CNodePtr node, const wxTreeItemId& item)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame != nullptr)
    pFrame->FreezeDisplayWindow();
  // The flag is set only for the node's refresh and drops before the merge. A failure becomes a
  // warning, so the window is thawed and the merge still runs on what the node holds.
  try
  {
    TValueGuard tGuard(m_bRefreshing, true);
    node->Refresh(0, false, false);
  }
  catch (const EBaseException& e)
  {
    if (pFrame != nullptr)
      pFrame->DisplayWarningMsg(wxString(e.GetErrorMessage()));
  }
  if (pFrame != nullptr)
    pFrame->ThawDisplayWindow(true);
  // Not recursive: one level is listed, and deeper rows wait for their own expansion.
  DoRefresh(node, item, false, true);
}

} // namespace VWX
} // namespace KOLVEX
