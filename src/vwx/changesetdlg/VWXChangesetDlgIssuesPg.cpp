/*
 * Fills a three-column report list from the history entries and opens the issue behind a row. The
 * constructor builds the list and its columns, then AddRows resolves the entries through the live
 * repository view and connection, reached from the node factory by LiveView and LiveConnection. A
 * row and its issue are added together, so m_arrIssues has the issue at the row's index, and
 * ViewSelectedIssue relies on that. Activating a row and the Open command both end in
 * ViewSelectedIssue, which asks for the connection again, as it may have gone since the rows were
 * made.
 */
#include "VWXChangesetDlgIssuesPg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROGroupEnum.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserEnum.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int ID_OPEN = 20126;
const int COLUMN_WIDTH = 150;
const int MIN_LIST_WIDTH = 120;
const int MIN_LIST_HEIGHT = 80;
const EImageId IMG_UNKNOWN_STATE = static_cast<EImageId>(50);
// The end user of an entry that names none.
const uint32_t NO_END_USER = static_cast<uint32_t>(-3);

// Walks from the repository factory to the connection factory to the proxy. A null at any step
// gives a default reference, which callers tell by IsOk.
VRW::TObjectInvokeRef<VRM::CConnection> LiveConnection(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

VRW::TObjectInvokeRef<VRO::CReposView> LiveView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

// A user's name, else a group's; empty for neither.
VCM::CString EndUserName(VRM::CConnection& connection, uint32_t nID)
{
  // Tested before either lookup: -3 as uint32_t is 4294967293, a marker and not an id to search
  // for.
  if (nID == NO_END_USER)
    return VCM::CString(L"[None]");
  VRO::TUser user;
  if (VRO::CUserEnum* pUsers = connection.GetUserEnum(); pUsers != nullptr && pUsers->GetByID(nID, user))
    return user.strName;
  VRO::TGroup group;
  if (VRO::CGroupEnum* pGroups = connection.GetGroupEnum(); pGroups != nullptr && pGroups->GetByID(nID, group))
    return group.strName;
  return VCM::CString();
}

} // namespace

wxBEGIN_EVENT_TABLE(CChangesetDlgIssuesPg, wxPanel)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CChangesetDlgIssuesPg::OnItemActivated)
  EVT_CONTEXT_MENU(CChangesetDlgIssuesPg::OnContextMenu)
  EVT_UPDATE_UI(ID_OPEN, CChangesetDlgIssuesPg::OnUpdateOpen)
  EVT_MENU(ID_OPEN, CChangesetDlgIssuesPg::OnOpen)
wxEND_EVENT_TABLE()

CChangesetDlgIssuesPg::CChangesetDlgIssuesPg(wxWindow* pParent, CReposNodeFactory* pFactory,
                                             const VCM::CArray<VRO::TIssueHistory>& aHistories)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxSize(MIN_LIST_WIDTH, MIN_LIST_HEIGHT),
            wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pReposFactory(pFactory),
    m_pIssueList(nullptr),
    m_arrIssues(0)
{
  m_pIssueList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(MIN_LIST_WIDTH, MIN_LIST_HEIGHT),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  // Below its scroll bars' least size GTK lays the list out at a negative
  // size (and warns) while the page is not yet shown: the page and the list
  // start at a size the scroll bars fit.
  m_pIssueList->SetMinSize(wxSize(MIN_LIST_WIDTH, MIN_LIST_HEIGHT));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pIssueList, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  if (CFrame* pFrame = wxGetApp().GetFrame())
    m_pIssueList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  m_pIssueList->InsertColumn(0, L"Issue Ref", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  m_pIssueList->InsertColumn(1, L"Action", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  m_pIssueList->InsertColumn(2, L"End User", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  // The image list and the columns must be in place first, as AddRows names images by index and
  // sets the texts of columns 1 and 2.
  AddRows(aHistories);
}

void CChangesetDlgIssuesPg::AddRows(const VCM::CArray<VRO::TIssueHistory>& aHistories)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = LiveView(m_pReposFactory);
  VRW::TObjectInvokeRef<VRM::CConnection> connection = LiveConnection(m_pReposFactory);
  // The view yields the issues, the connection the states, actions and names; without either no
  // row is made.
  if (!view.IsOk() || !connection.IsOk())
    return;
  VRO::CIssueStateEnum* pStates = connection->GetIssueStateEnum();
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  for (int i = 0; i < aHistories.GetCount(); ++i)
  {
    const VRO::TIssueHistory& entry = aHistories[i];
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(entry.nIssueId);
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    const bool bFound = issues.IsOk() && issues->GetFirst(issue, nPosition);
    // Released before the test below, so that skipping an entry without an issue does not skip the
    // release.
    if (issues.IsOk())
      issues->Release();
    if (!bFound)
      continue;
    VRO::TIssueState state;
    // A missing state list or an unknown state id still gives a row, with the fallback image.
    const EImageId nImage = pStates != nullptr && pStates->GetByID(issue.nStateId, state)
                              ? CImageFactory::GetIssueImage(state.tImage)
                              : IMG_UNKNOWN_STATE;
    const long nRow =
      m_pIssueList->InsertItem(m_pIssueList->GetItemCount(), issue.strRef.ToString(), static_cast<int>(nImage));
    // Nothing between the row's insertion and this line may skip. For entries A, B and C with B's
    // issue gone, rows 0 and 1 are A and C, and so are elements 0 and 1 here.
    m_arrIssues.Add(issue);
    VRO::TIssueAction action;
    // An unknown action leaves column 1 blank but keeps the row.
    if (pActions != nullptr && pActions->GetByID(entry.nActionId, action))
      m_pIssueList->SetItem(nRow, 1, action.strName.wc_str());
    m_pIssueList->SetItem(nRow, 2, EndUserName(*connection.GetObject(), entry.nUserId).wc_str());
  }
}

void CChangesetDlgIssuesPg::ViewSelectedIssue()
{
  const long nRow = m_pIssueList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // GetNextItem gives -1 when no row is selected.
  if (nRow < 0 || nRow >= m_arrIssues.GetCount())
    return;
  const VRO::TIssue issue = m_arrIssues[static_cast<int>(nRow)];
  // Covers a null factory as well: LiveConnection then gives no connection, and the call through
  // m_pReposFactory below is not reached.
  if (!LiveConnection(m_pReposFactory).IsOk())
    return;
  CNodePtr node(m_pReposFactory->GetIssueNode(issue));
  if (static_cast<CNode*>(node) == nullptr)
    return;
  (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

void CChangesetDlgIssuesPg::OnItemActivated(wxListEvent&)
{
  ViewSelectedIssue();
}

void CChangesetDlgIssuesPg::OnContextMenu(wxContextMenuEvent&)
{
  CCommonMenu menu(this, false, false, false);
  menu.Finalise(CNodePtr(), CNodePtr(), nullptr);
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->PopupMenu(menu);
}

void CChangesetDlgIssuesPg::OnOpen(wxCommandEvent&)
{
  ViewSelectedIssue();
}

void CChangesetDlgIssuesPg::OnUpdateOpen(wxUpdateUIEvent& event)
{
  // Enabled even with no row selected; ViewSelectedIssue then does nothing.
  event.Enable(true);
}

} // namespace VWX
} // namespace KOLVEX
