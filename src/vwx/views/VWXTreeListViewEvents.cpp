// What the tree-list view does with the control's events, its accelerators
// and the routed commands: the view's node and the selected node answer
// before the main frame.

#include "VWXTreeListView.h"

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"
#include "VWXWndLaunchMode.h"

#include <wx/accel.h>
#include <wx/log.h>

namespace KOLVEX {
namespace VWX {

namespace {

enum : int
{
  ID_OPEN_NEW_TAB = 20127,
  ID_OPEN_NEW_WINDOW = 20128,
  ID_DELETE = 20166,
  ID_COPY = 20171,
  ID_PASTE = 20300,
  ID_CUT = 20301,
  ID_FIND = 20303,
  ID_FIND_NEXT = 20305,
  ID_FIND_PREVIOUS = 20306,
  ID_GOTO = 20326,
  // The command ids above all lie in this range, so ProcessEvent routes them: 20166 falls between
  // 20000 and 20393.
  ID_ROUTED_FIRST = 20000,
  ID_ROUTED_LAST = 20393
};

void EnableWindowsAfterYield()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->EnableWindowsAfterYield(true);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTreeListView, CTreeListCtrl)
  EVT_TREE_ITEM_EXPANDING(wxID_ANY, CTreeListView::OnItemExpanding)
  EVT_TREE_ITEM_MENU(wxID_ANY, CTreeListView::OnTreeItemRightClick)
  EVT_TREE_ITEM_ACTIVATED(wxID_ANY, CTreeListView::OnTreeItemActivated)
  EVT_TREE_SEL_CHANGED(wxID_ANY, CTreeListView::OnItemSelected)
  EVT_MENU(ID_OPEN_NEW_TAB, CTreeListView::OnOpenNewTab)
  EVT_MENU(ID_OPEN_NEW_WINDOW, CTreeListView::OnOpenNewWindow)
  EVT_UPDATE_UI(ID_OPEN_NEW_TAB, CTreeListView::OnUpdateOpenNewTab)
  EVT_UPDATE_UI(ID_OPEN_NEW_WINDOW, CTreeListView::OnUpdateOpenNewTab)
wxEND_EVENT_TABLE()
// clang-format on

void CTreeListView::CreateAccelerators()
{
  // The keys only produce command ids. None of these has an entry in the event table, so the
  // view's node, the selected node or the main frame has to answer them.
  wxAcceleratorEntry aEntries[] = {
    wxAcceleratorEntry(wxACCEL_NORMAL, WXK_DELETE, ID_DELETE), wxAcceleratorEntry(wxACCEL_CTRL, 'C', ID_COPY),
    wxAcceleratorEntry(wxACCEL_CTRL, 'X', ID_CUT),             wxAcceleratorEntry(wxACCEL_CTRL, 'V', ID_PASTE),
    wxAcceleratorEntry(wxACCEL_CTRL, 'F', ID_FIND),            wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, ID_FIND_NEXT),
    wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, ID_FIND_PREVIOUS), wxAcceleratorEntry(wxACCEL_CTRL, 'G', ID_GOTO)};
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(sizeof(aEntries) / sizeof(aEntries[0])), aEntries));
}

void CTreeListView::ShowUnhandled(const VCM::CString& strMessage)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Unhandled exception - %s", strMessage.wc_str());
    pFrame->DisplayErrorMsg(strText, false);
  }
  EnableWindowsAfterYield();
}

// The expansion goes on whatever the node says.
void CTreeListView::OnItemExpanding(wxTreeEvent& event)
{
  const wxTreeItemId item = event.GetItem();
  CNodePtr node = GetNodeFromItemId(item);
  if (!node)
    return;
  // The node is told before its children are listed. Both steps run on each expansion, not just
  // the first, so a row that is reopened is merged with the node's current children.
  node->DoTreeExpansion(GetOwnerPerspective());
  DoItemExpanding(node, item);
}

void CTreeListView::OnItemSelected(wxTreeEvent& event)
{
  CApplication* pApp = CApplication::GetInstance();
  // DoRefresh keeps this count above zero while it deletes rows; without the test, DoItemSelected
  // could run on a tree that is half merged.
  if (pApp != nullptr && pApp->GetWaitCount() != 0)
    return;
  try
  {
    DoItemSelected(event.GetItem(), false);
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"Handled exception during tree item selection (%s)", e.GetErrorMessage().wc_str());
  }
  EnableWindowsAfterYield();
}

// An item that can expand is left to the control, which toggles it.
void CTreeListView::OnTreeItemActivated(wxTreeEvent& event)
{
  const wxTreeItemId item = event.GetItem();
  // A dummy counts as a child, so a row whose children are not listed yet is toggled too. Only a
  // row without child rows activates its node.
  if (GetFirstChild(item).IsOk())
  {
    event.Skip();
    return;
  }
  CNodePtr node = GetNodeFromItemId(item);
  if (!node)
    return;
  try
  {
    node->OnListActivateItem(GetOwnerPerspective());
  }
  catch (const EBaseException& e)
  {
    ShowUnhandled(e.GetErrorMessage());
  }
}

// The menu is the selection's, wherever the click was.
void CTreeListView::OnTreeItemRightClick(wxTreeEvent&)
{
  SetFocus();
  CCommonMenu tMenu(this, false, false, true);
  const wxTreeItemId selected = GetSelection();
  if (selected.IsOk())
  {
    // Derived views get to act on the selection before the node fills the menu. With no selection
    // the menu still opens, without a node's entries.
    DoItemSelected(selected, false);
    CNodePtr node = GetNodeFromItemId(selected);
    if (node)
    {
      node->PopulateListMenu(tMenu);
      tMenu.Finalise(node, GetNode(), nullptr);
    }
  }
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->PopupMenu(tMenu);
}

bool CTreeListView::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  // Only menu commands and their update queries with ids from 20000 to 20393 are routed; 20394
  // goes to the control. During a refresh nothing is routed, as the nodes may be changing.
  if (m_bRefreshing || (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI) || event.GetId() < ID_ROUTED_FIRST ||
      event.GetId() > ID_ROUTED_LAST)
    return CTreeListCtrl::ProcessEvent(event);
  try
  {
    // Tries the view's own event table without passing the event up to the parent windows, which
    // would otherwise see it before the nodes do. This is where the two open commands are
    // answered.
    if (ProcessEventLocally(event))
      return true;
    CNodePtr selected = GetSelectedNode();
    if (selected && RouteCommand(event, selected))
      return true;
  }
  catch (const EBaseException& e)
  {
    ShowUnhandled(e.GetErrorMessage());
    // A query that failed leaves its command disabled, and the event counts as handled so that the
    // main frame does not answer it as well.
    if (nType == wxEVT_UPDATE_UI)
      static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  // Reached when the view, its node and the selected node have all declined, or when nothing is
  // selected.
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->ProcessEvent(event) : CTreeListCtrl::ProcessEvent(event);
}

// A false answer passes a query on; it never disables it.
bool CTreeListView::RouteCommand(wxEvent& event, CNodePtr selected)
{
  const unsigned int nId = static_cast<unsigned int>(event.GetId());
  CNodePtr viewNode = GetNode();
  if (event.GetEventType() == wxEVT_MENU)
  {
    // The view's node comes first and is told which child is selected; the selected node is asked
    // only if the first declines, so a command is carried out once. The caller ensures that
    // selected is not null.
    bool bHandled = viewNode && viewNode->OnChildListCmd(nId, GetOwnerPerspective(), selected);
    if (!bHandled)
      bHandled = selected->OnListCmd(nId, GetOwnerPerspective());
    EnableWindowsAfterYield();
    return bHandled;
  }
  // Same order as for commands, so the node that enables an entry is the first one offered its
  // command.
  if ((viewNode && viewNode->OnChildListUpdateUI(nId, selected)) || selected->OnListUpdateUI(nId))
  {
    static_cast<wxUpdateUIEvent&>(event).Enable(true);
    return true;
  }
  return false;
}

void CTreeListView::OnOpenNewTab(wxCommandEvent&)
{
  CNodePtr node = GetSelectedNode();
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (node && perspective)
    perspective->OpenWindow(node, WND_LAUNCH_NEW_TAB, 0);
}

void CTreeListView::OnOpenNewWindow(wxCommandEvent&)
{
  CNodePtr node = GetSelectedNode();
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (node && perspective)
    perspective->OpenWindow(node, WND_LAUNCH_NEW_FRAME, 0);
}

void CTreeListView::OnUpdateOpenNewTab(wxUpdateUIEvent& event)
{
  CNodePtr node = GetSelectedNode();
  // Serves both open commands. Unlike RouteCommand it also disables: with no selection, or a node
  // that cannot open, both entries turn grey.
  event.Enable(node && node->CanOpen());
}

} // namespace VWX
} // namespace KOLVEX
