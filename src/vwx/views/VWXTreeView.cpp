/*
 * Sets up the tree control and looks up which node an item shows and which item shows a node. Item
 * to node goes through the item's data and node to item through m_mapItems, so the two have to
 * change together: RememberItem when an item is made, ForgetItem before it goes. Selecting by node
 * and RefreshAll build on these lookups. The child walk and the item texts are virtual, so a
 * derived view can filter or rename nodes without touching the merge that calls them.
 */
#include "VWXTreeView.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXTreeViewDnDDropTarget.h"
#include "VWXTreeViewItemData.h"

#include <wx/accel.h>

namespace KOLVEX {
namespace VWX {

VCM::CStopWatch s_oStopWatch;

namespace {

const int DARK_THEME = 2;

} // namespace

// A missing main frame counts as not dark, so the twist buttons are set then too. A style with
// wxTR_HIDE_ROOT comes back with wxTR_NO_LINES and wxTR_LINES_AT_ROOT added, whatever the theme.
long GetStyle(long nStyle)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr || pFrame->GetGUITheme() != DARK_THEME)
    nStyle |= wxTR_TWIST_BUTTONS;
  nStyle |= wxTR_NO_LINES;
  if ((nStyle & wxTR_HIDE_ROOT) != 0)
    nStyle |= wxTR_LINES_AT_ROOT;
  return nStyle;
}

wxBEGIN_EVENT_TABLE(CTreeView, wxTreeCtrl)
  EVT_TREE_ITEM_MENU(wxID_ANY, CTreeView::OnTreeItemMenu)
  EVT_LEFT_DOWN(CTreeView::OnLeftDown)
  EVT_RIGHT_DOWN(CTreeView::OnMouseClick)
  EVT_MIDDLE_DOWN(CTreeView::OnMouseClick)
  EVT_KEY_DOWN(CTreeView::OnKeyDown)
  EVT_TREE_ITEM_RIGHT_CLICK(wxID_ANY, CTreeView::OnTreeItemRightClick)
  EVT_TREE_ITEM_EXPANDING(wxID_ANY, CTreeView::OnItemExpanding)
  EVT_TREE_BEGIN_DRAG(wxID_ANY, CTreeView::OnTreeBeginDrag)
  EVT_TREE_SEL_CHANGED(wxID_ANY, CTreeView::OnSelChanged)
  EVT_MENU(20127, CTreeView::OnOpenNewTab)
  EVT_MENU(20128, CTreeView::OnOpenNewWindow)
  EVT_UPDATE_UI_RANGE(20127, 20128, CTreeView::OnUpdateOpenNewTab)
  EVT_LEFT_DCLICK(CTreeView::OnDoubleClick)
  EVT_IDLE(CTreeView::OnIdle)
wxEND_EVENT_TABLE()

// The virtual handlers are reached through their slots: the table names
// the base's, and a derived view's override is what runs.
CTreeView::CTreeView(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr node, long nStyle)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, GetStyle(nStyle)),
    IWndDetail(perspective, WND_TYPE_TREE_VIEW, false),
    m_bRefreshGuard(false),
    m_bFollowing(false),
    m_nSelectionTime(0),
    m_bFrameFeedback(true),
    m_tPendingTimer(this)
{
  m_mapItems.reserve(16);
  SetNode(node);
  AddRoot(L"Kolvex");
  SetDropTarget(new CTreeViewDnDDropTarget(this));
  s_oStopWatch.Start();
  CreateAccelerators();
  if (CFrameBase* pFrame = GetMainFrameBase())
  {
    SetBackgroundColour(pFrame->GetThemeBackgroundColour());
    SetForegroundColour(pFrame->GetThemeForegroundColour());
  }
  // The timer gets its id only when it is constructed, so its handler cannot stand in the static
  // event table.
  Bind(wxEVT_TIMER, &CTreeView::OnPendingTimer, this, m_tPendingTimer.GetId());
}

CTreeView::~CTreeView()
{
  m_tPendingTimer.Stop();
  m_mapItems.clear();
}

void CTreeView::CreateAccelerators()
{
  // These ids lie within 20000 to 20393, the range ProcessEvent hands to RouteCommand, so a key
  // reaches the context or selected node just as a menu command does.
  wxAcceleratorEntry aEntries[8];
  aEntries[0].Set(wxACCEL_NORMAL, WXK_DELETE, 20166);
  aEntries[1].Set(wxACCEL_CTRL, 'C', 20171);
  aEntries[2].Set(wxACCEL_CTRL, 'X', 20301);
  aEntries[3].Set(wxACCEL_CTRL, 'V', 20300);
  aEntries[4].Set(wxACCEL_CTRL, 'F', 20303);
  aEntries[5].Set(wxACCEL_NORMAL, WXK_F3, 20305);
  aEntries[6].Set(wxACCEL_SHIFT, WXK_F3, 20306);
  aEntries[7].Set(wxACCEL_CTRL, 'G', 20326);
  SetAcceleratorTable(wxAcceleratorTable(8, aEntries));
}

int32_t CTreeView::Now()
{
  return static_cast<int32_t>(s_oStopWatch.Time());
}

// The dummy item and the bare root added by the constructor carry no data; both give a null node.
CNodePtr CTreeView::GetNodeFromItemId(wxTreeItemId item) const
{
  if (!item.IsOk())
    return CNodePtr();
  CTreeViewItemData* pData = dynamic_cast<CTreeViewItemData*>(GetItemData(item));
  return pData != nullptr ? pData->GetNode() : CNodePtr();
}

wxTreeItemId CTreeView::FindItem(CNode* pNode) const
{
  auto it = m_mapItems.find(pNode);
  return it != m_mapItems.end() ? it->second : wxTreeItemId();
}

void CTreeView::RememberItem(CNode* pNode, wxTreeItemId item)
{
  m_mapItems[pNode] = item;
}

void CTreeView::ForgetItem(CNode* pNode, wxTreeItemId item)
{
  (void)item;
  m_mapItems.erase(pNode);
}

CNodePtr CTreeView::GetSelectedNode()
{
  return GetNodeFromItemId(GetSelection());
}

void CTreeView::SelectNode(CNodePtr node)
{
  SelectNodeIfPossible(node);
}

void CTreeView::FollowNode(CNodePtr node)
{
  // SelectItem sends its selection event before it returns, so OnSelChanged still sees the flag
  // and clears the pending open instead of arming one.
  TValueGuard tFollowing(m_bFollowing, true);
  SelectNode(node);
}

// True means that a selectable item was found and asked for; a hidden root cannot be selected and
// counts as not found.
bool CTreeView::SelectNodeIfPossible(CNodePtr node)
{
  wxTreeItemId item = FindItem(node);
  if (!item.IsOk() || IsHiddenRoot(item))
    return false;
  SelectItem(item);
  return true;
}

bool CTreeView::UpdateUI(CNodePtr node, unsigned int nCommand)
{
  if (!node)
    return false;
  CNodePtr root = GetNode();
  if (root && root->OnChildTreeUpdateUI(nCommand, node))
    return true;
  return node->OnTreeUpdateUI(nCommand);
}

VCM::CString CTreeView::GetTreeTxt(CNodePtr parent, CNodePtr node)
{
  if (parent)
    return parent->GetChildTreeTxt(node);
  if (node)
    return node->GetTreeTxt();
  return VCM::CString();
}

// Skips what IncludeChildNode turns down: with children A, B, C and A and B excluded, the first
// call already gives C, and the cursor goes on from there.
bool CTreeView::GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  if (!node->GetFirstTreeChildItem(child, nCursor))
    return false;
  if (IncludeChildNode(child))
    return true;
  return GetNextChildItem(node, child, nCursor);
}

bool CTreeView::GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  while (node->GetNextTreeChildItem(child, nCursor))
  {
    if (IncludeChildNode(child))
      return true;
  }
  return false;
}

void CTreeView::RefreshAll()
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(GetRootItem(), cookie); child.IsOk(); child = GetNextChild(GetRootItem(), cookie))
  {
    // Refresh merges only below the child it is given, so the walk over the top level keeps its
    // place.
    if (CNodePtr node = GetNodeFromItemId(child))
      Refresh(node, true);
  }
}

void CTreeView::Empty()
{
  SetNode(CNodePtr());
  // Both ids go before the items do; a timer still armed then finds nothing pending and opens
  // nothing.
  m_tPendingItem = wxTreeItemId();
  m_tContextItem = wxTreeItemId();
  DeleteAllItems();
  m_mapItems.clear();
  // What was still to come into the items goes with them.
  m_mapSlicing.clear();
  m_setAwaited.clear();
}

} // namespace VWX
} // namespace KOLVEX
