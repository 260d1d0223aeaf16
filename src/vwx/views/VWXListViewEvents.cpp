// The list view's answers to the user and to commands: the event table and
// accelerators, routing commands to the nodes of the selection, the
// context menu, activation, clicks and keys, check marks, tool tips, drags
// and the selection queries.

#include "VWXListView.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXCommonMenu.h"
#include "VWXDnDDataObject.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/tooltip.h>
#include <wx/wupdlock.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int ID_COMMAND_FIRST = 20000;
const int ID_COMMAND_LAST = 20393;
const int ID_CHECK = 20201;
const int ID_UNCHECK = 20202;
const int ID_SAVE_LIST = 20144;
const int ID_OPEN_NEW_TAB = 20127;
const int ID_OPEN_NEW_WINDOW = 20128;
// The lines of a node's tool tip that are shown; UpdateToolTip cuts off the rest.
const int TOOL_TIP_LINES = 10;

// Both ends of the range count, so 20000 and 20393 are routed and 20394 is not. Every command in
// this file's event table and accelerators lies inside it; paints, mouse events and the toolkit's
// own ids do not pass and take the ordinary road.
bool IsRoutedCommand(const wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  return (nType == wxEVT_MENU || nType == wxEVT_UPDATE_UI) && event.GetId() >= ID_COMMAND_FIRST &&
         event.GetId() <= ID_COMMAND_LAST;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CListView, wxListCtrl)
  EVT_MOTION(CListView::OnMouseMoved)
  EVT_SIZE(CListView::OnSize)
  EVT_LIST_COL_CLICK(wxID_ANY, CListView::OnColClick)
  EVT_LIST_COL_END_DRAG(wxID_ANY, CListView::OnColEndDrag)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CListView::OnListItemActivated)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CListView::OnSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(wxID_ANY, CListView::OnSelectionChanged)
  EVT_LIST_ITEM_FOCUSED(wxID_ANY, CListView::OnSelectionChanged)
  EVT_LIST_BEGIN_DRAG(wxID_ANY, CListView::OnListBeginDrag)
  EVT_CONTEXT_MENU(CListView::OnContextMenu)
  EVT_LEFT_DOWN(CListView::OnLeftDown)
  EVT_RIGHT_DOWN(CListView::OnMouseClick)
  EVT_MIDDLE_DOWN(CListView::OnMouseClick)
  EVT_KEY_DOWN(CListView::OnKeyDown)
  EVT_MENU(ID_CHECK, CListView::OnEditCheck)
  EVT_MENU(ID_UNCHECK, CListView::OnEditUncheck)
  EVT_MENU(ID_SAVE_LIST, CListView::OnFileExportList)
  EVT_MENU(ID_OPEN_NEW_TAB, CListView::OnOpenNewTab)
  EVT_MENU(ID_OPEN_NEW_WINDOW, CListView::OnOpenNewWindow)
  EVT_UPDATE_UI(ID_CHECK, CListView::OnUpdateEditCheck)
  EVT_UPDATE_UI(ID_UNCHECK, CListView::OnUpdateEditUncheck)
  EVT_UPDATE_UI(ID_SAVE_LIST, CListView::OnUpdateTrue)
  EVT_UPDATE_UI(ID_OPEN_NEW_TAB, CListView::OnUpdateOpenNewTab)
  EVT_UPDATE_UI(ID_OPEN_NEW_WINDOW, CListView::OnUpdateOpenNewTab)
  EVT_KEY_DOWN(CListView::OnChar)
  EVT_IDLE(CListView::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

void CListView::CreateAccelerators()
{
  // None of these ids has an entry in the event table above, so each key press ends up as a menu
  // command that ProcessEvent hands to the nodes of the selection, and to the main frame when they
  // decline. An id outside the routed range would never reach the nodes.
  m_aAccelerators = {
    wxAcceleratorEntry(wxACCEL_NORMAL, WXK_DELETE, 20166), wxAcceleratorEntry(wxACCEL_CTRL, 'C', 20171),
    wxAcceleratorEntry(wxACCEL_CTRL, 'X', 20301),          wxAcceleratorEntry(wxACCEL_CTRL, 'V', 20300),
    wxAcceleratorEntry(wxACCEL_CTRL, 'F', 20303),          wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, 20305),
    wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, 20306),      wxAcceleratorEntry(wxACCEL_CTRL, 'G', 20326)};
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(m_aAccelerators.size()), m_aAccelerators.data()));
}

long CListView::GetSelectionCount() const
{
  return GetSelectedItemCount();
}

long CListView::GetFirstSelected() const
{
  // Starting from -1 makes the search include row 0; the result is -1 when nothing is selected,
  // which ends the selection loops in this file before their first turn.
  return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Adds to the array in row order and does not empty it first, so the callers here pass a fresh
// one.
void CListView::GetSelectedNodes(VCM::CArray<CNodePtr>& aNodes) const
{
  for (long nRow = GetFirstSelected(); nRow != -1; nRow = GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    aNodes.Add(GetItemNode(nRow));
}

void CListView::ReportException(const VCM::CString& strMessage)
{
  VCM::CString strText;
  strText.Format(L"Unhandled exception - %s", static_cast<const wchar_t*>(strMessage.wc_str()));
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(strText, false);
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->EnableWindowsAfterYield(true);
}

// The view's own table first (derived classes' tables included), then the
// nodes of the selection, then the main frame. A call nested inside the
// frame's routing takes the ordinary road.
bool CListView::ProcessEvent(wxEvent& event)
{
  // m_bRouting breaks the circle: the view passes a command to the frame, the frame may pass it
  // back to the view, and without this test the view would route it to the frame again without
  // end.
  if (!IsRoutedCommand(event) || m_bRouting)
    return CSavableListCtrl::ProcessEvent(event);
  // GetEventTable is virtual and gives the table of the most derived class, so a subclass entry
  // wins over one here. A handler that skips the event counts as not having handled it, and the
  // search goes on.
  for (const wxEventTable* pTable = GetEventTable(); pTable != nullptr; pTable = pTable->baseTable)
  {
    if (SearchEventTable(const_cast<wxEventTable&>(*pTable), event))
      return true;
    // The search ends with this class's own table: the tables of the base classes are not asked
    // before the nodes and the frame have had their turn.
    if (pTable == &CListView::sm_eventTable)
      break;
  }
  const bool bMenu = event.GetEventType() == wxEVT_MENU;
  try
  {
    // True means the command is dealt with and goes no further; false hands it on to the main
    // frame.
    if (bMenu ? RouteCommand(static_cast<wxCommandEvent&>(event))
              : RouteUpdateUI(static_cast<wxUpdateUIEvent&>(event)))
      return true;
  }
  catch (const EBaseException& e)
  {
    ReportException(e.GetErrorMessage());
    // A node that throws while asked for its state leaves the menu item disabled. The event still
    // counts as handled, so the frame cannot enable it again.
    if (!bMenu)
      static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return CSavableListCtrl::ProcessEvent(event);
  // The flag must be set before the frame sees the event, as the frame may call back into this
  // method before it returns.
  TValueGuard tRouting(m_bRouting, true);
  return pFrame->ProcessEvent(event);
}

// Rows without a node are left out, so the result can be shorter than the selection. Ids rather
// than row numbers are kept because a merge can move a node to another row.
std::vector<uint32_t> CListView::SelectedNodeIds() const
{
  std::vector<uint32_t> aIds;
  for (long nSel = GetFirstSelected(); nSel != -1; nSel = GetNextItem(nSel, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    if (CNodePtr node = GetItemNode(nSel))
      aIds.push_back(node->GetNodeID());
  }
  return aIds;
}

// While the context menu is open the list can be refreshed under it (a
// reconnect, another window's change) and lose or move its selection: the
// rows the menu was opened on are chosen again. False when none is left.
bool CListView::SelectMenuRows()
{
  // The comparison includes the order, so the same nodes in a new order are simply selected once
  // more.
  if (SelectedNodeIds() == m_aMenuRowIds)
    return true;
  std::vector<long> aRows;
  for (long nRow = 0; nRow < GetItemCount(); ++nRow)
  {
    CNodePtr node = GetItemNode(nRow);
    if (node && std::find(m_aMenuRowIds.begin(), m_aMenuRowIds.end(), node->GetNodeID()) != m_aMenuRowIds.end())
      aRows.push_back(nRow);
  }
  if (aRows.empty())
    return false;
  // The surviving rows become the selection and the first of them gets the focus. If the menu was
  // opened on ids 7 and 9 and 9 has gone since, only the row of 7 is chosen, and RouteCommand then
  // treats the command as one for a single node.
  ApplySelection(aRows, aRows.front());
  return true;
}

// With two or more rows selected only the shown node is asked, with all of them at once. With one
// row or none there is a single target, and up to three handlers are tried until one accepts.
// False leaves the command to the main frame.
bool CListView::RouteCommand(wxCommandEvent& event)
{
  const unsigned int nCommand = static_cast<unsigned int>(event.GetId());
  // The rows the menu was opened on are gone: its command has nothing to
  // act on.
  if (m_bMenuOpen && !m_aMenuRowIds.empty() && !SelectMenuRows())
    return true;
  CNodePtr shown = GetNode();
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (GetSelectionCount() >= 2)
  {
    if (!shown || !shown->IsMultiSelect())
      return false;
    VCM::CArray<CNodePtr> aNodes;
    GetSelectedNodes(aNodes);
    return shown->OnListMultiCmd(nCommand, aNodes, perspective);
  }
  const long nSelected = GetFirstSelected();
  // With nothing selected the command is meant for the shown node itself.
  CNodePtr target = nSelected != -1 ? GetItemNode(nSelected) : shown;
  if (!target)
    return false;
  // A command may open another window in the list's place, which destroys
  // the list: what the steps after it need is taken first.
  const int nViewId = GetId();
  const bool bMergeAfter = (m_nFlags & OPTION_MERGE_AFTER_CMD) != 0;
  // The shown node comes first and can take over a command for its child; only if it declines is
  // the target asked.
  bool bHandled = shown && shown->OnChildListCmd(nCommand, perspective, target);
  if (!bHandled)
    bHandled = target->OnListCmd(nCommand, perspective);
  // Last try: a shown node that handles several children at once gets the single target as an
  // array of one, so it need not handle the command in a second place.
  if (!bHandled && shown && shown->IsMultiSelect())
  {
    VCM::CArray<CNodePtr> aOne;
    aOne.Add(target);
    bHandled = shown->OnListMultiCmd(nCommand, aOne, perspective);
  }
  if (bHandled && bMergeAfter)
  {
    // The view is looked up again by its id instead of using this, which may be gone by now. The
    // cast gives null when no window has the id any more or when the one that has it is not a list
    // view.
    if (CListView* pView = dynamic_cast<CListView*>(wxWindow::FindWindowById(nViewId)))
      pView->InsertItems();
  }
  return bHandled;
}

// Finds the target as RouteCommand does, so that an item is enabled for the nodes its command
// would go to. It enables but never disables: on false the event goes on to the main frame, which
// can still decide.
bool CListView::RouteUpdateUI(wxUpdateUIEvent& event)
{
  const unsigned int nCommand = static_cast<unsigned int>(event.GetId());
  CNodePtr shown = GetNode();
  bool bEnabled = false;
  if (GetSelectionCount() >= 2)
  {
    if (!shown || !shown->IsMultiSelect())
      return false;
    VCM::CArray<CNodePtr> aNodes;
    GetSelectedNodes(aNodes);
    bEnabled = shown->OnListMultiUpdateUI(nCommand, aNodes);
  }
  else
  {
    const long nSelected = GetFirstSelected();
    CNodePtr target = nSelected != -1 ? GetItemNode(nSelected) : shown;
    if (!target)
      return false;
    bEnabled = (shown && shown->OnChildListUpdateUI(nCommand, target)) || target->OnListUpdateUI(nCommand);
  }
  if (bEnabled)
    event.Enable(true);
  return bEnabled;
}

void CListView::OnEditCheck(wxCommandEvent&)
{
  DoEditCheck(true);
}

void CListView::OnEditUncheck(wxCommandEvent&)
{
  DoEditCheck(false);
}

void CListView::OnFileExportList(wxCommandEvent&)
{
  SaveToFile();
}

void CListView::OnOpenNewTab(wxCommandEvent&)
{
  // With several rows selected the first one is opened; OnUpdateOpenNewTab enables the item only
  // for exactly one.
  CNodePtr node = GetItemNode(GetFirstSelected());
  if (node && GetOwnerPerspective())
    GetOwnerPerspective()->OpenWindow(node, WND_LAUNCH_NEW_TAB, 0);
}

void CListView::OnOpenNewWindow(wxCommandEvent&)
{
  CNodePtr node = GetItemNode(GetFirstSelected());
  if (node && GetOwnerPerspective())
    GetOwnerPerspective()->OpenWindow(node, WND_LAUNCH_NEW_FRAME, 0);
}

void CListView::OnUpdateEditCheck(wxUpdateUIEvent& event)
{
  event.Enable(GetSelectionCount() > 0);
}

void CListView::OnUpdateEditUncheck(wxUpdateUIEvent& event)
{
  event.Enable(GetSelectionCount() > 0);
}

// Answers in the event table, before any node is asked, so saving the list is offered whatever is
// selected, even for an empty list.
void CListView::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CListView::OnUpdateOpenNewTab(wxUpdateUIEvent& event)
{
  CNodePtr node = GetSelectionCount() == 1 ? GetItemNode(GetFirstSelected()) : CNodePtr();
  event.Enable(node && node->CanOpen());
}

// The rows window is the control's child below the header: its mouse
// events and the hit test use its coordinates, which start below the
// header. The toolkit registers no class name for it, so it is recognised
// as the child the control keeps as its main window.
wxWindow* CListView::GetRowsWindow() const
{
  for (wxWindow* pChild : GetChildren())
  {
    // The toolkit's public header only declares the class of m_mainWin, so the compiler cannot
    // convert it to a window pointer; the two are compared as plain addresses instead.
    if (static_cast<const void*>(pChild) == static_cast<const void*>(m_mainWin))
      return pChild;
  }
  return const_cast<CListView*>(this);
}

// Adds nothing here; OnContextMenu calls it where no node can fill the menu, and a subclass can
// override it to supply entries.
void CListView::PopulateDefaultMenu(CCommonMenu&) {}

// A view without a perspective shows every child.
bool CListView::DisplayNodeInList(CNodePtr parent, CNodePtr child)
{
  CPerspectivePtr perspective = GetOwnerPerspective();
  return !perspective || perspective->DisplayNodeInList(parent, child);
}

bool CListView::RunPopupMenu(CCommonMenu& menu)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->PopupMenu(menu) : PopupMenu(&menu);
}

void CListView::OnContextMenu(wxContextMenuEvent& event)
{
  // The toolkit reports one right press on the rows twice, from the rows
  // window and from the control; both carry the press's time stamp. The
  // second, once the first menu has closed, would show the menu again.
  const guint32 nPressTime = gtk_get_current_event_time();
  // GDK_CURRENT_TIME means there is no event time to compare. It is 0, as is the initial
  // m_nMenuPressTime, so without the first test a menu asked for outside an event would be taken
  // for a repeat and not shown.
  if (nPressTime != GDK_CURRENT_TIME && nPressTime == m_nMenuPressTime)
    return;
  m_nMenuPressTime = nPressTime;
  SetFocus();
  wxPoint tPoint = event.GetPosition();
  long nRow = -1;
  if (tPoint != wxDefaultPosition)
  {
    int nFlags = 0;
    nRow = HitTest(GetRowsWindow()->ScreenToClient(tPoint), nFlags);
  }
  // A press on a selected row keeps the selection, so the menu is for all of it; any other press
  // replaces it. With rows 2, 3 and 4 selected, a press on 3 keeps the three, one on 7 leaves only
  // 7, and one below the rows leaves none.
  if (nRow < 0 || GetItemState(nRow, wxLIST_STATE_SELECTED) == 0)
  {
    // Each search starts after the row just cleared, so changing its state does not disturb the
    // loop.
    for (long nSel = GetFirstSelected(); nSel != -1; nSel = GetNextItem(nSel, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      SetItemState(nSel, 0, wxLIST_STATE_SELECTED);
    if (nRow >= 0)
      SetItemState(nRow, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
  }
  CCommonMenu menu(this, m_bCheckBoxes, true, true);
  CNodePtr shown = GetNode();
  const long nSelected = GetSelectionCount();
  if (nSelected == 0)
  {
    if (!m_bEmptyAreaMenu)
      return;
    if (shown)
      shown->PopulateListMenu(menu);
    else
      PopulateDefaultMenu(menu);
    menu.Finalise(shown, CNodePtr(), nullptr);
  }
  else if (nSelected == 1)
  {
    CNodePtr node = GetItemNode(GetFirstSelected());
    if (node)
      node->PopulateListMenu(menu);
    else
      PopulateDefaultMenu(menu);
    menu.Finalise(node, shown, nullptr);
  }
  else if (shown && shown->IsMultiSelect())
  {
    VCM::CArray<CNodePtr> aNodes;
    GetSelectedNodes(aNodes);
    shown->PopulateMultiListMenu(menu, aNodes);
    menu.Finalise(aNodes, shown, nullptr);
  }
  else
  {
    PopulateDefaultMenu(menu);
    menu.Finalise(CNodePtr(), CNodePtr(), nullptr);
  }
  // Taken only now, after the press has settled the selection, so the ids match the nodes the menu
  // was filled for. For a menu of the empty area the list is empty, and RouteCommand then restores
  // nothing.
  m_aMenuRowIds = SelectedNodeIds();
  TValueGuard tMenuOpen(m_bMenuOpen, true);
  RunPopupMenu(menu);
}

void CListView::OnListItemActivated(wxListEvent& event)
{
  if ((m_nFlags & OPTION_OWNER_ACTIVATES) != 0)
  {
    // The owner acts instead: skipping lets the event travel on to the parent windows.
    event.Skip();
    return;
  }
  CNodePtr node = GetItemNode(event.GetIndex());
  if (!node)
    return;
  CPerspectivePtr perspective = GetOwnerPerspective();
  try
  {
    // The node may act on the activation itself; only if it declines is it opened in a window, and
    // then only if it can be.
    if (node->OnListActivateItem(perspective))
      return;
    if (node->CanOpen() && perspective)
      perspective->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
  }
  catch (const EBaseException& e)
  {
    ReportException(e.GetErrorMessage());
  }
}

void CListView::OnSelectionChanged(wxListEvent& event)
{
  // Work that spans several idle turns compares this count with an earlier one, so only a
  // difference matters and not the number.
  ++m_nSelectionChanges;
  event.Skip();
}

void CListView::OnMouseClick(wxMouseEvent& event)
{
  if (!m_bInputLock)
    event.Skip();
}

void CListView::OnKeyDown(wxKeyEvent& event)
{
  // This entry stands before the one for OnChar in the event table. An event that is not skipped
  // ends there, so while input is locked neither the space bar nor Ctrl+A reaches OnChar.
  if (!m_bInputLock)
    event.Skip();
}

// The check image is twice as wide as the node picture: its right half is
// the box.
int CListView::GetIconWidth() const
{
  // The width of one half of the check image: the box covers x from 16 to 31 in mode 0, 20 to 39
  // in mode 1 and 24 to 47 in mode 2.
  const int nMode = GetImageSizeMode();
  return nMode == 1 ? 20 : nMode == 2 ? 24 : 16;
}

bool CListView::IsNodeChecked(const CNodePtr& node) const
{
  return node->IsChecked();
}

void CListView::SetNodeChecked(CNodePtr node, bool bChecked, bool bNotify)
{
  node->SetChecked(bChecked, bNotify);
}

int CListView::GetImageSizeMode() const
{
  // Without a frame or an image factory the mode is 0, the smallest pictures.
  CFrame* pFrame = CFrame::GetMainFrame();
  CImageFactory* pFactory = pFrame != nullptr ? pFrame->GetImageFactory() : nullptr;
  return pFactory != nullptr ? pFactory->GetSizeMode() : 0;
}

void CListView::OnLeftDown(wxMouseEvent& event)
{
  if (m_bInputLock)
    return;
  if (!m_bCheckBoxes)
  {
    event.Skip();
    return;
  }
  // The rows window of a report list reports no icon hits; in a report
  // list the image is where column 0 starts, so the x range alone finds the
  // box.
  int nFlags = 0;
  const long nRow = HitTest(event.GetPosition(), nFlags);
  const int w = GetIconWidth();
  const int x = event.GetX();
  CNodePtr node = GetItemNode(nRow);
  CNodePtr shown = GetNode();
  // At a width of 16, a click at x = 20 toggles the box, while one at 10 or 32 is passed on and
  // selects as usual. The null test must stand before CanCheck, since a click below the rows has
  // no node.
  if (nRow < 0 || x < w || x >= 2 * w || !node || !node->CanCheck(shown))
  {
    event.Skip();
    return;
  }
  // The event is not skipped here, so a click on the box leaves the selection as it is.
  ToggleCheck(nRow);
}

// Tells the shown node the state the node now has, which is not the one
// asked for when the node refused.
void CListView::ToggleCheck(long nRow)
{
  // The row must have a node, which the caller has checked.
  CNodePtr node = GetItemNode(nRow);
  const bool bWas = IsNodeChecked(node);
  SetNodeChecked(node, !bWas, true);
  // A node can refuse the change; the row is repainted only if its state really differs.
  if (IsNodeChecked(node) != bWas)
  {
    m_aRows[nRow].bInserted = false;
    RefreshItem(nRow);
  }
  if (CNodePtr shown = GetNode())
    shown->OnChildChecked(node, IsNodeChecked(node));
}

void CListView::UpdateToolTip(long nRow)
{
  CNodePtr node = GetItemNode(nRow);
  const VCM::CString strText = node ? node->GetToolTip().GetFirstLines(TOOL_TIP_LINES) : VCM::CString();
  if (strText.empty())
  {
    // The window owns the tip and deletes it here, so the pointer must be cleared with it or the
    // next mouse move would use a deleted object.
    if (m_pToolTip != nullptr)
      UnsetToolTip();
    m_pToolTip = nullptr;
    return;
  }
  if (m_pToolTip != nullptr)
  {
    // The mouse handler calls this on every move, so an existing tip only gets a new text.
    m_pToolTip->SetTip(strText);
    return;
  }
  m_pToolTip = new wxToolTip(strText);
  // The window takes ownership; m_pToolTip merely remembers the object and must never delete it.
  SetToolTip(m_pToolTip);
}

// The control's own drag detection needs the motion too, so it is passed on.
void CListView::OnMouseMoved(wxMouseEvent& event)
{
  event.Skip();
  if (CFrame::GetMainFrame() == nullptr)
    return;
  int nFlags = 0;
  UpdateToolTip(HitTest(event.GetPosition(), nFlags));
}

void CListView::OnChar(wxKeyEvent& event)
{
  const int nKey = event.GetKeyCode();
  if (nKey == WXK_SPACE && event.GetModifiers() == wxMOD_NONE && m_bCheckBoxes)
  {
    CNodePtr node = GetItemNode(GetFirstSelected());
    if (node)
      DoEditCheck(!IsNodeChecked(node));
    return;
  }
  if (nKey == 'A' && event.GetModifiers() == wxMOD_CONTROL)
  {
    wxWindowUpdateLocker tFreeze(this);
    // Row -1 stands for all rows. The lock above holds back painting until the whole selection is
    // made.
    if (GetItemCount() > 0)
      SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return;
  }
  event.Skip();
}

void CListView::DoEditCheck(bool bState)
{
  CNodePtr shown = GetNode();
  for (long nRow = GetFirstSelected(); nRow != -1; nRow = GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    CNodePtr node = GetItemNode(nRow);
    if (!node)
      continue;
    SetNodeChecked(node, bState, true);
    // The shown node is told the state read back from the child, not bState, as the child may have
    // refused it.
    if (shown)
      shown->OnChildChecked(node, IsNodeChecked(node));
  }
  // Merged once after the loop, because a merge inside it could move the rows being walked.
  InsertItems();
}

// Covers every row shown, selected or not. Unlike DoEditCheck it sets the marks without
// notification and does not tell the shown node of each child.
void CListView::CheckAllItems(bool bState)
{
  for (const TRow& row : m_aRows)
  {
    if (row.handle)
      SetNodeChecked(row.handle, bState, false);
  }
  InsertItems();
}

// Selected means checked or unchecked here; the row selection plays no part. It walks the children
// of the shown node and not the rows, so a child that has no row counts too. Children without a
// change item are left out, and without a shown node the array ends up empty.
void CListView::GetSelectedChangeItems(VCM::CArray<unsigned int>& aItems, bool bChecked)
{
  aItems.RemoveAll(false);
  CNodePtr shown = GetNode();
  if (!shown)
    return;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = shown->GetFirstChildItem(child, nCursor); bMore; bMore = shown->GetNextChildItem(child, nCursor))
  {
    if (IsNodeChecked(child) != bChecked)
      continue;
    if (const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(child))
      aItems.Add(pItem->nItem);
  }
}

wxDragResult CListView::RunDropSource(wxDataObject& data, int nFlags)
{
  wxDropSource tSource(data, this);
  // Returns only when the drag is over, so the data object can live on the caller's stack.
  return tSource.DoDragDrop(nFlags);
}

// One pass gathers two offers, file paths and nodes, and each holds only if every selected row can
// take part. Files win when both hold. If one of three rows has no path, the files are dropped and
// the nodes are dragged, provided all three allow it.
void CListView::OnListBeginDrag(wxListEvent& event)
{
  CDnDDataObject tNodes;
  wxArrayString aFiles;
  bool bFiles = true;
  bool bNodes = true;
  for (long nRow = GetFirstSelected(); nRow != -1; nRow = GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    CNodePtr node = GetItemNode(nRow);
    // A row without a node cancels the whole drag rather than dragging only part of the selection.
    if (!node)
      return;
    if (bFiles)
    {
      const VCM::CString strPath = node->GetFileDnDSource();
      if (strPath.empty())
      {
        bFiles = false;
        aFiles.clear();
      }
      else
        aFiles.push_back(strPath);
    }
    if (bNodes)
    {
      if (node->CanDrag())
        tNodes.Add(node);
      else
        bNodes = false;
    }
  }
  if (bFiles && !aFiles.empty())
  {
    event.Allow();
    wxFileDataObject tFiles;
    for (const wxString& strPath : aFiles)
      tFiles.AddFile(strPath);
    // Files are only offered for copying, so a drop target is not invited to move them away.
    RunDropSource(tFiles, wxDrag_CopyOnly);
    return;
  }
  // The count is needed because bNodes is still true when the loop had no row to look at.
  if (bNodes && GetSelectionCount() > 0)
  {
    event.Allow();
    RunDropSource(tNodes, wxDrag_DefaultMove);
  }
}

} // namespace VWX
} // namespace KOLVEX
