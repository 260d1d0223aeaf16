/*
 * Runs the dialog that makes chosen issues active for one workspace mapping. The constructor
 * refreshes the user's issue tables, builds filter bar, list and tree, and restores the stored
 * tree path, which fills the list. OK goes through DoOK, which collects the rows, checks the
 * connection and the states, performs activation actions and then activates the gathered IDs; the
 * dialog closes only if all of that succeeds. The rows' TRow records carry the state found by the
 * check on to the action step, so those steps must run in that order.
 */
#include "VWXActiveIssueSelectionDlg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFilterCtrl.h"
#include "VWXFrameBase.h"
#include "VWXIssueNode.h"
#include "VWXIssueTreeView.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXMissingResource.h"
#include "VWXMyIssueNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTypedNodePtr.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXWindow.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CActiveIssueSelectionDlg::PSZ_RES_ID[] = L"ActivateIssueDlg";

namespace {

const EImageId IMAGE_ACTIVE_ISSUES = static_cast<EImageId>(54);
// The constructor, HasStoredSelection and DoOK share this key; a different one in any of them
// would lose the stored path.
const wchar_t KEY_SELECTION[] = L"Selection";

// Null when any link is missing: the factory, its connection factory or the connection itself.
// Callers that use the result unchecked rely on an earlier test.
VRM::CConnectionProxy* ConnectionOf(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

// Gives 0 when there is no factory or view; the dialog's settings are then kept under repository
// ID 0.
unsigned int ReposIDOf(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposID() : 0;
}

void Tell(const wxString& strText, long nStyle = wxOK | wxICON_EXCLAMATION)
{
  // Without an application object the message is dropped silently.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), nStyle, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

// A chosen row, its record and the state the server gives it.
struct CActiveIssueSelectionDlg::TRow
{
  CNodePtr node;
  VRO::TUserIssue issue;
  VRO::TIssueState state;
  // Set by CheckStates; state holds a found record only when this is true. PerformActions reads
  // both, so it must get the same rows after the check.
  bool bHasState = false;
};

CActiveIssueSelectionDlg::CActiveIssueSelectionDlg(wxWindow* pParent, CReposNodeFactory* pFactory,
                                                   unsigned int nMappingID, bool bActivateOnDoubleClick)
  : m_pReposFactory(pFactory),
    m_nMappingID(nMappingID),
    m_pTreeView(nullptr),
    m_pListView(nullptr),
    m_pFilterCtrl(nullptr),
    m_pSplitter(nullptr),
    m_oConfig(L"Active Issue Dlg", ReposIDOf(pFactory), nMappingID)
{
  // Done before the controls exist, so that the tree is populated from the refreshed tables.
  UpdateUserTables();
  {
    // Silences wxWidgets' log messages only while the resource file is opened; the block ends the
    // silence before CreateDialog, and a failure is logged below by the dialog itself.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    LogMissingResource(PSZ_RES_ID);
    // Leaving here keeps the tree, list, filter and splitter pointers null. The destructor,
    // GetIssueCount, GetSelectedIssueIDs and DoOK test for that.
    return;
  }
  SetTitle(L"Select Issues");
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetIcons(pFrame->GetIconFromID(IMAGE_ACTIVE_ISSUES));
  m_pSplitter = wxDynamicCast(FindWindow(XRCID("spltMain")), wxSplitterWindow);
  if (m_pSplitter != nullptr)
    m_oConfig.Initialise(this, m_pSplitter, CDlgConfig::eSizeMedium);
  else
    m_oConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
  // Bound here: the resource's ids are numbered afresh at each start.
  Bind(wxEVT_BUTTON, &CActiveIssueSelectionDlg::OnOK, this, XRCID("btnOk"));
  Bind(wxEVT_BUTTON, &CActiveIssueSelectionDlg::OnCancel, this, XRCID("btnCancel"));
  CreateControls(bActivateOnDoubleClick);
  VCM::CString strSelection;
  // The list is filled at once: the workspace's check asks how many rows
  // it has before it shows the dialog.
  if (m_oConfig.Read(KEY_SELECTION, &strSelection) && !strSelection.empty() &&
      m_pTreeView->ImportSelection(strSelection) && m_pTreeView->GetSelection().IsOk())
    m_pTreeView->DoItemSelected(m_pTreeView->GetSelection(), WND_LAUNCH_DEFAULT);
  Layout();
}

CActiveIssueSelectionDlg::~CActiveIssueSelectionDlg()
{
  // The list and the filter bar let go of their nodes here, while they still exist: as child
  // windows they are destroyed later, by the base class's destructor.
  if (m_pListView != nullptr)
    m_pListView->OnNavigateAway(true);
  if (m_pFilterCtrl != nullptr)
    m_pFilterCtrl->SetCurrentNode(CNodePtr());
  if (GetHandle() != nullptr && m_pSplitter != nullptr)
    m_oConfig.Finalise(this, m_pSplitter);
}

// The server's view of the user's issues, when it can be had, so that the
// tree and the checks read what the server holds now.
void CActiveIssueSelectionDlg::UpdateUserTables()
{
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRM::CConnectionProxy* pProxy = ConnectionOf(m_pReposFactory);
  // Only a connection that is already up is used, so opening the dialog offline skips the refresh.
  // IsServerUsable is wider and also accepts a connection that may connect by itself.
  if (pView == nullptr || pProxy == nullptr || !pProxy->IsConnected())
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
  if (!view.IsOk() || !connection.IsOk())
    return;
  connection->UpdateUserIssueTypeTbl();
  // The connection factory needs no null test here: ConnectionOf could not have returned a proxy
  // without it.
  const VCM::CString strFilter = m_pReposFactory->GetConnectionFactory()->GetMyIssuesFilter(false);
  // The My Issues node is refreshed only when there is a filter and the table update reports
  // success.
  if (!strFilter.empty() && view->UpdateUserIssueTbl(strFilter))
    m_pReposFactory->GetMyIssuesNode()->Refresh(0, true, false);
}

void CActiveIssueSelectionDlg::CreateControls(bool bActivateOnDoubleClick)
{
  // The filter bar and the list come first because the tree's constructor takes both. Each control
  // is created in the place named in the dialog and then attached under the same name.
  m_pFilterCtrl = new CFilterCtrl(CWindow::PlaceOf(this, "fgnFilterBar"), CPerspectivePtr());
  m_pListView = new CListView(CWindow::PlaceOf(this, "fgnList"), CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                              wxLC_REPORT | wxBORDER_NONE,
                              bActivateOnDoubleClick ? CListView::OPTION_OWNER_ACTIVATES : CListView::OPTION_POOLED);
  m_pTreeView =
    new CIssueTreeView(CWindow::PlaceOf(this, "fgnTree"), CPerspectivePtr(), m_pListView, m_pReposFactory, m_pFilterCtrl);
  CWindow::AttachCtrl(L"fgnFilterBar", m_pFilterCtrl);
  CWindow::AttachCtrl(L"fgnTree", m_pTreeView);
  CWindow::AttachCtrl(L"fgnList", m_pListView);
  // Several issues are made active at once, whatever the shown node would
  // have the list allow.
  m_pListView->m_bNodeSelectionMode = false;
  m_pListView->Initialise();
  m_pListView->SetSingleStyle(wxLC_SINGLE_SEL, false);
  // Goes with OPTION_OWNER_ACTIVATES above: the list leaves a row's activation to this dialog only
  // when the flag is set, so both must depend on the same flag.
  if (bActivateOnDoubleClick)
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CActiveIssueSelectionDlg::OnItemActivated, this, m_pListView->GetId());
  // Last, once the list and the filter bar the tree works with are set up and attached.
  m_pTreeView->Populate();
}

bool CActiveIssueSelectionDlg::HasStoredSelection(CReposNodeFactory* pFactory, unsigned int nMappingID)
{
  VCM::CString strSelection;
  // The name and both IDs must equal those given to m_oConfig in the constructor, or this would
  // look at other settings than the dialog does. True only means that a path is stored;
  // ImportSelection may still fail to find it in the tree.
  return CDlgConfig(L"Active Issue Dlg", ReposIDOf(pFactory), nMappingID).Read(KEY_SELECTION, &strSelection) &&
         !strSelection.empty();
}

int CActiveIssueSelectionDlg::GetIssueCount() const
{
  return m_pListView != nullptr ? m_pListView->GetItemCount() : 0;
}

bool CActiveIssueSelectionDlg::GetSelectedIssueIDs(VCM::CArray<unsigned int>& aIDs) const
{
  if (m_pListView == nullptr)
    return false;
  // Starting from -1 asks for the first selected row, and a negative result ends the walk. Rows
  // for which GetIssue finds no record are skipped, IDs are added to whatever aIDs already holds,
  // and the result is true even when no row is selected.
  for (long n = m_pListView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); n >= 0;
       n = m_pListView->GetNextItem(n, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    VRO::TUserIssue issue;
    if (GetIssue(m_pListView->GetItemNode(n), issue))
      aIDs.Add(issue.nId);
  }
  return true;
}

bool CActiveIssueSelectionDlg::GetIssue(CNodePtr node, VRO::TUserIssue& issue) const
{
  // A My Issues row carries the user's record itself. An issue row has only the general one, so
  // its ID is looked up in the user's table, and an issue missing there gives false.
  if (node.GetType() == NODE_TYPE_MY_ISSUE)
  {
    issue = static_cast<CMyIssueNode*>(CMyIssueNodePtr(node))->GetUserIssue();
    return true;
  }
  if (node.GetType() != NODE_TYPE_ISSUE)
    return false;
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRO::CUserIssueEnum* pIssues = pView != nullptr ? pView->GetUserIssueEnum() : nullptr;
  return pIssues != nullptr && pIssues->GetByID(static_cast<CIssueNode*>(CIssueNodePtr(node))->GetIssue().nId, issue);
}

bool CActiveIssueSelectionDlg::UpdateIssueNode(CNodePtr node, const VRO::TUserIssue& issue)
{
  if (node.GetType() == NODE_TYPE_MY_ISSUE)
  {
    static_cast<CMyIssueNode*>(CMyIssueNodePtr(node))->UpdateIssue(issue);
    return true;
  }
  if (node.GetType() != NODE_TYPE_ISSUE)
    return false;
  // An issue row needs the general issue record, which the user's record does not contain, so it
  // is read online by the issue's reference. The factory is then asked for the node of that
  // record, and a null node counts as failure.
  VRO::CReposViewProxy* pView = m_pReposFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnumFromRef(issue.strRef) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  VRO::TIssue record;
  if (!issues.IsOk() || !issues->GetByRef(issue.strRef, record))
    return false;
  return static_cast<CIssueNode*>(m_pReposFactory->GetIssueNode(record)) != nullptr;
}

bool CActiveIssueSelectionDlg::IsServerUsable() const
{
  VRM::CConnectionProxy* pProxy = ConnectionOf(m_pReposFactory);
  // A connection that is down still passes if it is set to connect automatically; the online
  // request below then decides.
  if (pProxy == nullptr || (!pProxy->IsConnected() && !pProxy->ShouldAutoConnect()))
    return false;
  return pProxy->GetConnectionOnline().IsOk();
}

// The selected rows in row order, each with its user record.
bool CActiveIssueSelectionDlg::CollectRows(std::vector<TRow>& aRows)
{
  // All nodes are gathered before any record is looked up, so an empty selection gets its own
  // message. One row without a user record then refuses the whole selection.
  for (long n = m_pListView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); n >= 0;
       n = m_pListView->GetNextItem(n, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    TRow row;
    row.node = m_pListView->GetItemNode(n);
    aRows.push_back(row);
  }
  if (aRows.empty())
  {
    Tell(L"You must select the issues you want to become active");
    return false;
  }
  for (TRow& row : aRows)
  {
    if (!GetIssue(row.node, row.issue))
    {
      Tell(L"You must select a valid issue.");
      return false;
    }
  }
  return true;
}

// Before anything is sent: a state that takes no active issues refuses
// the whole OK, unless its activation action leads to one that does.
bool CActiveIssueSelectionDlg::CheckStates(std::vector<TRow>& aRows)
{
  // The connection proxy is used without a null test, here and in PerformActions; DoOK calls both
  // only after IsServerUsable has found one.
  VRW::TObjectInvokeRef<VRM::CConnection> connection = ConnectionOf(m_pReposFactory)->GetConnectionOnline();
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  VRO::CIssueActionEnum* pActions = connection.IsOk() ? connection->GetIssueActionEnum() : nullptr;
  for (TRow& row : aRows)
  {
    row.bHasState = pStates != nullptr && pStates->GetByID(row.issue.nStateId, row.state);
    // A row whose state cannot be found is let through, and PerformActions then performs no action
    // for it.
    if (!row.bHasState || row.state.bActive)
      continue;
    VRO::TIssueAction action;
    VRO::TIssueState end;
    // An end state the table does not know counts as active; only a known inactive one refuses.
    // With an action from inactive state 3 to state 5, the row passes if 5 is active or unknown.
    // pStates cannot be null here, since bHasState is true.
    const bool bLeadsToActive = row.state.nActivationActionId != 0 && pActions != nullptr &&
                                pActions->GetByID(row.state.nActivationActionId, action) &&
                                (!pStates->GetByID(action.nEndState, end) || end.bActive);
    if (!bLeadsToActive)
    {
      Tell(wxString::Format(L"Issue '%s' cannot be made active because it is '%s'.\nPlease consult the issue "
                            L"administrator.",
                            static_cast<const wxString&>(row.issue.strRef),
                            static_cast<const wxString&>(row.state.strName)));
      return false;
    }
  }
  return true;
}

// The activation actions in order; aActive gathers the issues ready to be
// made active, up to a failing one.
bool CActiveIssueSelectionDlg::PerformActions(std::vector<TRow>& aRows, VCM::CArray<unsigned int>& aActive)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = ConnectionOf(m_pReposFactory)->GetConnectionOnline();
  const unsigned int nUserID = connection.IsOk() ? connection->GetUserID() : 0;
  CUserIssueActionMgr manager(this, m_pReposFactory);
  for (TRow& row : aRows)
  {
    // This does not look at bActive: an issue already in an active state also has its activation
    // action performed if that state names one.
    if (row.bHasState && row.state.nActivationActionId != 0)
    {
      // The ID is passed in a variable of its own, so row.issue keeps the value used for the
      // lookup and the gathering below.
      unsigned int nIssueID = row.issue.nId;
      if (!manager.DoAction(nUserID, row.state.nType, row.state.nActivationActionId, nIssueID,
                            CUserIssueActionMgr::ACTION_ALONE, nullptr))
      {
        if (UpdateIssueNode(row.node, row.issue))
          Tell(wxString::Format(L"Issue '%s' cannot be made active because the activation action could not be "
                                L"performed.\nPlease consult the issue administrator.",
                                static_cast<const wxString&>(row.issue.strRef)));
        else
          Tell(L"Failed to update issue.", wxOK | wxICON_ERROR);
        return false;
      }
      // The action may have changed the issue on the server, so the tables are refreshed before
      // the record is read again; row.issue still holds the values from before the action.
      UpdateUserTables();
      VRO::CReposViewProxy* pView = m_pReposFactory->GetReposView();
      VRO::CUserIssueEnum* pIssues = pView != nullptr ? pView->GetUserIssueEnum() : nullptr;
      VRO::TUserIssue after;
      if (pIssues == nullptr || !pIssues->GetByID(row.issue.nId, after))
      {
        Tell(L"Cannot find issue.");
        return false;
      }
      if (!UpdateIssueNode(row.node, after))
      {
        Tell(L"Failed to update issue.", wxOK | wxICON_ERROR);
        return false;
      }
    }
    // Reached only by rows that needed no action or whose action, fresh lookup and node update all
    // succeeded.
    aActive.Add(row.issue.nId);
  }
  return true;
}

bool CActiveIssueSelectionDlg::Activate(const VCM::CArray<unsigned int>& aIDs)
{
  VRO::CReposViewProxy* pView = m_pReposFactory->GetReposView();
  // ActivateIssues reports success as 0.
  if (pView != nullptr && pView->ActivateIssues(aIDs, m_nMappingID) == 0)
    return true;
  Tell(L"Failed to make the issues active.");
  return false;
}

void CActiveIssueSelectionDlg::DoOK()
{
  if (m_pListView == nullptr || m_pReposFactory == nullptr)
    return;
  std::vector<TRow> aRows;
  if (!CollectRows(aRows))
    return;
  // Offline the states cannot be checked nor the actions performed.
  if (!IsServerUsable())
  {
    Tell(L"The issues cannot be made active while the server is not connected.");
    return;
  }
  if (!CheckStates(aRows))
    return;
  VCM::CArray<unsigned int> aActive;
  if (!PerformActions(aRows, aActive))
  {
    // Issues ahead of the failing one are still activated. If the second of three rows fails,
    // aActive holds only the first, the third is not touched, and the dialog stays open.
    if (aActive.GetCount() > 0)
      Activate(aActive);
    return;
  }
  if (!Activate(aActive))
    return;
  const VCM::CString strSelection = m_pTreeView->ExportSelection();
  // The tree path is stored only after a successful activation, and an empty export leaves the
  // earlier path in place.
  if (!strSelection.empty())
    m_oConfig.Write(KEY_SELECTION, strSelection);
  EndModal(wxID_OK);
}

void CActiveIssueSelectionDlg::DoCancel()
{
  // Leaves the stored tree path unchanged; the window's layout is saved separately by the
  // destructor.
  EndModal(wxID_CANCEL);
}

void CActiveIssueSelectionDlg::OnOK(wxCommandEvent& /*event*/)
{
  DoOK();
}

void CActiveIssueSelectionDlg::OnCancel(wxCommandEvent& /*event*/)
{
  DoCancel();
}

void CActiveIssueSelectionDlg::OnItemActivated(wxListEvent& /*event*/)
{
  // Takes the whole selection, not just the row that was double-clicked, since DoOK reads every
  // selected row.
  DoOK();
}

} // namespace VWX
} // namespace KOLVEX
