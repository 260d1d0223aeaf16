#include "VWXUnshelveDlg.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROUnshelveState.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangeRecordNode.h"
#include "VWXCommandIDs.h"
#include "VWXFilterCtrl.h"
#include "VWXHelpDefsHelper.h"
#include "VWXKitHost.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyShelvesetNode.h"
#include "VWXMyShelvesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXResourceFile.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamNode.h"
#include "VWXUnshelveChangesetsNode.h"
#include "VWXUnshelveList.h"
#include "VWXUnshelveRules.h"
#include "VWXUnshelveTreeView.h"
#include "VWXWindow.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CUnshelveDlg::PSZ_RES_ID[] = L"UnshelveChangesDlg";

namespace {

const int HELP_CHAPTER = 10;
const int HELP_SECTION = 7;
const long MESSAGE_STYLE = 0x204;
const wchar_t OFFLINE[] = L"You must be connected to the server to get a shelved changeset.";
const wchar_t NO_SELECTION[] = L"You must select a changeset.";

VCM::CString FailedText(uint32_t nID)
{
  return VCM::CString(wxString::Format(L"Failed to get shelved changeset 'shelveset/%u'. See the event log for more "
                                       L"details.",
                                       nID));
}

} // namespace

CUnshelveDlg::CUnshelveDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pFactory(pFactory), m_dlgConfig(L"Get Shelved Changeset", 0, 0)
{
  {
    wxLogNull tQuiet;
    m_bLoaded = CResourceFile(PSZ_RES_ID).CreateDialog(this, pParent);
  }
  if (!m_bLoaded)
    return;
  m_pFilter = new CFilterCtrl(CWindow::PlaceOf(this, "fgnFilterBar"), CPerspectivePtr());
  CWindow::AttachCtrl(L"fgnFilterBar", m_pFilter);
  // The bar's filter takes what was typed at its timer's tick or on Enter;
  // the list reads the filtered rows once it has.
  m_pFilter->Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
    event.Skip();
    CallAfter(&CUnshelveDlg::OnFilterApplied);
  });
  m_pFilter->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
    event.Skip();
    CallAfter(&CUnshelveDlg::OnFilterApplied);
  });
  if (wxWindow* pPanel = XRCCTRL(*this, "pnlList", wxPanel))
  {
    m_pList = new CUnshelveList(pPanel, XRCID("lstChangesets"));
    CWindow::AttachCtrl(L"lstChangesets", m_pList);
  }
  m_pOwnership = XRCCTRL(*this, "chkOwnership", wxCheckBox);
  Bind(wxEVT_BUTTON, &CUnshelveDlg::OnOk, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CUnshelveDlg::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_BUTTON, &CUnshelveDlg::OnHelp, this, XRCID("btnHelp"));
  Bind(wxEVT_UPDATE_UI, &CUnshelveDlg::OnUpdateOk, this, XRCID("btnOK"));
  Bind(wxEVT_UPDATE_UI, &CUnshelveDlg::OnUpdateOwnership, this, XRCID("chkOwnership"));
  if (m_pList != nullptr)
  {
    m_pList->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CUnshelveDlg::OnRowMenu, this);
    // A row's activation (double-click, Enter) is OK on that row.
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OnOk(event); });
  }
  Bind(wxEVT_MENU, &CUnshelveDlg::OnRowCommand, this, CMD_DELETE);
  Bind(wxEVT_MENU, &CUnshelveDlg::OnRowCommand, this, CMyShelvesetNode::ID_REMOVE_OWNERSHIP);
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), GetSplitter(), CDlgConfig::eSizeMedium);
}

CUnshelveDlg::~CUnshelveDlg()
{
  if (m_bLoaded)
    m_dlgConfig.Finalise(this, GetSplitter());
  if (m_pFilter != nullptr)
    m_pFilter->SetCurrentNode(CNodePtr());
  // The stream list's node lives as long as the dialog, so that neither
  // selections nor repeated openings pile nodes up in the factory.
  if (m_pList != nullptr)
    m_pList->SetNode(CNodePtr());
  if (m_pTree != nullptr)
    m_pTree->ReleaseStreamChangesets();
}

wxTreeCtrl* CUnshelveDlg::GetTree() const
{
  return m_pTree;
}

wxSplitterWindow* CUnshelveDlg::GetSplitter() const
{
  return XRCCTRL(*this, "spltMain", wxSplitterWindow);
}

CNodePtr CUnshelveDlg::GetStreamChangesets() const
{
  return m_pTree != nullptr ? m_pTree->GetStreamChangesets() : CNodePtr();
}

bool CUnshelveDlg::RunDialog()
{
  return m_bLoaded && ShowModal() == wxID_OK;
}

VRW::TObjectInvokeRef<VRO::CReposView> CUnshelveDlg::OnlineView() const
{
  const VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRO::CReposViewProxy* pView = workspace.IsOk() ? workspace->GetReposViewProxy() : nullptr;
  if (pView == nullptr || !pView->IsOnline())
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  try
  {
    return pView->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  }
}

void CUnshelveDlg::OnPreModal()
{
  CDialog::OnPreModal();
  if (!m_bLoaded || m_pTree != nullptr)
    return;
  VRM::CConnectionProxy* pConnection = m_pFactory != nullptr ? m_pFactory->GetConnection() : nullptr;
  if (pConnection != nullptr)
    m_strClient = CStreamFileRules::OwnLockName(pConnection->GetServerInfo());
  MakeTree();
  SelectWorkspaceStream();
}

void CUnshelveDlg::MakeTree()
{
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  if (pRepos != nullptr)
    m_mine = CNodePtr(pRepos->GetMyShelvesetsNode());
  m_pTree = new CUnshelveTreeView(CWindow::PlaceOf(this, "fgnTree"), CPerspectivePtr(), pRepos,
                                  [this](CNodePtr node) { ShowNode(node); });
  CWindow::AttachCtrl(L"fgnTree", m_pTree);
  m_pTree->Populate();
  Layout();
}

void CUnshelveDlg::SelectWorkspaceStream()
{
  const VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  VCM::CArray<VRO::TStream> aPath;
  // A workspace of a stream the view does not list starts with the first
  // entry, as one whose stream the tree cannot reach does.
  if (workspace.IsOk() && pStreams != nullptr && pStreams->GetByID(workspace->GetStreamID(), stream) &&
      pStreams->GetStreamPathRecords(stream, aPath))
    m_pTree->SelectStream(stream, aPath);
  else
    m_pTree->SelectFirstEntry();
}

void CUnshelveDlg::ShowNode(CNodePtr node)
{
  m_aRows.clear();
  m_bMine = node && node.GetType() == NODE_TYPE_MY_SHELVESETS;
  // Read again on each selection: a shelveset may have come or gone.
  if (m_bMine)
  {
    node->Refresh(0, true, false);
    if (m_pTree != nullptr)
      m_pTree->Refresh(node, false);
  }
  if (m_pFilter != nullptr)
    m_pFilter->SetCurrentNode(node);
  if (m_pList != nullptr)
    m_pList->SetNode(node);
}

void CUnshelveDlg::OnFilterApplied()
{
  if (m_pList != nullptr)
    m_pList->SetNode(m_pList->GetNode());
}

void CUnshelveDlg::OnRowMenu(wxListEvent&)
{
  CNodePtr row = m_bMine && m_pList != nullptr ? m_pList->GetRowNode(SelectedRow()) : CNodePtr();
  if (!row)
    return;
  wxMenu menu;
  menu.Append(CMD_DELETE, L"&Delete");
  menu.Append(CMyShelvesetNode::ID_REMOVE_OWNERSHIP, L"&Remove ownership",
              L"Remove the ownership of the shelved changeset");
  menu.Enable(CMD_DELETE, row->OnListUpdateUI(CMD_DELETE));
  menu.Enable(CMyShelvesetNode::ID_REMOVE_OWNERSHIP, row->OnListUpdateUI(CMyShelvesetNode::ID_REMOVE_OWNERSHIP));
  PopupMenu(&menu);
}

void CUnshelveDlg::OnRowCommand(wxCommandEvent& event)
{
  RunRowCommand(static_cast<unsigned int>(event.GetId()));
}

bool CUnshelveDlg::RunRowCommand(unsigned int nCommand)
{
  CNodePtr row = m_bMine && m_pList != nullptr ? m_pList->GetRowNode(SelectedRow()) : CNodePtr();
  if (!row || !row->OnListUpdateUI(nCommand))
    return false;
  row->OnListCmd(nCommand, CPerspectivePtr());
  const CMyShelvesetNode* pRow = dynamic_cast<const CMyShelvesetNode*>(static_cast<CNode*>(row));
  if (pRow != nullptr && pRow->ServerChanged())
    ReloadMine();
  return true;
}

void CUnshelveDlg::ReloadMine()
{
  if (!m_mine || m_pTree == nullptr)
    return;
  m_mine->Refresh(0, true, false);
  // The root lists the user's own list only while it has rows.
  m_pTree->Refresh(m_pTree->GetNode(), true);
  if (m_mine->GetChildCount() > 0)
  {
    ShowNode(m_mine);
    return;
  }
  m_pTree->DoItemSelected(m_pTree->GetSelection(), WND_LAUNCH_CURRENT_TAB);
}

void CUnshelveDlg::ShowRows(std::vector<VRO::TChange> aRows, bool bMine)
{
  m_aRows = std::move(aRows);
  m_bMine = bMine;
  if (m_pList != nullptr)
    m_pList->SetRows(&m_aRows);
}

long CUnshelveDlg::SelectedRow() const
{
  if (m_pList == nullptr || m_pList->GetSelectedItemCount() != 1)
    return -1;
  const long nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return nRow >= 0 && nRow < m_pList->GetItemCount() ? nRow : -1;
}

// The rows of a node are read from its children, so that thousands of
// them are not copied on every selection.
const VRO::TChange* CUnshelveDlg::SelectedChange() const
{
  const long nRow = SelectedRow();
  if (nRow < 0)
    return nullptr;
  CNode* pRow = m_pList->GetRowNode(nRow);
  if (const CMyShelvesetNode* pMine = dynamic_cast<const CMyShelvesetNode*>(pRow))
    return &pMine->GetChange();
  if (const CChangeRecordNode* pRecord = dynamic_cast<const CChangeRecordNode*>(pRow))
    return &pRecord->GetChange();
  return static_cast<size_t>(nRow) < m_aRows.size() ? &m_aRows[static_cast<size_t>(nRow)] : nullptr;
}

uint32_t CUnshelveDlg::GetSelectedChangeID() const
{
  const VRO::TChange* pChange = SelectedChange();
  return pChange == nullptr ? 0 : pChange->nID;
}

bool CUnshelveDlg::EnableOwnershipCheckbox() const
{
  const VRO::TChange* pChange = SelectedChange();
  return pChange != nullptr && CUnshelveRules::MayTakeOwnership(*pChange, m_strClient, m_bMine);
}

void CUnshelveDlg::OnUpdateOk(wxUpdateUIEvent& event)
{
  event.Enable(SelectedChange() != nullptr);
}

void CUnshelveDlg::OnUpdateOwnership(wxUpdateUIEvent& event)
{
  const bool bEnable = EnableOwnershipCheckbox();
  event.Enable(bEnable);
  if (!bEnable && m_pOwnership != nullptr && m_pOwnership->GetValue())
    m_pOwnership->SetValue(false);
}

void CUnshelveDlg::Tell(const VCM::CString& strMessage)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strMessage, MESSAGE_STYLE, this, VCM::CString(), VCM::CString());
}

VCM::CString CUnshelveDlg::Unshelve(const VRO::TChange& change, bool bTakeOwnership)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk())
    return OFFLINE;
  VRW::TObjectInvokeRef<VRO::CUnshelveState> state = view->BeginUnshelve();
  if (!state.IsOk())
    return FailedText(change.nID);
  bool bDone = false;
  try
  {
    bDone = state->Start(m_pFactory->GetWorkspace(), change.nID, bTakeOwnership) && state->Finalise();
  }
  catch (const EBaseException& e)
  {
    state->Cleanup();
    return e.GetErrorMessage();
  }
  state->Cleanup();
  return bDone ? VCM::CString() : FailedText(change.nID);
}

void CUnshelveDlg::OnOk(wxCommandEvent&)
{
  const VRO::TChange* pChange = SelectedChange();
  if (pChange == nullptr)
  {
    Tell(NO_SELECTION);
    return;
  }
  const bool bTake = m_pOwnership != nullptr && m_pOwnership->IsEnabled() && m_pOwnership->GetValue();
  // A copy: the unshelve may refresh the node that holds the row.
  const VRO::TChange change = *pChange;
  const VCM::CString strFailure = Unshelve(change, bTake);
  if (!strFailure.empty())
  {
    Tell(strFailure);
    return;
  }
  if (m_pFactory != nullptr)
    m_pFactory->Refresh(false);
  EndModal(wxID_OK);
}

void CUnshelveDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

void CUnshelveDlg::OnHelp(wxCommandEvent&)
{
  CKitHost::LaunchHelp(
    CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#tree"));
}

} // namespace VWX
} // namespace KOLVEX
