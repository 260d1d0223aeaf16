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
#include "VWXWindow.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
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

// What a tree entry stands for: the user's own list, a stream or a
// stream folder.
class CEntry : public wxTreeItemData
{
public:
  CEntry(int nKind, uint32_t nID) : m_nKind(nKind), m_nID(nID) {}
  int m_nKind;
  uint32_t m_nID;
};

VCM::CString FailedText(uint32_t nID)
{
  return VCM::CString(wxString::Format(L"Failed to get shelved changeset 'shelveset/%u'. See the event log for more "
                                       L"details.",
                                       nID));
}

} // namespace

CUnshelveDlg::CUnshelveDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pFactory(pFactory), m_dlgConfig(L"UnshelveChanges", 0, 0)
{
  {
    wxLogNull tQuiet;
    m_bLoaded = CResourceFile(PSZ_RES_ID).CreateDialog(this, pParent);
  }
  if (!m_bLoaded)
    return;
  m_pTree = XRCCTRL(*this, "fgnTree", wxTreeCtrl);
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
  if (m_pTree != nullptr)
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CUnshelveDlg::OnItemSelected, this);
  if (m_pList != nullptr)
    m_pList->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CUnshelveDlg::OnRowMenu, this);
  Bind(wxEVT_MENU, &CUnshelveDlg::OnRowCommand, this, CMD_DELETE);
  Bind(wxEVT_MENU, &CUnshelveDlg::OnRowCommand, this, CMyShelvesetNode::ID_REMOVE_OWNERSHIP);
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
}

CUnshelveDlg::~CUnshelveDlg()
{
  if (m_bLoaded)
    m_dlgConfig.Finalise(this);
  // The stream list's node lives as long as the dialog, so that neither
  // selections nor repeated openings pile nodes up in the factory.
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  if (m_changesets && pRepos != nullptr)
  {
    if (m_pList != nullptr)
      m_pList->SetNode(CNodePtr());
    pRepos->RemoveNode(m_changesets);
  }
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
  if (!m_bLoaded || m_pTree == nullptr || m_pTree->GetCount() > 0)
    return;
  VRM::CConnectionProxy* pConnection = m_pFactory != nullptr ? m_pFactory->GetConnection() : nullptr;
  if (pConnection != nullptr)
    m_strClient = CStreamFileRules::OwnLockName(pConnection->GetServerInfo());
  FillTree();
}

void CUnshelveDlg::FillTree()
{
  const wxTreeItemId root = m_pTree->AddRoot(L"");
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  if (pRepos != nullptr)
  {
    m_mine = CNodePtr(pRepos->GetMyShelvesetsNode());
    m_mine->Refresh(0, true, false);
  }
  // The user's own list is there only while it has rows.
  if (m_mine && m_mine->GetChildCount() > 0)
    m_mineItem = m_pTree->AppendItem(root, wxString(m_mine->GetTreeTxt()), -1, -1, new CEntry(ENTRY_MINE, 0));
  const wxTreeItemId streams = m_pTree->AppendItem(root, L"Streams", -1, -1, new CEntry(ENTRY_FOLDER, 0));
  const VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  const uint32_t nStream = workspace.IsOk() ? workspace->GetStreamID() : 0;
  wxTreeItemId selected;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams != nullptr)
    AddStreams(*pStreams, streams, 0, nStream, selected);
  m_pTree->Expand(streams);
  // A workspace of a stream the tree does not show starts with the first
  // entry: the user's own list when it has rows.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = selected.IsOk() ? selected : m_pTree->GetFirstChild(root, cookie);
  m_pTree->SelectItem(first);
  ShowEntry(first);
}

void CUnshelveDlg::AddStreams(VRO::CStreamEnum& streams, const wxTreeItemId& parent, uint32_t nParentID,
                              uint32_t nSelect, wxTreeItemId& selected)
{
  unsigned int nPosition = 0;
  std::vector<VRO::TStream> aChildren;
  VRO::TStream stream;
  for (bool b = streams.GetFirst(nPosition, nParentID, stream); b; b = streams.GetNext(nPosition, nParentID, stream))
    aChildren.push_back(stream);
  for (const VRO::TStream& child : aChildren)
  {
    const wxTreeItemId item = m_pTree->AppendItem(parent, wxString(child.strName), -1, -1,
                                                  new CEntry(child.bFolder ? ENTRY_FOLDER : ENTRY_STREAM, child.nID));
    if (!child.bFolder && child.nID == nSelect)
      selected = item;
    AddStreams(streams, item, child.nID, nSelect, selected);
    if (selected.IsOk())
      m_pTree->Expand(item);
  }
}

void CUnshelveDlg::OnItemSelected(wxTreeEvent& event)
{
  ShowEntry(event.GetItem());
}

void CUnshelveDlg::ShowEntry(const wxTreeItemId& item)
{
  const CEntry* pEntry = item.IsOk() ? static_cast<const CEntry*>(m_pTree->GetItemData(item)) : nullptr;
  std::vector<VRO::TChange> aRows;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pEntry != nullptr && pEntry->m_nKind != ENTRY_FOLDER ? OnlineView() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (pEntry != nullptr && pEntry->m_nKind == ENTRY_MINE)
  {
    // Read again on each selection: a shelveset may have come or gone.
    if (m_mine)
      m_mine->Refresh(0, true, false);
    if (m_mine && m_mineItem.IsOk())
      m_pTree->SetItemText(m_mineItem, wxString(m_mine->GetTreeTxt()));
    m_aRows.clear();
    m_bMine = true;
    if (m_pList != nullptr)
      m_pList->SetNode(m_mine);
    return;
  }
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  if (view.IsOk() && pRepos != nullptr)
  {
    // One node serves every stream selected.
    if (!m_changesets)
      m_changesets = CNodePtr(pRepos->GetUnshelveChangesetsNode());
    CUnshelveChangesetsNode* pChangesets = static_cast<CUnshelveChangesetsNode*>(static_cast<CNode*>(m_changesets));
    CStreamNode* pStream = static_cast<CStreamNode*>(pRepos->GetStreamNode(pEntry->m_nID));
    pChangesets->SetParams(pEntry->m_nID, pStream != nullptr ? pStream->GetStreamFactory() : nullptr);
    pChangesets->Refresh(0, true, false);
    m_aRows.clear();
    m_bMine = false;
    if (m_pList != nullptr)
      m_pList->SetNode(CNodePtr(pChangesets));
    return;
  }
  ShowRows(std::move(aRows), false);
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
  if (!m_mine || !m_mineItem.IsOk())
    return;
  m_mine->Refresh(0, true, false);
  if (m_mine->GetChildCount() > 0)
  {
    ShowEntry(m_mineItem);
    return;
  }
  const wxTreeItemId gone = m_mineItem;
  m_mineItem = wxTreeItemId();
  m_pTree->Delete(gone);
  const wxTreeItemId selected = m_pTree->GetSelection();
  ShowEntry(selected);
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
