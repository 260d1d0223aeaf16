/*
 * Shows the server tree, opens a node's window as soon as it is selected, and keeps back and
 * forward histories. The histories hold node IDs, not tree items, and a map kept up to date by
 * RememberItem and ForgetItem turns an ID into its current item. Navigation works by selecting an
 * item, so it runs through the same selection handler, which opens the window and records the node
 * just left. SelectNode can also search down the tree for a node the map does not know.
 */
#include "VWXExplorerView.h"

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const long EXPLORER_STYLE = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE;

CNodePtr ServerRoot()
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return CNodePtr();
  return CNodePtr(pApp->GetServerNodeFactory().GetRootNode());
}

void LogSelectionFailure(const VCM::CString& strError)
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"Handled exception during tree item selection (%s)", strError.wc_str());
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(strText.wc_str(), false);
}

} // namespace

CExplorerView::CExplorerView(wxWindow* pParent, CPerspectivePtr perspective)
  : CExplorerView(pParent, perspective, ServerRoot())
{
}

CExplorerView::CExplorerView(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root)
  : CTreeView(pParent, perspective, root, EXPLORER_STYLE)
{
  // Ahead of the tree view's table: a selection opens at once, and the
  // delayed open must not follow.
  Bind(wxEVT_TREE_SEL_CHANGED, &CExplorerView::OnItemSelected, this);
}

CExplorerView::~CExplorerView()
{
  // Emptied here because virtual calls made meanwhile still reach this class's overrides and its
  // map is still alive. From the base destructor neither would hold.
  Empty();
  m_mapIdItems.clear();
  m_lForward.clear();
  m_lBack.clear();
}

void CExplorerView::RememberItem(CNode* pNode, wxTreeItemId item)
{
  CTreeView::RememberItem(pNode, item);
  m_mapIdItems[pNode->GetNodeID()] = item;
}

void CExplorerView::ForgetItem(CNode* pNode, wxTreeItemId item)
{
  CTreeView::ForgetItem(pNode, item);
  auto it = m_mapIdItems.find(pNode->GetNodeID());
  if (it != m_mapIdItems.end())
    m_mapIdItems.erase(it);
}

wxTreeItemId CExplorerView::ResolveHistoryEntry(uint32_t nNodeID) const
{
  auto it = m_mapIdItems.find(nNodeID);
  // An ID whose item no longer yields a node counts as gone, just like one missing from the map.
  if (it == m_mapIdItems.end() || !GetNodeFromItemId(it->second))
    return wxTreeItemId();
  return it->second;
}

void CExplorerView::PrepareNavigationList(THistory& list)
{
  // Only stale entries at the front are dropped; those further back go when they reach it. The
  // length limit then cuts from the oldest end.
  while (!list.empty() && !ResolveHistoryEntry(list.front()).IsOk())
    list.pop_front();
  while (list.size() > MOST_HISTORY)
    list.pop_back();
}

void CExplorerView::DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode)
{
  ForgetPendingOpenOf(item);
  if (!item.IsOk())
    return;
  CNodePtr node = GetNodeFromItemId(item);
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (node && perspective)
    perspective->OpenWindow(node, nMode, 0);
  // The tree takes the focus back after a default open. Other modes leave it where opening the
  // window put it.
  if (nMode == WND_LAUNCH_DEFAULT)
    SetFocus();
}

void CExplorerView::OnItemSelected(wxTreeEvent& event)
{
  CApplication* pApp = CApplication::GetInstance();
  // While the application is waiting, a selection neither opens anything nor enters the history.
  // The event is not skipped either, so no later handler sees it.
  if (pApp != nullptr && pApp->GetWaitCount() != 0)
    return;
  ClearPending();
  SetContextItem(event.GetItem());
  try
  {
    DoItemSelected(event.GetItem(), WND_LAUNCH_DEFAULT);
    // Recorded only after the open succeeded: an exception jumps past this, and the node left
    // behind does not enter the back history.
    if (CNodePtr previous = GetNodeFromItemId(event.GetOldItem()))
    {
      m_lBack.push_front(previous->GetNodeID());
      m_bPushedBack = true;
    }
  }
  catch (const EBaseException& e)
  {
    LogSelectionFailure(e.GetErrorMessage());
  }
  if (pApp != nullptr)
    pApp->EnableWindowsAfterYield(true);
}

bool CExplorerView::CanNavigateBack()
{
  PrepareNavigationList(m_lBack);
  return !m_lBack.empty();
}

bool CExplorerView::CanNavigateForward()
{
  PrepareNavigationList(m_lForward);
  return !m_lForward.empty();
}

void CExplorerView::DoNavigateBack()
{
  PrepareNavigationList(m_lBack);
  if (m_lBack.empty())
    return;
  CNodePtr current = GetSelectedNode();
  wxTreeItemId target = ResolveHistoryEntry(m_lBack.front());
  // Selecting the target can make the handler push the current node onto the back list, which has
  // to be undone. From C with back list B, A, selecting B gives C, B, A; the first pop removes C,
  // the second B, leaving A, and C goes onto the forward list. The flag tells whether the first
  // pop is due.
  m_bPushedBack = false;
  SelectItem(target);
  if (m_bPushedBack && !m_lBack.empty())
    m_lBack.pop_front();
  if (!m_lBack.empty())
    m_lBack.pop_front();
  if (current)
    m_lForward.push_front(current->GetNodeID());
}

void CExplorerView::DoNavigateForward()
{
  PrepareNavigationList(m_lForward);
  if (m_lForward.empty())
    return;
  wxTreeItemId target = ResolveHistoryEntry(m_lForward.front());
  // Taken off before the selection. The back list needs no care here, since the selection handler
  // records the node being left.
  m_lForward.pop_front();
  SelectItem(target);
}

bool CExplorerView::CanNavigateUp()
{
  wxTreeItemId selected = GetSelection();
  if (!selected.IsOk())
    return false;
  wxTreeItemId parent = GetItemParent(selected);
  return parent.IsOk() && !HasRootItem(parent);
}

void CExplorerView::DoNavigateUp()
{
  if (CanNavigateUp())
    SelectItem(GetItemParent(GetSelection()));
}

void CExplorerView::SyncToNode(CNodePtr node)
{
  wxTreeItemId item = FindItem(node);
  if (!item.IsOk())
    return;
  SelectItem(item);
  Expand(item);
}

void CExplorerView::SelectNode(CNodePtr node)
{
  // Without a start item only the map is consulted, so a node that has no item yet is left
  // unselected.
  SelectNode(wxTreeItemId(), node, false, true);
}

bool CExplorerView::SelectNode(wxTreeItemId start, CNodePtr node, bool bExpand, bool bUseMap)
{
  if (!node)
    return false;
  wxTreeItemId own = bUseMap ? FindItem(node) : wxTreeItemId();
  if (own.IsOk())
  {
    SelectItem(own);
    // A hidden root cannot be expanded in the toolkit's tree.
    if (bExpand && !IsHiddenRoot(own))
      Expand(own);
    EnsureVisible(own);
    return true;
  }
  if (!start.IsOk())
    return false;
  VCM::CArray<CNodePtr> aLeading(0);
  // The search descends only into children found in this list, and the target itself is matched
  // only if it is there too.
  node->GetAllParents(aLeading);
  auto fnLeads = [&](CNode* pNode) {
    for (int i = 0; i < aLeading.GetCount(); ++i)
    {
      if (static_cast<CNode*>(aLeading[i]) == pNode)
        return true;
    }
    return false;
  };
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(start, cookie); child.IsOk(); child = GetNextChild(start, cookie))
  {
    CNodePtr childNode = GetNodeFromItemId(child);
    if (!childNode || !fnLeads(childNode))
      continue;
    // Done before descending, because the recursive call walks only the items already in the tree.
    DoItemExpanding(childNode, child);
    if (static_cast<CNode*>(childNode) == static_cast<CNode*>(node))
    {
      ExpandParentConnectionNode(child);
      SelectItem(child);
      if (bExpand)
        Expand(child);
      return true;
    }
    if (!childNode->IsInitialised())
      childNode->Refresh(0, false, false);
    // The map is not tried again below the first call. Once the node is found, each enclosing call
    // expands its own start unless that is the hidden root; if this branch fails, the loop goes on
    // to the next sibling.
    if (SelectNode(child, node, bExpand, false))
    {
      if (!IsHiddenRoot(start))
        Expand(start);
      return true;
    }
  }
  return false;
}

void CExplorerView::SelectChildItem(CNodePtr node, bool bExpand)
{
  wxTreeItemId item = FindItem(node);
  if (!item.IsOk())
    return;
  ExpandParentConnectionNode(item);
  SelectItem(item);
  if (bExpand)
    Expand(item);
}

void CExplorerView::ExpandParentConnectionNode(wxTreeItemId item)
{
  // The walk starts at the item itself and stops at the nearest connection node, so nothing above
  // that is expanded.
  for (wxTreeItemId walk = item; walk.IsOk(); walk = GetItemParent(walk))
  {
    CNodePtr node = GetNodeFromItemId(walk);
    if (node && node.GetType() == NODE_TYPE_CONNECTION)
    {
      node->DoTreeExpansion(GetOwnerPerspective());
      return;
    }
  }
}

void CExplorerView::CollapseServerNode(CConnectionNodePtr node)
{
  CNode* pServer = static_cast<CNode*>(CNodePtr(node));
  wxTreeItemId root = GetRootItem();
  // A null server must stop here, as it would compare equal to a top item that has no node.
  if (pServer == nullptr || !root.IsOk())
    return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId top = GetFirstChild(root, cookie); top.IsOk(); top = GetNextChild(root, cookie))
  {
    if (static_cast<CNode*>(GetNodeFromItemId(top)) != pServer)
      continue;
    Collapse(top);
    ForgetInputBelow(top, true);
    wxTreeItemIdValue childCookie;
    // The node references go while the children still exist, since stepping to the next child
    // needs the current one. The items themselves are deleted together afterwards, and the
    // server's own item stays.
    for (wxTreeItemId child = GetFirstChild(top, childCookie); child.IsOk(); child = GetNextChild(top, childCookie))
      DeleteItemNodeRef(child);
    DeleteChildren(top);
    return;
  }
}

} // namespace VWX
} // namespace KOLVEX
