/*
 * Ties each tab's window to the node it shows and keeps the perspective in step with the tabs.
 * SetCurrentPage picks a page to replace, asks the node for a detail window, and either updates
 * that tab in place or inserts a new one beside it and drops the old; AddNewPage and AddNewWindow
 * replace nothing. These choices rest on the records in m_mapPageInfo. Selection changes and
 * removals only raise flags, which HandleIdle settles by populating the selected page and updating
 * the perspective. A static list of live notebooks lets a deleted node be purged from their
 * records.
 */
#include "VWXNotebook.h"

#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/imaglist.h>
#include <wx/menu.h>

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// Every live notebook, for the nodes being deleted.
std::vector<CNotebook*>& LiveNotebooks()
{
  // A function-local static is made on first use, so it exists before the first notebook
  // registers. It does not own the pointers: the constructor adds them and the destructor takes
  // them out.
  static std::vector<CNotebook*> s_aNotebooks;
  return s_aNotebooks;
}

} // namespace

const long CNotebook::NOTEBOOK_STYLE = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                                       wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON |
                                       wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxBORDER_NONE;

// The page events are bound to NOTEBOOK_ID, so they arrive here only while the constructor passes
// that same id to the base.
wxBEGIN_EVENT_TABLE(CNotebook, CNotebookBase)
  EVT_MENU(CNotebook::ID_CLOSE_TAB, CNotebook::OnTabMenuClose)
  EVT_MENU(CNotebook::ID_CLOSE_OTHER_TABS, CNotebook::OnTabMenuCloseAll)
  EVT_MENU(CNotebook::ID_FLOAT_TAB, CNotebook::OnTabMenuFloat)
  EVT_UPDATE_UI(CNotebook::ID_CLOSE_TAB, CNotebook::OnUpdateTrue)
  EVT_UPDATE_UI(CNotebook::ID_CLOSE_OTHER_TABS, CNotebook::OnUpdateTabMenuCloseAll)
  EVT_UPDATE_UI(CNotebook::ID_FLOAT_TAB, CNotebook::OnUpdateTrue)
  EVT_AUINOTEBOOK_PAGE_CLOSE(CNotebook::NOTEBOOK_ID, CNotebook::OnPageClose)
  EVT_AUINOTEBOOK_PAGE_CHANGED(CNotebook::NOTEBOOK_ID, CNotebook::OnPageChanged)
  EVT_AUINOTEBOOK_TAB_RIGHT_UP(CNotebook::NOTEBOOK_ID, CNotebook::OnTabRightUp)
  EVT_IDLE(CNotebook::HandleIdle)
wxEND_EVENT_TABLE()

CNotebook::CNotebook(wxWindow* pParent, CPerspectivePtr perspective)
  : CNotebookBase(pParent, NOTEBOOK_ID, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE),
    m_tPerspective(perspective), m_pTabMenu(nullptr), m_bClosing(false), m_bSelectionPending(false)
{
  BuildTabMenu();
  LiveNotebooks().push_back(this);
}

CNotebook::~CNotebook()
{
  std::vector<CNotebook*>& aNotebooks = LiveNotebooks();
  // Without this, PurgeNodeEverywhere would later call a destroyed notebook.
  aNotebooks.erase(std::remove(aNotebooks.begin(), aNotebooks.end(), this), aNotebooks.end());
  // The menu belongs to no menu bar, so the notebook has to delete it.
  delete m_pTabMenu;
}

void CNotebook::BuildTabMenu()
{
  m_pTabMenu = new wxMenu;
  m_pTabMenu->Append(ID_CLOSE_TAB, L"&Close", L"Close this tab");
  m_pTabMenu->Append(ID_CLOSE_OTHER_TABS, L"Close All &But This", L"Close all other tabs");
  m_pTabMenu->AppendSeparator();
  m_pTabMenu->Append(ID_FLOAT_TAB, L"&Float", L"Float the active window");
}

// ---- Records -----------------------------------------------------------------------------

bool CNotebook::GetPageInfo(wxWindow* pWindow, TPageInfo& info) const
{
  // Records are keyed by window id rather than tab index, so they stay right when tabs are moved
  // or others are removed.
  return pWindow != nullptr && m_mapPageInfo.GetAt(pWindow->GetId(), info);
}

void CNotebook::SetPageInfo(wxWindow* pWindow, const TPageInfo& info)
{
  if (pWindow != nullptr)
    m_mapPageInfo.SetAt(pWindow->GetId(), info);
}

void CNotebook::RemovePageInfo(wxWindow* pWindow)
{
  if (pWindow != nullptr)
    m_mapPageInfo.RemoveAt(pWindow->GetId());
}

void CNotebook::PurgeNodeEverywhere(const CNode* pNode)
{
  for (CNotebook* pNotebook : LiveNotebooks())
    pNotebook->PurgeNode(pNode);
}

// The tab and its window stay; the page only stops showing a node.
void CNotebook::PurgeNode(const CNode* pNode)
{
  for (int i = 0; i < m_mapPageInfo.GetCount(); ++i)
  {
    // GetPtrAt gives access to the stored record, so the node is emptied in place and the entry
    // stays. From then on the page is not replaceable, and MayShowNode answers true for any node
    // because of it.
    TPageInfo* pInfo = nullptr;
    if (m_mapPageInfo.GetPtrAt(m_mapPageInfo.GetKeyAt(i), pInfo) &&
        static_cast<const CNode*>(static_cast<CNode*>(pInfo->m_tNode)) == pNode)
      pInfo->m_tNode = CNodePtr();
  }
}

// ---- Choosing pages ---------------------------------------------------------------------

bool CNotebook::IsReplaceable(const TPageInfo& info)
{
  // A record without a node, such as one made by AddNewWindow or emptied by PurgeNode, is never
  // given up for another node.
  CNode* pNode = info.m_tNode;
  return pNode != nullptr && !pNode->HasOwnTab();
}

bool CNotebook::IsReplaceablePage(wxWindow* pWindow) const
{
  TPageInfo info;
  return GetPageInfo(pWindow, info) && IsReplaceable(info);
}

wxWindow* CNotebook::GetPageForReplacement() const
{
  const int nSelected = GetSelection();
  if (nSelected == wxNOT_FOUND)
    return nullptr;
  // The selected page comes first, then the lowest index. With tab 0 selected but not replaceable,
  // and tabs 1 and 2 replaceable, page 1 is given.
  if (IsReplaceablePage(GetPage(nSelected)))
    return GetPage(nSelected);
  for (size_t i = 0; i < GetPageCount(); ++i)
  {
    if (IsReplaceablePage(GetPage(i)))
      return GetPage(i);
  }
  return nullptr;
}

// A new tab joins the selected page's group: from the centre it goes to
// the right-hand group, from a side group to the centre.
int CNotebook::GetPageForInsert() const
{
  const int nSelected = GetSelection();
  int nWanted = 0;
  if (nSelected != wxNOT_FOUND && GetWndDirection(GetPage(nSelected)) == 0)
    nWanted = wxRIGHT;
  wxWindow* pPage = FindPageWithDirection(nWanted);
  // When no page lies in the wanted direction, wxNOT_FOUND makes ShowInNewTab keep the current
  // selection, so the new tab joins the active group.
  return pPage != nullptr ? GetPageIndex(pPage) : wxNOT_FOUND;
}

wxWindow* CNotebook::FindPageWithDirection(int nDirection) const
{
  // Backwards, so the page with the highest index wins. The counter is signed because a size_t
  // never falls below 0 and the loop would not end.
  for (int i = static_cast<int>(GetPageCount()) - 1; i >= 0; --i)
  {
    if (GetWndDirection(GetPage(i)) == nDirection)
      return GetPage(i);
  }
  return nullptr;
}

// The tab group's pane is the one whose area holds the group's tab row.
int CNotebook::GetWndDirection(wxWindow* pWindow) const
{
  const wxAuiPaneInfo* pPane = const_cast<CNotebook*>(this)->FindTabGroupPane(pWindow);
  if (pPane == nullptr)
    return 0;
  // The two sets of constants differ in value: wxAUI_DOCK_RIGHT is 2 and wxRIGHT is 0x20, so the
  // pane's direction cannot be returned as it stands.
  switch (pPane->dock_direction)
  {
  case wxAUI_DOCK_LEFT:
    return wxLEFT;
  case wxAUI_DOCK_RIGHT:
    return wxRIGHT;
  case wxAUI_DOCK_TOP:
    return wxUP;
  case wxAUI_DOCK_BOTTOM:
    return wxDOWN;
  default:
    return 0;
  }
}

wxAuiPaneInfo* CNotebook::FindTabGroupPane(wxWindow* pWindow)
{
  wxAuiTabCtrl* pTabs = nullptr;
  int nIndex = 0;
  if (pWindow == nullptr || GetPageIndex(pWindow) == wxNOT_FOUND || !FindTab(pWindow, &pTabs, &nIndex))
    return nullptr;
  // The tab row and the panes' rectangles are both in the notebook's own coordinates, so the row's
  // corner can be tested against them directly.
  const wxPoint tRow = pTabs->GetRect().GetPosition();
  wxAuiPaneInfoArray& aPanes = m_mgr.GetAllPanes();
  for (size_t i = 0; i < aPanes.GetCount(); ++i)
  {
    // wxAuiNotebook keeps a hidden placeholder pane named "dummy" that holds no tabs. The pointer
    // given back points into the manager's array and is good only until panes are added or
    // removed.
    if (aPanes.Item(i).name != L"dummy" && aPanes.Item(i).rect.Contains(tRow))
      return &aPanes.Item(i);
  }
  return nullptr;
}

// ---- Showing nodes ----------------------------------------------------------------------

wxBitmap CNotebook::GetImageBitmap(EImageId nImage) const
{
  CFrameBase* pFrame = GetMainFrameBase();
  wxImageList* pImages = pFrame != nullptr ? pFrame->GetImageList() : nullptr;
  if (pImages == nullptr || nImage < 0 || nImage >= pImages->GetImageCount())
    return wxNullBitmap;
  return pImages->GetBitmap(nImage);
}

void CNotebook::UpdateTab(wxWindow* pWindow, CNodePtr node)
{
  const int nIndex = GetPageIndex(pWindow);
  if (nIndex == wxNOT_FOUND)
    return;
  RefreshTab(pWindow, node);
  if (GetSelection() != nIndex)
    SetSelection(nIndex);
}

bool CNotebook::MayShowNode(const CNode* pNode) const
{
  for (int i = 0; i < m_mapPageInfo.GetCount(); ++i)
  {
    const CNode* pShown = static_cast<CNode*>(m_mapPageInfo.GetValueAt(i).m_tNode);
    if (pShown == pNode || pShown == nullptr)
      return true;
  }
  return false;
}

void CNotebook::RefreshTab(wxWindow* pWindow, CNodePtr node)
{
  const int nIndex = pWindow != nullptr && node ? GetPageIndex(pWindow) : wxNOT_FOUND;
  if (nIndex == wxNOT_FOUND)
    return;
  // Setting a tab's text or image paints the tabs at once, before the
  // toolkit has laid out what changed since its last pass: a filter bar
  // whose text was just typed would be drawn at no size. A refresh that
  // leaves the tab as it was sets nothing.
  const wxString strText = node->GetTabTxt();
  if (GetPageText(nIndex) != strText)
    SetPageText(nIndex, strText);
  // The tooltip is not part of the painted tab, so it is set without a comparison.
  SetPageToolTip(nIndex, node->GetToolTipTxt());
  const wxBitmap tImage = GetImageBitmap(node->GetTabImage(true));
  if (!GetPageBitmap(nIndex).IsSameAs(tImage))
    SetPageBitmap(nIndex, tImage);
}

void CNotebook::SetCurrentPage(CNodePtr node, unsigned int nFlags)
{
  if (!node)
    return;
  wxWindow* pTarget = GetPageForReplacement();
  TPageInfo targetInfo;
  // pTarget is null when no page may be replaced; GetPageInfo then answers false and the node goes
  // into a new tab.
  const bool bTargetHasRecord = GetPageInfo(pTarget, targetInfo);
  IWndDetail* pPrevious = bTargetHasRecord ? targetInfo.m_pWndDetail : nullptr;
  // Told before the node is asked for a window, because GetDisplayWnd receives this same window
  // and may hand it back for reuse.
  if (pPrevious != nullptr)
    pPrevious->OnNavigateAway(false);

  IWndDetail* pDetail = node->GetDisplayWnd(m_tPerspective, pPrevious, nFlags);
  if (pDetail == nullptr && m_tPerspective)
    pDetail = m_tPerspective->GetListView(pPrevious);
  else if (pDetail != nullptr && pDetail == pPrevious && m_tPerspective)
    m_tPerspective->ReuseWindow(pPrevious->GetWxWnd());
  // Nothing to show: the tabs and the perspective stay as they were.
  if (pDetail == nullptr)
    return;
  if (m_tPerspective)
  {
    // Set before the tabs change: HandleIdle compares the selected page's node with the display
    // node and updates the perspective only when they differ.
    m_tPerspective->SetDisplayIWnd(pDetail);
    m_tPerspective->SetDisplayNode(node);
  }
  // The target's own window is used again: the tab keeps its place, and its record, caption and
  // selection are brought up to date.
  if (bTargetHasRecord && pDetail->GetWxWnd() == pTarget)
  {
    SetPageInfo(pTarget, TPageInfo(pDetail, node));
    UpdateTab(pTarget, node);
    pDetail->SetNode(node);
  }
  else
  {
    ShowInNewTab(bTargetHasRecord ? pTarget : nullptr, pDetail, node);
  }
  pDetail->SetNode(node);
  pDetail->PopulateIfNecessary(true);
  pDetail->Refresh(node, false);
  // The old page goes last because the new one is inserted after it. With tabs A, B, C and B
  // replaced, the new page enters at index 2 and ends at 1 once B is removed.
  if (bTargetHasRecord && pDetail->GetWxWnd() != pTarget)
    DropReplacedPage(pTarget);
}

void CNotebook::ShowInNewTab(wxWindow* pTarget, IWndDetail* pDetail, CNodePtr node)
{
  // Until DropReplacedPage removes it, the old page's record names the new window and node, so a
  // lookup in between does not find the detail window being replaced.
  if (pTarget != nullptr)
    SetPageInfo(pTarget, TPageInfo(pDetail, node));
  pDetail->SetNode(node);
  wxWindow* pWindow = pDetail->GetWxWnd();
  if (pWindow == nullptr)
    return;
  SetPageInfo(pWindow, TPageInfo(pDetail, node));
  const wxBitmap tBitmap = GetImageBitmap(node->GetTabImage(true));
  if (pTarget != nullptr)
  {
    SelectWindow(pTarget);
    InsertPage(pTarget, pWindow, node->GetTabTxt(), node->GetToolTipTxt(), true, tBitmap);
    return;
  }
  const int nGroupPage = GetPageForInsert();
  // wxAuiNotebook adds a page to the active tab group, so a page of the wanted group is selected
  // first.
  if (nGroupPage != wxNOT_FOUND)
    SetSelection(nGroupPage);
  AddPage(pWindow, node->GetTabTxt(), node->GetToolTipTxt(), false, tBitmap);
  SelectWindow(pWindow);
}

void CNotebook::DropReplacedPage(wxWindow* pTarget)
{
  RemovePageInfo(pTarget);
  const int nIndex = GetPageIndex(pTarget);
  if (nIndex == wxNOT_FOUND)
    return;
  // RemovePage detaches the window without destroying it, so it is hidden here and destroyed
  // separately below.
  pTarget->Hide();
  RemovePage(nIndex);
  // The replaced window may be the one whose own event (a menu command
  // chosen over its rows) is still being handled further up the stack,
  // with the toolkit's handlers for it still to run: it goes once the
  // events of this turn are over.
  wxTheApp->ScheduleForDestruction(pTarget);
}

void CNotebook::SelectWindow(wxWindow* pWindow)
{
  const int nIndex = GetPageIndex(pWindow);
  if (nIndex != wxNOT_FOUND && GetSelection() != nIndex)
    SetSelection(nIndex);
}

IWndDetail* CNotebook::AddNewPage(CNodePtr node, unsigned int nSelect, unsigned int nFlags)
{
  IWndDetail* pDetail = node ? node->GetDisplayWnd(m_tPerspective, nullptr, nFlags) : nullptr;
  // Without a node, or when the node gives no window, the perspective's list view is shown.
  if (pDetail == nullptr && m_tPerspective)
    pDetail = m_tPerspective->GetListView(nullptr);
  wxWindow* pWindow = pDetail != nullptr ? pDetail->GetWxWnd() : nullptr;
  const wxString strCaption = node ? wxString(node->GetTabTxt()) : wxString();
  const wxString strToolTip = node ? wxString(node->GetToolTipTxt()) : wxString();
  const wxBitmap tBitmap = node ? GetImageBitmap(node->GetTabImage(true)) : wxNullBitmap;
  if (pWindow != nullptr)
  {
    SetPageInfo(pWindow, TPageInfo(pDetail, node));
    AddPage(pWindow, strCaption, strToolTip, nSelect == 1, tBitmap);
  }
  if (pDetail != nullptr)
  {
    pDetail->SetNode(node);
    pDetail->PopulateIfNecessary(true);
    pDetail->Refresh(node, false);
  }
  return pDetail;
}

void CNotebook::AddNewWindow(wxWindow* pWindow, const VCM::CString& strCaption, const VCM::CString& strToolTip,
                             EImageId nImage, unsigned int nAddFlags, IWndDetail* pDetail)
{
  if (pWindow == nullptr)
    return;
  if (nAddFlags & ADD_FLOATING)
  {
    CFloatingFrame::FloatWindow(pWindow, strCaption, pDetail);
    return;
  }
  if (GetPageIndex(pWindow) != wxNOT_FOUND)
  {
    if (nAddFlags & ADD_SELECT)
      SelectWindow(pWindow);
    return;
  }
  SetPageInfo(pWindow, TPageInfo(pDetail, CNodePtr()));
  AddPage(pWindow, strCaption, strToolTip, false, GetImageBitmap(nImage));
  pWindow->SetSize(GetClientSize());
  // ProcessEvent runs the size handlers at once, so the layout is done before the page is
  // populated and shown.
  wxSizeEvent tSize(GetClientSize(), GetId());
  tSize.SetEventObject(this);
  GetEventHandler()->ProcessEvent(tSize);
  // A page added without ADD_SELECT is left for HandleIdle to populate when it is selected.
  if (pDetail != nullptr && (nAddFlags & ADD_SELECT))
    pDetail->PopulateIfNecessary(true);
  pWindow->Show(true);
  if (nAddFlags & ADD_SELECT)
    SelectWindow(pWindow);
}

bool CNotebook::AddPage(wxWindow* pPage, const wxString& strCaption, const wxString& strToolTip, bool bSelect,
                        const wxBitmap& tBitmap)
{
  const bool bAdded = wxAuiNotebook::AddPage(pPage, strCaption, bSelect, tBitmap);
  // AddPage appends, so the new page has the last index.
  if (bAdded && GetPageCount() > 0)
    SetPageToolTip(GetPageCount() - 1, strToolTip);
  return bAdded;
}

bool CNotebook::InsertPage(wxWindow* pAfter, wxWindow* pPage, const wxString& strCaption,
                           const wxString& strToolTip, bool bSelect, const wxBitmap& tBitmap)
{
  const int nAfter = pAfter != nullptr ? GetPageIndex(pAfter) : wxNOT_FOUND;
  if (nAfter == wxNOT_FOUND)
    return false;
  // Kept as a window and not as an index, since the insertion shifts the indexes: with page 2
  // selected, inserting after page 0 moves it to 3.
  wxWindow* pSelected = !bSelect && GetSelection() != wxNOT_FOUND ? GetPage(GetSelection()) : nullptr;
  // Selecting this page makes its tab group the active one, which is where wxAuiNotebook inserts.
  SelectWindow(pAfter);
  const bool bInserted = wxAuiNotebook::InsertPage(nAfter + 1, pPage, strCaption, bSelect, tBitmap);
  if (bInserted)
    SetPageToolTip(nAfter + 1, strToolTip);
  if (pSelected != nullptr)
    SelectWindow(pSelected);
  return bInserted;
}

// ---- The selected page ------------------------------------------------------------------

IWndDetail* CNotebook::GetCurrentWndDetail() const
{
  TPageInfo info;
  const int nSelected = GetSelection();
  return nSelected != wxNOT_FOUND && GetPageInfo(GetPage(nSelected), info) ? info.m_pWndDetail : nullptr;
}

void CNotebook::NavigateToNextPage()
{
  const int nCount = static_cast<int>(GetPageCount());
  if (nCount < 2)
    return;
  // From the last of 3 pages, (2 + 1) % 3 gives 0; no selection, which is -1, also gives 0.
  const int nNext = (GetSelection() + 1) % nCount;
  SetSelection(nNext);
  GetPage(nNext)->SetFocus();
}

void CNotebook::NavigateToPrevPage()
{
  const int nCount = static_cast<int>(GetPageCount());
  if (nCount < 2)
    return;
  const int nPrev = GetSelection() <= 0 ? nCount - 1 : GetSelection() - 1;
  SetSelection(nPrev);
  GetPage(nPrev)->SetFocus();
}

void CNotebook::SetWindowTitle(wxWindow* pWindow, const VCM::CString& strTitle)
{
  for (size_t i = 0; i < GetPageCount(); ++i)
  {
    if (GetPage(i) == pWindow)
    {
      SetPageText(i, strTitle);
      SetPageToolTip(i, wxString());
    }
  }
}

void CNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
  // Only noted here: several changes before the next idle pass are settled once, for the tab that
  // is selected by then.
  m_bSelectionPending = true;
  event.Skip();
}

bool CNotebook::RemovePage(size_t nPage)
{
  if (!CNotebookBase::RemovePage(nPage))
    return false;
  m_bSelectionPending = true;
  // Tells HandleIdle that the status text may belong to the tab that has gone; a plain selection
  // change leaves that text alone.
  m_bPageRemoved = true;
  return true;
}

// The perspective follows the selected tab once the change has settled.
void CNotebook::HandleIdle(wxIdleEvent& event)
{
  event.Skip();
  if (m_bClosing || !m_bSelectionPending)
    return;
  if (GetSelection() == wxNOT_FOUND)
  {
    m_bSelectionPending = false;
    // The default record has no detail window, which makes ShowStatusOf clear the text.
    if (m_bPageRemoved)
      ShowStatusOf(TPageInfo());
    m_bPageRemoved = false;
    return;
  }
  TPageInfo info;
  // Both flags stay as they are, so a page without a record is looked at again at the next idle
  // pass.
  if (!GetPageInfo(GetPage(GetSelection()), info))
    return;
  if (info.m_pWndDetail != nullptr)
    info.m_pWndDetail->PopulateIfNecessary(true);
  if (m_tPerspective && static_cast<CNode*>(m_tPerspective->GetDisplayNode()) != static_cast<CNode*>(info.m_tNode))
  {
    m_tPerspective->SetDisplayNode(info.m_tNode);
    m_tPerspective->SetDisplayIWnd(info.m_pWndDetail);
  }
  m_bSelectionPending = false;
  if (m_bPageRemoved)
    ShowStatusOf(info);
  m_bPageRemoved = false;
}

// The count a list put in the status bar outlived its tab. An editor's or
// a diff's tab keeps the fields its window writes there.
void CNotebook::ShowStatusOf(const TPageInfo& info)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return;
  if (info.m_pWndDetail == nullptr)
    pFrame->ClearKOLVEXStatusText();
  else if (info.m_pWndDetail->GetWndType() == IWndDetail::WND_TYPE_LIST_VIEW)
    pFrame->SetKOLVEXStatusText(info.m_tNode);
}

} // namespace VWX
} // namespace KOLVEX
