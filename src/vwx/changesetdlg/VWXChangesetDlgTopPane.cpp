/*
 * Builds the part of a changeset window that holds a notebook of detail pages and the list of the
 * changeset's items, and tells the dialog what is selected. The constructor makes the pages, then
 * the list, whose node is shown at once or later through OnItemsListed. Initialise and Relist fill
 * the list and select a first row, or leave the selecting to OnIdle while the list has work
 * pending. List events just set a flag, which OnIdle turns into a call to the dialog.
 * PrepareForDestroy drops the list pointer, after which Initialise, Relist and OnIdle leave the
 * list alone.
 */
#include "VWXChangesetDlgTopPane.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgChangeIntegPg.h"
#include "VWXChangesetDlgData.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgDescriptionPg.h"
#include "VWXChangesetDlgGenPg.h"
#include "VWXChangesetDlgIssuesPg.h"
#include "VWXChangesetDlgLinkedTasksPg.h"
#include "VWXChangesetDlgMyTasksPg.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VROReposViewProxy.h"
#include "VWXToolkitSettings.h"

#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int MIN_PANE = 100;

// Shared by every top pane: a nested idle turn (a busy cursor or a window
// change may yield) must not handle the same change again.
bool s_bRecursed = false;
// A negative value leaves the list its own step time; zero counts as a set value.
int s_nItemsStepMs = -1;

bool Contains(const VCM::CArray<unsigned int>& aIDs, unsigned int nID)
{
  for (int i = 0; i < aIDs.GetCount(); ++i)
    if (aIDs[i] == nID)
      return true;
  return false;
}

} // namespace

// Deselecting and deleting a row share the handler of selecting one, as each can change how many
// rows are selected.
wxBEGIN_EVENT_TABLE(CChangesetDlgTopPane, wxSplitterWindow)
  EVT_LIST_ITEM_SELECTED(CChangesetDlgTopPane::ID_ITEMS, CChangesetDlgTopPane::OnItemSelected)
  EVT_LIST_ITEM_DESELECTED(CChangesetDlgTopPane::ID_ITEMS, CChangesetDlgTopPane::OnItemSelected)
  EVT_LIST_DELETE_ITEM(CChangesetDlgTopPane::ID_ITEMS, CChangesetDlgTopPane::OnItemSelected)
  EVT_IDLE(CChangesetDlgTopPane::OnIdle)
wxEND_EVENT_TABLE()

CChangesetDlgTopPane::CChangesetDlgTopPane(CChangesetDlg* pDlg, wxWindow* pParent, bool bEnableChecks)
  : wxSplitterWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxSP_3DSASH | wxSP_LIVE_UPDATE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, L"splitter"),
    m_pDlg(pDlg), m_pItemsView(nullptr), m_pNotebook(nullptr), m_pGenPg(nullptr), m_pDescriptionPg(nullptr),
    m_pIssuesPg(nullptr), m_pMyTasksPg(nullptr), m_pLinkedTasksPg(nullptr), m_bChecksEnabled(false), m_bSelectionChanged(false), m_bFirstSelectionPending(false),
    m_bListingItems(false)
{
  // Without a main frame the notebook is made by the static function instead, so the pane does not
  // depend on a frame being there.
  CFrame* pFrame = wxGetApp().GetFrame();
  m_pNotebook = pFrame != nullptr ? pFrame->CreateNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, true)
                                  : CFrame::CreateNotebookForTheme(0, this, wxID_ANY, wxDefaultPosition,
                                                                   wxDefaultSize, true);
  CChangesetDlgData* pData = pDlg->GetData();
  m_pGenPg = pDlg->GuardConstruction([&] { return new CChangesetDlgGenPg(pData, m_pNotebook); });
  if (m_pGenPg != nullptr)
    m_pNotebook->AddPage(m_pGenPg, L"General", false);
  m_pDescriptionPg = new CChangesetDlgDescriptionPg(pData, m_pNotebook);
  // The one page added as selected: the others pass false, so the window opens on the description.
  m_pNotebook->AddPage(m_pDescriptionPg, L"Description", true);
  AddIssuesPage(pData);
  AddTasksPages(pData);
  AddIntegrationPages(pData);

  // GetNode takes this by reference and may change it, so the check boxes follow the data's answer
  // and not the caller's wish alone.
  bool bChecks = bEnableChecks;
  CNodePtr node = pDlg->GuardConstruction([&] { return pData->GetNode(bChecks); });
  m_pItemsView = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, ID_ITEMS,
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE, CListView::OPTION_POOLED);
  m_pItemsView->m_bEmptyAreaMenu = false;
  if (s_nItemsStepMs >= 0)
    m_pItemsView->SetStepTime(s_nItemsStepMs);
  if (bChecks)
  {
    m_pItemsView->m_bCheckBoxes = true;
    m_bChecksEnabled = true;
  }
  m_pItemsView->Initialise();
  // True means the data lists the node later and calls back; the callback holds its own reference
  // to the node. On false the node is shown here, before the constructor ends.
  m_bListingItems =
    pDlg->GuardConstruction([&] { return pData->ListNodeLater(node, [this, node] { OnItemsListed(node); }); });
  if (!m_bListingItems)
    ShowItems(node);
  SetMinimumPaneSize(MIN_PANE);
}

void CChangesetDlgTopPane::ShowItems(CNodePtr node)
{
  // The ticks are set on the node before the list is given it, so the list never starts from unset
  // ones.
  if (m_bChecksEnabled && static_cast<CNode*>(node) != nullptr)
    SetInitialChecks(node);
  m_pItemsView->SetNode(node);
}

void CChangesetDlgTopPane::OnItemsListed(CNodePtr node)
{
  // Cleared even when the list has been let go of, as the listing is over either way.
  m_bListingItems = false;
  if (m_pItemsView == nullptr)
    return;
  ShowItems(node);
  Initialise();
  m_pDlg->OnItemsShown();
}

// Only a changeset that issues moved on has the page.
void CChangesetDlgTopPane::AddIssuesPage(CChangesetDlgData* pData)
{
  VCM::CArray<VRO::TIssueHistory> aHistories(0);
  if (!m_pDlg->GuardConstruction([&] { return pData->GetIssueHistories(aHistories); }))
    return;
  m_pIssuesPg = new CChangesetDlgIssuesPg(m_pNotebook, pData->GetReposFactory(), aHistories);
  m_pNotebook->AddPage(m_pIssuesPg, L"Issues", false);
}

void CChangesetDlgTopPane::AddTasksPages(CChangesetDlgData* pData)
{
  // Both pages need a repository view whose flags include tasks; without a factory or a view
  // neither is made.
  CReposNodeFactory* pFactory = pData->GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pView == nullptr || (pView->GetReposFlags() & CMyChangesetsNode::REPOS_FLAG_TASKS) == 0)
    return;
  if (m_pDlg->GuardConstruction([&] { return static_cast<bool>(pData->GetMyTasksNode()); }))
  {
    m_pMyTasksPg = new CChangesetDlgMyTasksPg(m_pNotebook, pData);
    m_pNotebook->AddPage(m_pMyTasksPg, L"Tasks", false);
  }
  CChangesetLinkedTasksNodePtr linked = m_pDlg->GuardConstruction([&] { return pData->GetLinkedTasksNode(); });
  CChangesetLinkedTasksNode* pLinked = static_cast<CChangesetLinkedTasksNode*>(linked);
  if (pLinked == nullptr)
    return;
  // The children decide whether the page exists, so they are refreshed before the first one is
  // asked for; a node without children gets no page.
  pLinked->Refresh(0, true, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  if (!pLinked->GetFirstChildItem(child, nCursor))
    return;
  m_pLinkedTasksPg = new CChangesetDlgLinkedTasksPg(m_pNotebook, linked);
  m_pNotebook->AddPage(m_pLinkedTasksPg, L"Tasks", false);
}

void CChangesetDlgTopPane::AddIntegrationPages(CChangesetDlgData* pData)
{
  // The two directions are asked for separately, so a changeset may have both pages, one or none.
  VDB::CChangeIntegrations from;
  if (m_pDlg->GuardConstruction([&] { return pData->GetMergedFromIntegrations(from); }))
    m_pNotebook->AddPage(new CChangesetDlgChangeIntegPg(m_pNotebook, pData->GetReposFactory(), from), L"Merged From",
                         false);
  VDB::CChangeIntegrations to;
  if (m_pDlg->GuardConstruction([&] { return pData->GetMergedToIntegrations(to); }))
    m_pNotebook->AddPage(new CChangesetDlgChangeIntegPg(m_pNotebook, pData->GetReposFactory(), to), L"Merged To",
                         false);
}

void CChangesetDlgTopPane::SetItemsStepTime(int nMilliseconds)
{
  // Read as a pane is constructed, so panes already open keep their step time.
  s_nItemsStepMs = nMilliseconds;
}

CChangesetDlgTopPane::~CChangesetDlgTopPane()
{
  // Does nothing when the list was already let go of, so an earlier explicit call does no harm.
  PrepareForDestroy();
}

// The listed file IDs tick their files and every folder; without IDs the
// client option ticks all or none.
void CChangesetDlgTopPane::SetInitialChecks(CNodePtr node)
{
  const VCM::CArray<unsigned int>& aIDs = m_pDlg->GetData()->GetItemIDs();
  if (aIDs.GetCount() == 0)
  {
    node->SetChildrenChecked(VRO::COptionsConfig().CheckItemsInChangesetDlg());
    return;
  }
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = node->GetFirstChildItem(child, nCursor); bMore; bMore = node->GetNextChildItem(child, nCursor))
  {
    // Each child starts clear and is ticked again by its kind. With the IDs 7 and 9, a file with
    // ID 7 is ticked, one with ID 8 stays clear, and a folder is ticked whatever the IDs are.
    child->SetChecked(false, false);
    if (child.GetType() == NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM)
      child->SetChecked(true, false);
    else if (child.GetType() == NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
    {
      const CNodePtr link = static_cast<CCurrentChangesetFileItemNode*>(static_cast<CNode*>(child))->GetLinkNode();
      // Null when the item links to no node or to one of another type; such a file stays clear,
      // since it has no ID to compare.
      const CMappingFileNode* pFile = dynamic_cast<const CMappingFileNode*>(static_cast<CNode*>(link));
      if (pFile != nullptr && Contains(aIDs, pFile->GetFile().nID))
        child->SetChecked(true, false);
    }
  }
}

void CChangesetDlgTopPane::Initialise()
{
  if (m_pItemsView == nullptr)
    return;
  m_pItemsView->PopulateIfNecessary(true);
  // A long list is merged over the next idle turns: its rows are there,
  // and the first one to select with them, once the merge ends.
  m_bFirstSelectionPending = m_pItemsView->HasPendingWork();
  if (!m_bFirstSelectionPending)
    SelectFirstItem();
}

void CChangesetDlgTopPane::Relist()
{
  if (m_pItemsView == nullptr)
    return;
  // Inserts into the list as it stands, where Initialise populates it; the first selection is then
  // put off in the same way.
  m_pItemsView->InsertItems();
  m_bFirstSelectionPending = m_pItemsView->HasPendingWork();
  if (!m_bFirstSelectionPending)
    SelectFirstItem();
}

void CChangesetDlgTopPane::SelectFirstItem()
{
  // Selects the first row whose node the data accepts: if rows 0 and 1 are turned down and row 2
  // is accepted, row 2 is selected. When none is accepted, row 0 is selected and focused, but only
  // if nothing is selected yet. An empty list is left as it is.
  CChangesetDlgData* pData = m_pDlg->GetData();
  const long nRows = m_pItemsView->GetItemCount();
  for (long nRow = 0; nRow < nRows; ++nRow)
  {
    CNodePtr node = m_pItemsView->GetItemNode(nRow);
    if (static_cast<CNode*>(pData->ValidateChildNode(node)) != nullptr)
    {
      m_pItemsView->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return;
    }
  }
  if (nRows > 0 && m_pItemsView->GetSelectedItemCount() == 0)
    m_pItemsView->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CChangesetDlgTopPane::InitialiseFocus()
{
  // When the data wants the description but there is no control for it, the focus stays where it
  // was and does not fall to the list.
  if (m_pDlg->GetData()->SetFocusOnDescription())
  {
    if (CChangesetDlgDescriptionCtrl* pCtrl = GetDescriptionCtrl())
      pCtrl->SetFocus();
  }
  else if (m_pItemsView != nullptr)
    m_pItemsView->SetFocus();
}

void CChangesetDlgTopPane::PrepareForDestroy()
{
  // The application pointer is tested before wxGetApp, which dereferences it.
  if (m_pItemsView == nullptr || wxTheApp == nullptr || wxGetApp().GetFrame() == nullptr)
    return;
  // A pending changeset's node outlives the window and points at the
  // window's data: it lets go of it before the data goes.
  CNodePtr shown = m_pItemsView->GetNode();
  if (shown.GetType() == NODE_TYPE_PENDING_CHANGESET)
    static_cast<CPendingChangesetNode*>(static_cast<CNode*>(shown))->RemoveChangeset();
  m_pItemsView->OnNavigateAway(true);
  // Only the pointer is dropped: the list is a child window and is destroyed with the pane. Null
  // also marks the work here as done.
  m_pItemsView = nullptr;
}

void CChangesetDlgTopPane::SizeWindows()
{
  // Raises the sash before the base class lays out the windows, so that the notebook on the left
  // keeps its least width. With a least width of 240 and a border of 2, a sash at 150 moves to
  // 242, while one at 300 stays.
  if (m_pNotebook != nullptr && IsSplit() && GetSplitMode() == wxSPLIT_VERTICAL && GetWindow1() == m_pNotebook)
    m_sashPosition = std::max(m_sashPosition, CToolkitSettings::LeastWidth(*m_pNotebook) + GetBorderSize());
  wxSplitterWindow::SizeWindows();
}

wxWindow* CChangesetDlgTopPane::GetRHS()
{
  return m_pItemsView;
}

wxWindow* CChangesetDlgTopPane::GetLHS()
{
  return m_pNotebook != nullptr ? static_cast<wxWindow*>(m_pNotebook) : m_pGenPg;
}

void CChangesetDlgTopPane::GetSelectedChangeItems(VCM::CArray<unsigned int>& aIDs, bool bChecked)
{
  // Without a list the caller's array is left untouched.
  if (m_pItemsView != nullptr)
    m_pItemsView->GetSelectedChangeItems(aIDs, bChecked);
}

void CChangesetDlgTopPane::CheckAllItems()
{
  if (m_pItemsView == nullptr)
    return;
  CNodePtr node = m_pItemsView->GetNode();
  if (static_cast<CNode*>(node) != nullptr)
    node->SetChildrenChecked(true);
}

CChangesetDlgDescriptionCtrl* CChangesetDlgTopPane::GetDescriptionCtrl() const
{
  return m_pDescriptionPg != nullptr ? m_pDescriptionPg->GetDescriptionCtrl() : nullptr;
}

bool CChangesetDlgTopPane::GetDescription(VCM::CString& strOut)
{
  CChangesetDlgDescriptionCtrl* pCtrl = GetDescriptionCtrl();
  // While the control still needs a description the answer is false and strOut keeps its old
  // value, so callers must test the result before using the text.
  if (pCtrl == nullptr || pCtrl->m_bNeedDescription)
    return false;
  strOut = m_pDescriptionPg->GetDescription();
  return true;
}

bool CChangesetDlgTopPane::IsDescriptionDirty() const
{
  CChangesetDlgDescriptionCtrl* pCtrl = GetDescriptionCtrl();
  // A pane without a description control counts as unchanged.
  return pCtrl != nullptr && pCtrl->m_bDirty;
}

void CChangesetDlgTopPane::SetDescriptionDirty(bool bDirty)
{
  if (CChangesetDlgDescriptionCtrl* pCtrl = GetDescriptionCtrl())
    pCtrl->m_bDirty = bDirty;
}

void CChangesetDlgTopPane::SetDescriptionText(const wchar_t* pszText)
{
  if (CChangesetDlgDescriptionCtrl* pCtrl = GetDescriptionCtrl())
    pCtrl->SetValue(pszText);
}

void CChangesetDlgTopPane::OnItemSelected(wxListEvent&)
{
  // Moving from one row to another raises a deselection and a selection; the flag lets one idle
  // turn answer both.
  m_bSelectionChanged = true;
}

void CChangesetDlgTopPane::OnIdle(wxIdleEvent& event)
{
  if (s_bRecursed)
  {
    event.RequestMore(false);
    return;
  }
  s_bRecursed = true;
  try
  {
    if (m_bFirstSelectionPending && m_pItemsView != nullptr)
    {
      // The list's last step may come after this pane's turn.
      if (m_pItemsView->HasPendingWork())
        event.RequestMore();
      else
      {
        m_bFirstSelectionPending = false;
        // Comes before the test of the selection flag, so a selection event raised at once can be
        // handled in this same turn.
        SelectFirstItem();
      }
    }
    if (m_bSelectionChanged && m_pItemsView != nullptr)
    {
      // Cleared before the dialog is called, so a change made during the call sets it again and is
      // handled in a later turn.
      m_bSelectionChanged = false;
      // The dialog's answer may turn the event loop (an item's window
      // asks the server), in which the window can be closed and deleted.
      wxWeakRef<wxWindow> tSelf(this);
      {
        // The inner block ends the busy cursor before tSelf is read, so a pane deleted at any
        // point up to there is noticed.
        wxBusyCursor tBusy;
        HandleSelectionChange();
      }
      if (!tSelf)
      {
        // The pane is gone, so no member may be touched from here on; the flag is static and must
        // still be reset for the other panes.
        s_bRecursed = false;
        return;
      }
      event.RequestMore(false);
    }
  }
  catch (...)
  {
    // Left set, the flag would stop the idle work of every top pane for good.
    s_bRecursed = false;
    throw;
  }
  s_bRecursed = false;
}

void CChangesetDlgTopPane::HandleSelectionChange()
{
  // The list allows a single selection, so the other branch is the case of no row selected, for
  // example after the selected one was deleted.
  if (m_pItemsView->GetSelectedItemCount() == 1)
  {
    const long nRow = m_pItemsView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    m_pDlg->OnSingleItemSelected(m_pItemsView->GetItemNode(nRow), false);
  }
  else
    m_pDlg->OnItemsSelected();
}

} // namespace VWX
} // namespace KOLVEX
