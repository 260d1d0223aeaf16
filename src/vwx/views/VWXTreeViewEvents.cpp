// The tree view's input: the delayed open of a selection, clicks, the
// context menu and the routing of commands to the nodes.

#include "VWXTreeView.h"

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int32_t REST_MS = 100;
const int FIRST_ROUTED = 20000;
const int LAST_ROUTED = 20393;
// A node with more children is not expanded when its menu closes.
const int MOST_EXPANDED_CHILDREN = 99;

// What the input lock swallows: every press and key, so that neither a
// click nor the keyboard selects or expands an item.
bool IsUserInput(wxEventType nType)
{
  return nType == wxEVT_LEFT_DOWN || nType == wxEVT_LEFT_UP || nType == wxEVT_LEFT_DCLICK ||
         nType == wxEVT_RIGHT_DOWN || nType == wxEVT_RIGHT_UP || nType == wxEVT_RIGHT_DCLICK ||
         nType == wxEVT_MIDDLE_DOWN || nType == wxEVT_MIDDLE_UP || nType == wxEVT_MIDDLE_DCLICK ||
         nType == wxEVT_KEY_DOWN || nType == wxEVT_KEY_UP || nType == wxEVT_CHAR ||
         nType == wxEVT_CONTEXT_MENU;
}

} // namespace

// A pending item also arms a timer for the rest of the wait: a keyboard
// selection followed by no input brings no idle event to open it.
void CTreeView::SetPending(wxTreeItemId item)
{
  m_tPendingItem = item;
  m_nSelectionTime = Now();
  if (item.IsOk())
    m_tPendingTimer.StartOnce(REST_MS + 1);
  else
    m_tPendingTimer.Stop();
}

void CTreeView::ClearPending()
{
  SetPending(wxTreeItemId());
}

void CTreeView::OpenPendingIfRested()
{
  if (!m_tPendingItem.IsOk() || m_nSelectionTime + REST_MS >= Now())
    return;
  OpenPendingNow();
}

void CTreeView::OpenPendingNow()
{
  wxTreeItemId item = m_tPendingItem;
  m_tPendingItem = wxTreeItemId();
  m_tPendingTimer.Stop();
  DoItemSelected(item, WND_LAUNCH_CURRENT_TAB);
}

void CTreeView::OnPendingTimer(wxTimerEvent& /*event*/)
{
  OpenPendingIfRested();
  if (m_tPendingItem.IsOk())
  {
    const int32_t nLeft = m_nSelectionTime + REST_MS + 1 - Now();
    m_tPendingTimer.StartOnce(nLeft > 0 ? nLeft : 1);
  }
}

void CTreeView::OnIdle(wxIdleEvent& event)
{
  OpenPendingIfRested();
  event.Skip();
}

// A selection that follows the shown node also ends a pending open: the
// item the user picked before is no longer the one selected.
void CTreeView::OnSelChanged(wxTreeEvent& event)
{
  if (m_bFollowing)
    ClearPending();
  else
    SetPending(event.GetItem());
  event.Skip();
}

void CTreeView::OnLeftDown(wxMouseEvent& event)
{
  int nFlags = 0;
  wxTreeItemId item = HitTest(event.GetPosition(), nFlags);
  if (item.IsOk() && (nFlags & wxTREE_HITTEST_ONITEM) != 0)
    SetPending(item);
  event.Skip();
}

void CTreeView::OnTreeItemRightClick(wxTreeEvent& event)
{
  SetPending(wxTreeItemId());
  m_nSelectionTime = 0;
  m_tContextItem = event.GetItem();
}

// The item opens now: its pending open would fill the same window again
// after the rest and drop what the user did in it meanwhile.
void CTreeView::ForgetPendingOpenOf(const wxTreeItemId& item)
{
  if (m_tPendingItem.IsOk() && m_tPendingItem == item)
    ClearPending();
}

void CTreeView::DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode)
{
  CNodePtr node = GetNodeFromItemId(item);
  if (!node)
    return;
  ForgetPendingOpenOf(item);
  try
  {
    OpenWindow(node, nMode);
  }
  catch (const EBaseException& e)
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Handled exception whilst refreshing tree (%s)",
                            VCM::CString(e.GetErrorMessage()).wc_str());
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayWarningMsg(strText.wc_str());
  }
}

void CTreeView::OpenWindow(CNodePtr node, TWndLaunchMode nMode)
{
  if (node->GetRefreshOnOpen())
    node->RefreshUnlessWindowLists(true);
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (perspective)
    perspective->OpenWindow(node, nMode, 0);
}

void CTreeView::OnDoubleClick(wxMouseEvent& event)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED)
  {
    int nFlags = 0;
    if (CNodePtr node = GetNodeFromItemId(HitTest(event.GetPosition(), nFlags)))
      node->OnTreeActivateItem(GetOwnerPerspective());
  }
  event.Skip();
}

void CTreeView::OnOpenNewTab(wxCommandEvent& /*event*/)
{
  DoItemSelected(m_tContextItem, WND_LAUNCH_NEW_TAB);
}

void CTreeView::OnOpenNewWindow(wxCommandEvent& /*event*/)
{
  DoItemSelected(m_tContextItem, WND_LAUNCH_NEW_FRAME);
}

void CTreeView::OnUpdateOpenNewTab(wxUpdateUIEvent& event)
{
  wxArrayTreeItemIds aSelected;
  bool bEnable = false;
  if (GetSelections(aSelected) == 1)
  {
    CNodePtr node = GetNodeFromItemId(aSelected[0]);
    bEnable = node && node->CanOpen();
  }
  event.Enable(bEnable);
}

size_t CTreeView::CountDescendants(wxTreeItemId item)
{
  return item.IsOk() ? GetChildrenCount(item, true) : 0;
}

void CTreeView::OnTreeItemMenu(wxTreeEvent& event)
{
  SetFocus();
  m_tContextItem = event.GetItem();
  CNodePtr node = GetNodeFromItemId(m_tContextItem);
  CCommonMenu tMenu(this, false, false, false);
  if (node)
    node->PopulateTreeMenu(tMenu);
  tMenu.Finalise(node, GetNode(), this);
  size_t nBefore = CountDescendants(m_tContextItem);
  if (nBefore == 1)
  {
    wxTreeItemIdValue cookie;
    if (GetItemText(GetFirstChild(m_tContextItem, cookie)).empty())
      nBefore = 0;
  }
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr)
    pApp->EnableWindowsAfterYield(false);
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->PopupMenu(tMenu);
  if (pApp != nullptr && pApp->GetWaitCount() != 0)
    return;
  m_tContextItem = wxTreeItemId();
  if (!node)
    return;
  wxTreeItemId item = FindItem(node);
  if (item.IsOk() && CountDescendants(item) > nBefore && node->GetChildCount() <= MOST_EXPANDED_CHILDREN)
    Expand(item);
}

bool CTreeView::ProcessEvent(wxEvent& event)
{
  if (m_bInputLock && IsUserInput(event.GetEventType()))
    return true;
  if (m_bRefreshGuard)
    return wxTreeCtrl::ProcessEvent(event);
  const wxEventType nType = event.GetEventType();
  const int nId = event.GetId();
  if ((nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI) || nId < FIRST_ROUTED || nId > LAST_ROUTED)
    return wxTreeCtrl::ProcessEvent(event);
  return RouteCommand(event);
}

// A command given before the selection's window opened comes after it, in
// the order the user gave them: opened later, inside the command's wait on
// the server, it would replace the window the command is still making.
bool CTreeView::RouteCommand(wxEvent& event)
{
  if (GetEventHashTable().HandleEvent(event, this))
    return true;
  if (event.GetEventType() == wxEVT_MENU && m_tPendingItem.IsOk() && !CApplication::IsInstanceYielding())
    OpenPendingNow();
  CNodePtr target = GetNodeFromItemId(m_tContextItem);
  if (!target)
    target = GetSelectedNode();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (!target)
    return pFrame != nullptr && pFrame->ProcessEvent(event);
  try
  {
    if (RouteToNode(event, target))
      return true;
  }
  catch (const EBaseException& e)
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Unhandled exception - %s", VCM::CString(e.GetErrorMessage()).wc_str());
    if (pFrame != nullptr)
      pFrame->DisplayErrorMsg(strText.wc_str(), false);
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->EnableWindowsAfterYield(true);
    if (event.GetEventType() == wxEVT_UPDATE_UI)
      static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  return pFrame != nullptr && pFrame->ProcessEvent(event);
}

bool CTreeView::RouteToNode(wxEvent& event, CNodePtr target)
{
  const unsigned int nId = static_cast<unsigned int>(event.GetId());
  if (event.GetEventType() == wxEVT_UPDATE_UI)
  {
    if (!UpdateUI(target, nId))
      return false;
    static_cast<wxUpdateUIEvent&>(event).Enable(true);
    return true;
  }
  CNodePtr view = GetNode();
  if (view && view->OnChildTreeCmd(nId, GetOwnerPerspective(), target))
    return true;
  return target->OnTreeCmd(nId, GetOwnerPerspective());
}

} // namespace VWX
} // namespace KOLVEX
