/*
 * Lists an issue's history, shows the selected entry's description and hours, and opens a
 * changeset or associates one with the entry. PopulateList reads the entries from the server,
 * turns them into rows of text and keeps the entries themselves in m_mapEntries. Event handlers
 * start from a row number, which EntryOfRow turns into an entry ID and then into the kept entry.
 * The menu commands and their update handlers judge the same selection. When the association
 * wizard succeeds, the list is filled again.
 */
#include "VWXUserIssueHistoryCtrl.h"

#include "VCMArray.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VWXAssociateIssueChangesetWiz.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXIssueHistoryList.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWndLaunchMode.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The connection's access word grants issue support.
const unsigned int ACCESS_ISSUES = 0x100;
const int HOURS_WIDTH = 70;
const int INITIAL_WIDTH = 80;
// Indexed by the COL_ values in OnCreateControls, so a further column needs a width here too.
const int MIN_WIDTHS[] = {125, 80, 80, 80};
// The event table catches the whole range between the two limits below, but OnUpdateFalse disables
// only the IDs listed here.
const int COMMON_IDS[] = {20118, 20126, 20127, 20128, 20164, 20166, 20171, 20300, 20301};
const int ID_COMMON_FIRST = 20118;
const int ID_COMMON_LAST = 20301;

// A missing factory or proxy gives an empty reference, so callers test IsOk before using the
// result.
VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

// The submitted changeset of that number, false when the server lists none.
bool FindChange(VRO::CReposView* pView, unsigned int nChangeID, VRO::TChange& change)
{
  // An enumeration that cannot be had counts as no changeset too.
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = pView->EnumSubmittedChange(nChangeID, 0, VCM::CString());
  return changes.IsOk() && changes->GetFirst(change);
}

} // namespace

// Stands for an action or operator whose ID cannot be looked up. A changeset that cannot be found
// leaves its cell empty instead.
const wchar_t CUserIssueHistoryCtrl::PSZ_UNKNOWN[] = L"[UNKNOWN]";

// clang-format off
wxBEGIN_EVENT_TABLE(CUserIssueHistoryCtrl, wxPanel)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CUserIssueHistoryCtrl::OnItemSelected)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CUserIssueHistoryCtrl::OnItemActivated)
  EVT_CONTEXT_MENU(CUserIssueHistoryCtrl::OnContextMenu)
  EVT_UPDATE_UI(CUserIssueHistoryCtrl::ID_VIEW_CHANGESET, CUserIssueHistoryCtrl::OnViewContentsUpdateUI)
  EVT_UPDATE_UI(CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET, CUserIssueHistoryCtrl::OnAssociateWithChangeUpdateUI)
  EVT_UPDATE_UI_RANGE(ID_COMMON_FIRST, ID_COMMON_LAST, CUserIssueHistoryCtrl::OnUpdateFalse)
  EVT_MENU(CUserIssueHistoryCtrl::ID_VIEW_CHANGESET, CUserIssueHistoryCtrl::OnViewContents)
  EVT_MENU(CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET, CUserIssueHistoryCtrl::OnAssociateWithChange)
wxEND_EVENT_TABLE()
// clang-format on

CUserIssueHistoryCtrl::CUserIssueHistoryCtrl(wxWindow* pParent, CPerspectivePtr perspective,
                                             CReposNodeFactory* pFactory, const VRO::TIssue& issue)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
    m_tPerspective(perspective),
    m_pFactory(pFactory),
    m_tIssue(issue),
    m_pList(nullptr),
    m_pDescription(nullptr),
    m_pHours(nullptr)
{
  m_pList = new CIssueHistoryList(this);
  m_pList->InsertColumn(COL_DATE, L"Date", wxLIST_FORMAT_LEFT, INITIAL_WIDTH);
  m_pList->InsertColumn(COL_ACTION, L"Action", wxLIST_FORMAT_LEFT, INITIAL_WIDTH);
  m_pList->InsertColumn(COL_OPERATOR, L"Operator", wxLIST_FORMAT_LEFT, INITIAL_WIDTH);
  m_pList->InsertColumn(COL_CHANGESET, L"Changeset", wxLIST_FORMAT_LEFT, INITIAL_WIDTH);
  m_pDescription =
    new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
  m_pHours = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(HOURS_WIDTH, -1), wxTE_READONLY);
  // Filled before OnCreateControls runs, because that fits the column widths to the texts already
  // in the list.
  PopulateList();
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  OnCreateControls(pSizer);
  SetSizer(pSizer);
  Layout();
  Fit();
}

CUserIssueHistoryCtrl::~CUserIssueHistoryCtrl() {}

wxListCtrl* CUserIssueHistoryCtrl::GetList() const
{
  return m_pList;
}

void CUserIssueHistoryCtrl::PopulateList()
{
  // Emptied first, so that each early return below leaves an empty list and not the rows of an
  // earlier fill.
  m_pList->SetRows({});
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pFactory);
  CConnectionNodeFactory* pConnections = m_pFactory != nullptr ? m_pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  // Both references are needed: the view gives the history and the changesets, the connection the
  // names of actions and users.
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  if (!view.IsOk() || !connection.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = view->GetIssueHistoryEnum();
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  if (!history.IsOk() || pActions == nullptr || pUsers == nullptr)
    return;
  std::vector<VRO::TIssueHistory> aEntries;
  VRO::TIssueHistory entry;
  // Only entries that carry this issue's ID are kept, whatever else the enumeration yields.
  for (bool bMore = history->GetFirst(m_tIssue.nId, entry); bMore; bMore = history->GetNext(entry))
    if (entry.nIssueId == m_tIssue.nId)
      aEntries.push_back(entry);
  // Each name read once: a long history names the same few actions,
  // operators and changesets again and again.
  std::map<unsigned int, VCM::CString> mapActions;
  std::map<unsigned int, VCM::CString> mapUsers;
  std::map<unsigned int, VCM::CString> mapChangeTexts;
  std::vector<CIssueHistoryList::TRow> aRows;
  aRows.reserve(aEntries.size());
  // Walked backwards, so the last entry the server gave stands in the top row: IDs 11, 12, 13 in
  // that order show as 13, 12, 11.
  for (auto it = aEntries.rbegin(); it != aEntries.rend(); ++it)
  {
    CIssueHistoryList::TRow row;
    // The row's only link back to its entry; EntryOfRow looks it up.
    row.nEntryID = it->nId;
    row.aTexts[COL_DATE] = it->oTimestamp.Format(wxDateTime::Local);
    auto action = mapActions.find(it->nActionId);
    if (action == mapActions.end())
    {
      VRO::TIssueAction record;
      // A failed lookup is stored as well, so an unknown ID is asked for once in each fill. The
      // first member of what emplace returns is the place of the new element, which the row then
      // reads.
      action =
        mapActions
          .emplace(it->nActionId, pActions->GetByID(it->nActionId, record) ? record.strName : VCM::CString(PSZ_UNKNOWN))
          .first;
    }
    row.aTexts[COL_ACTION] = action->second;
    auto user = mapUsers.find(it->nUserId);
    if (user == mapUsers.end())
    {
      VRO::TUser record;
      user =
        mapUsers.emplace(it->nUserId, pUsers->GetByID(it->nUserId, record) ? record.strName : VCM::CString(PSZ_UNKNOWN))
          .first;
    }
    row.aTexts[COL_OPERATOR] = user->second;
    // An ID of 0 means that the entry has no changeset; its cell stays empty and the server is not
    // asked.
    if (it->nChangeId != 0)
    {
      auto change = mapChangeTexts.find(it->nChangeId);
      if (change == mapChangeTexts.end())
      {
        VRO::TChange record;
        change = mapChangeTexts
                   .emplace(it->nChangeId,
                            FindChange(view.operator->(), it->nChangeId, record) ? record.pszID.ToString() : VCM::CString())
                   .first;
      }
      row.aTexts[COL_CHANGESET] = change->second;
    }
    // Kept by entry ID and not by row, since the rows run in the reverse order of the entries.
    m_mapEntries.SetAt(it->nId, *it);
    aRows.push_back(std::move(row));
  }
  m_pList->SetRows(std::move(aRows));
}

void CUserIssueHistoryCtrl::OnCreateControls(wxSizer* pSizer)
{
  for (int nColumn = COL_DATE; nColumn <= COL_CHANGESET; ++nColumn)
  {
    // The automatic width follows the texts, which may be narrow or absent, so a minimum applies
    // after it. A date column measured at 90 is widened to 125, while an action column measured at
    // 120 stays as it is.
    m_pList->SetColumnWidth(nColumn, wxLIST_AUTOSIZE);
    if (m_pList->GetColumnWidth(nColumn) < MIN_WIDTHS[nColumn])
      m_pList->SetColumnWidth(nColumn, MIN_WIDTHS[nColumn]);
  }
  // The list takes two parts of the spare height and the description one.
  pSizer->Add(m_pList, 2, wxEXPAND, 0);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"Description for the selected action:"), 0, wxTOP, 20);
  m_pDescription->SetEditable(false);
  pSizer->Add(m_pDescription, 1, wxEXPAND | wxTOP, 10);
  wxBoxSizer* pHours = new wxBoxSizer(wxHORIZONTAL);
  pHours->Add(new wxStaticText(this, wxID_ANY, L"It took"), 0, wxALIGN_CENTER_VERTICAL);
  m_pHours->SetEditable(false);
  pHours->Add(m_pHours, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  pHours->Add(new wxStaticText(this, wxID_ANY, L"hours to complete the selected action"), 0, wxALIGN_CENTER_VERTICAL);
  pSizer->Add(pHours, 0, wxTOP, 20);
}

void CUserIssueHistoryCtrl::DisableFields()
{
  m_pList->Enable(false);
  m_pDescription->Enable(false);
  m_pHours->Enable(false);
}

// Where the changeset, its stream or the stream's node cannot be had,
// nothing opens.
void CUserIssueHistoryCtrl::ViewChangeset(unsigned int nChangeID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pFactory);
  VRO::TChange change;
  if (!view.IsOk() || !FindChange(view.operator->(), nChangeID, change))
    return;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(change.nStreamID, stream))
    return;
  // The local streamNode stays in scope while pStream, a plain pointer taken from it, is in use.
  // The path runs from the changeset to its stream, the stream's node, that node's factory and at
  // last the changeset's dialog node.
  CStreamNodePtr streamNode = m_pFactory->GetStreamNode(stream);
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return;
  CStreamChangesetDlgNodePtr node = pStreamFactory->GetStreamChangesetDlgNode(change, CHANGESET_DLG_VIEW);
  if (m_tPerspective)
  {
    m_tPerspective->OpenWindow(CNodePtr(static_cast<CStreamChangesetDlgNode*>(node)), WND_LAUNCH_DEFAULT, 0);
    return;
  }
  // Without a perspective of its own the window opens in a frame of its own.
  CFrame* pFrame = CFrame::GetMainFrame();
  // With no main frame or no active perspective, nothing opens.
  CPerspectivePtr active = pFrame != nullptr ? pFrame->GetActivePerspective() : CPerspectivePtr();
  if (active)
    active->OpenWindow(CNodePtr(static_cast<CStreamChangesetDlgNode*>(node)), WND_LAUNCH_NEW_FRAME, 0);
}

void CUserIssueHistoryCtrl::AssociateChangeset(const VRO::TIssueHistory& entry)
{
  CAssociateIssueChangesetWizard wizard(this, m_pFactory, entry);
  // A run that does not succeed leaves the rows and the selection as they were.
  if (wizard.Run())
    PopulateList();
}

const VRO::TIssueHistory* CUserIssueHistoryCtrl::EntryOfRow(long nRow) const
{
  // GetNextItem returns -1 when no row is selected, so SelectedEntry gives null through this test.
  if (nRow < 0)
    return nullptr;
  VRO::TIssueHistory* pEntry = nullptr;
  const unsigned int nID = m_pList->GetEntryID(nRow);
  // The pointer leads into m_mapEntries, which a refill writes to. Callers use it at once, or copy
  // the entry when a refill may follow.
  return m_mapEntries.GetPtrAt(nID, pEntry) ? pEntry : nullptr;
}

const VRO::TIssueHistory* CUserIssueHistoryCtrl::SelectedEntry() const
{
  return EntryOfRow(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

bool CUserIssueHistoryCtrl::MayAssociate() const
{
  CConnectionNodeFactory* pConnections = m_pFactory != nullptr ? m_pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  // The access bit is tested alone: an access word of 0x101 passes, 0x0FF does not. A true result
  // also promises a selected entry, and both callers rely on that when they dereference
  // SelectedEntry() without a test of their own.
  return pProxy != nullptr && (pProxy->GetConnectionAccess() & ACCESS_ISSUES) != 0 && SelectedEntry() != nullptr;
}

void CUserIssueHistoryCtrl::OnItemSelected(wxListEvent& event)
{
  if (const VRO::TIssueHistory* pEntry = EntryOfRow(event.GetIndex()))
  {
    // Both fields change together and only when the row has an entry.
    m_pDescription->ChangeValue(pEntry->strDescription);
    m_pHours->ChangeValue(pEntry->strHours);
  }
}

void CUserIssueHistoryCtrl::OnItemActivated(wxListEvent& event)
{
  const VRO::TIssueHistory* pEntry = EntryOfRow(event.GetIndex());
  // Activating a row without a changeset does nothing.
  if (pEntry != nullptr && pEntry->nChangeId != 0)
    ViewChangeset(pEntry->nChangeId);
}

void CUserIssueHistoryCtrl::AppendMenuItems(CCommonMenu& menu)
{
  // These IDs tie the items to the command and update handlers in the event table, so an item
  // added here needs entries there.
  menu.Append(ID_VIEW_CHANGESET, L"View &Changeset", L"View the associated changeset");
  menu.Append(ID_ASSOCIATE_CHANGESET, L"A&ssociate with Changeset", L"Associate this action with a changeset");
  menu.AppendSeparator();
}

void CUserIssueHistoryCtrl::OnContextMenu(wxContextMenuEvent& /*event*/)
{
  CCommonMenu menu(this, false, false, false);
  AppendMenuItems(menu);
  menu.Finalise(CNodePtr(), CNodePtr(), nullptr);
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->PopupMenu(menu);
}

void CUserIssueHistoryCtrl::OnViewContents(wxCommandEvent& /*event*/)
{
  const VRO::TIssueHistory* pEntry = SelectedEntry();
  // Tested again here, so the command does not depend on the menu item having been disabled in
  // time.
  if (pEntry != nullptr && pEntry->nChangeId != 0)
    ViewChangeset(pEntry->nChangeId);
}

void CUserIssueHistoryCtrl::OnViewContentsUpdateUI(wxUpdateUIEvent& event)
{
  const VRO::TIssueHistory* pEntry = SelectedEntry();
  event.Enable(pEntry != nullptr && pEntry->nChangeId != 0);
}

// The entry is copied: a refill after the wizard replaces the map's.
void CUserIssueHistoryCtrl::OnAssociateWithChange(wxCommandEvent& /*event*/)
{
  if (!MayAssociate())
    return;
  const VRO::TIssueHistory entry = *SelectedEntry();
  AssociateChangeset(entry);
}

void CUserIssueHistoryCtrl::OnAssociateWithChangeUpdateUI(wxUpdateUIEvent& event)
{
  // The order matters: MayAssociate has to come first, because only its true result ensures that
  // there is an entry to read. An entry that already has a changeset leaves the item disabled.
  event.Enable(MayAssociate() && SelectedEntry()->nChangeId == 0);
}

// The standard menu's New, Open, Properties, Delete and edit items: this
// list offers none of them.
void CUserIssueHistoryCtrl::OnUpdateFalse(wxUpdateUIEvent& event)
{
  for (int nID : COMMON_IDS)
    if (event.GetId() == nID)
    {
      event.Enable(false);
      return;
    }
  // Other IDs in the range, such as 20119, are passed on for another handler to decide.
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
