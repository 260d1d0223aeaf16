/*
 * Asks who owns the issue after an action, and collects the description and hours the action may
 * need. OnCreateControls rewrites the labels from the sheet's action, issue and type, fills the
 * owner box, and ties the two text fields to member strings through validators. Each owner row
 * carries its user or group ID as client data, and GetEndUserGroup reads that ID back for the
 * sheet. Before the sheet is shown, NeedsShowing tells whether it has a question to ask. OnOk then
 * checks the strings before the base class accepts the page.
 */
#include "VWXUserIssueActionGenPage.h"

#include "VCMDecimalText.h"
#include "VRMConnection.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROIssueAction.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VWXApplication.h"
#include "VWXChoiceFill.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssueActionPropSheet.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <unordered_set>

namespace KOLVEX {
namespace VWX {

namespace {

// The end-user types of an action.
const uint32_t END_USERS_AND_GROUPS = 0;
const uint32_t END_GROUPS = 1;
const uint32_t END_USERS = 2;

const int EDIT_BUTTON_MARGIN = 30;

// The ID is stored in the pointer value itself, so a row owns no memory and the pointer must not
// be dereferenced. GetEndUserGroup casts it back the same way.
void* RowData(uint32_t nID)
{
  return reinterpret_cast<void*>(static_cast<uintptr_t>(nID));
}

} // namespace

const wchar_t CUserIssueActionGenPage::PSZ_RES_ID[] = L"UserIssueAction";

wxBEGIN_EVENT_TABLE(CUserIssueActionGenPage, CPropertySheetPageBase)
  EVT_BUTTON(XRCID("btnEdit"), CUserIssueActionGenPage::OnEditIssue)
wxEND_EVENT_TABLE()

CUserIssueActionGenPage::CUserIssueActionGenPage(CUserIssueActionPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, VCM::CString(PSZ_RES_ID)), m_pSheet(pSheet), m_pUserBox(nullptr)
{
}

CUserIssueActionGenPage::~CUserIssueActionGenPage() = default;

void CUserIssueActionGenPage::ParseText(VCM::CString& strText) const
{
  strText.Replace(L"%a", m_pSheet->GetAction().strName);
  strText.Replace(L"%i", m_pSheet->GetIssue().strRef);
  strText.Replace(L"%t", m_pSheet->GetType().strName);
}

void CUserIssueActionGenPage::ParseLabel(const wchar_t* pszName)
{
  // A label missing from the resource is skipped, so the other controls are still set up.
  wxWindow* pControl = FindWindow(pszName);
  if (pControl == nullptr)
    return;
  VCM::CString strLabel(pControl->GetLabel());
  ParseText(strLabel);
  pControl->SetLabel(strLabel);
}

void CUserIssueActionGenPage::OnCreateControls()
{
  ParseLabel(L"txtIssue");
  ParseLabel(L"txtOwner");
  ParseLabel(L"btnEdit");
  if (wxButton* pEdit = dynamic_cast<wxButton*>(FindWindow(L"btnEdit")))
  {
    // The width is measured from the label after ParseLabel has filled it in, so a long issue
    // reference still fits. Measured earlier, it would match the raw placeholder text.
    pEdit->SetMinSize(wxSize(pEdit->GetTextExtent(pEdit->GetLabel()).GetWidth() + EDIT_BUTTON_MARGIN,
                             pEdit->GetSize().GetHeight()));
    // The issue's window comes with its node; until it has one there is
    // nothing to open.
    pEdit->Enable(CUserIssueActionPropSheet::HasIssueWindow(m_pSheet->GetReposFactory(), m_pSheet->GetIssue()));
  }
  // The box must be found before PopulateEndUsers runs, because that method returns at once while
  // the pointer is null.
  m_pUserBox = dynamic_cast<wxComboBox*>(FindWindow(L"cmbUser"));
  PopulateEndUsers();
  // The validator moves text between the control and the member string when the window transfers
  // its data. OnOk and the getters read the string, not the control.
  if (wxWindow* pDescription = FindWindow(L"edtDescription"))
    pDescription->SetValidator(wxTextValidator(wxFILTER_ASCII, &m_strDescription));
  if (wxWindow* pTime = FindWindow(L"edtTime"))
    pTime->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_strTime));
  Layout();
  Fit();
}

void CUserIssueActionGenPage::CollectEndUsers(VRM::CConnection& connection, std::vector<TEntry>& aUsers,
                                              std::vector<TEntry>& aGroups) const
{
  const VRO::TIssueAction& action = m_pSheet->GetAction();
  // The two flags can both be set: type 0 gives users and groups, type 1 groups alone, type 2
  // users alone.
  const bool bUsers = action.tEndUserType == END_USERS_AND_GROUPS || action.tEndUserType == END_USERS;
  const bool bGroups = action.tEndUserType == END_USERS_AND_GROUPS || action.tEndUserType == END_GROUPS;
  VRO::CUserEnum* pUsers = connection.GetUserEnum();
  VRO::CGroupEnum* pGroups = connection.GetGroupEnum();
  VRO::TUser user;
  // An ID of 0 and an ID the user list does not know are both dropped without a message, so such
  // an end user gets no row.
  auto addUser = [&](uint32_t nID) {
    if (nID != 0 && pUsers != nullptr && pUsers->GetByID(nID, user))
      aUsers.push_back(TEntry{user.nID, user.strName});
  };
  for (int i = 0; i < action.anValidEndUsers.GetCount(); ++i)
  {
    const uint32_t nEndUser = action.anValidEndUsers[i];
    VRO::TGroup group;
    // The operator and owner IDs stand for a role, so they are turned into a real user here,
    // before the group and user lookups see them.
    if (nEndUser == VRO::N_ISSUE_OPERATOR_USER_ID || nEndUser == VRO::N_ISSUE_OWNER_USER_ID)
    {
      if (bUsers)
        addUser(nEndUser == VRO::N_ISSUE_OPERATOR_USER_ID ? m_pSheet->GetCurrUserID() : m_pSheet->GetIssue().nUserId);
    }
    else if (nEndUser == VRO::N_NONE_USER_ID)
      aUsers.push_back(TEntry{VRO::N_NONE_USER_ID, L"None"});
    else if (pGroups != nullptr && pGroups->GetByID(nEndUser, group))
    {
      if (bGroups)
        aGroups.push_back(TEntry{group.nID, group.strName});
      // A group also gives its members as single users. With type 0, a group holding users 7 and 9
      // adds rows for 7 and 9 as well as the group's own row; with type 2 just the members are
      // added.
      for (int j = 0; bUsers && j < group.aMemberIDs.GetCount(); ++j)
        addUser(group.aMemberIDs[j]);
    }
    else if (bUsers)
      addUser(nEndUser);
  }
  // A user named twice keeps the place of the first.
  std::unordered_set<uint32_t> setSeen;
  // Users 7, 9, 7 come out as 7, 9, since the second insert of 7 reports false. Groups are not
  // filtered.
  std::vector<TEntry> aOnce;
  aOnce.reserve(aUsers.size());
  for (TEntry& entry : aUsers)
    if (setSeen.insert(entry.nID).second)
      aOnce.push_back(std::move(entry));
  aUsers.swap(aOnce);
}

void CUserIssueActionGenPage::PopulateEndUsers()
{
  if (m_pUserBox == nullptr || m_pSheet->GetManager() == nullptr)
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_pSheet->GetManager()->GetConnection();
  if (!connection.IsOk())
    return;
  std::vector<TEntry> aUsers, aGroups;
  CollectEndUsers(*connection.operator->(), aUsers, aGroups);
  // Gathered first and appended at once, with the box's menu made once from
  // all of them: thousands of rows then cost what the list itself does.
  wxArrayString aNames;
  std::vector<void*> aData;
  aNames.reserve(aUsers.size() + aGroups.size());
  aData.reserve(aUsers.size() + aGroups.size());
  int nSelected = wxNOT_FOUND;
  for (const TEntry& entry : aUsers)
  {
    // The index is taken before the name is added, so it equals the row's position. Users come
    // first in the box, so the same index holds after the groups follow.
    if (nSelected == wxNOT_FOUND && entry.nID == m_pSheet->GetCurrUserID())
      nSelected = static_cast<int>(aNames.size());
    aNames.Add(entry.strName);
    aData.push_back(RowData(entry.nID));
  }
  for (const TEntry& entry : aGroups)
  {
    aNames.Add(entry.strName);
    aData.push_back(RowData(entry.nID));
  }
  // Thousands of rows redraw the box once, not once a row.
  m_pUserBox->Freeze();
  {
    // The inner block ends the life of the filler before the selection is set.
    CChoiceFill fill(*m_pUserBox);
    m_pUserBox->Clear();
    fill.Append(aNames, aData.data());
  }
  // Without the current user in the list the first row is chosen. An empty list keeps wxNOT_FOUND,
  // and GetEndUserGroup then answers 0.
  if (nSelected == wxNOT_FOUND && !aNames.IsEmpty())
    nSelected = 0;
  m_pUserBox->SetSelection(nSelected);
  m_pUserBox->Thaw();
}

unsigned int CUserIssueActionGenPage::GetEndUserGroup() const
{
  const int nSelected = m_pUserBox != nullptr ? m_pUserBox->GetSelection() : wxNOT_FOUND;
  if (nSelected == wxNOT_FOUND)
    return 0;
  return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(m_pUserBox->GetClientData(nSelected)));
}

bool CUserIssueActionGenPage::NeedsShowing() const
{
  const VRO::TIssueAction& action = m_pSheet->GetAction();
  const unsigned int nRows = m_pUserBox != nullptr ? m_pUserBox->GetCount() : 0;
  // A single row is already selected by PopulateEndUsers and leaves no choice. No rows at all, or
  // no box, still counts as needing the sheet.
  return nRows != 1 || action.bNeedsDescription || action.bRequiresTime;
}

void CUserIssueActionGenPage::Tell(const wxString& strText) const
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

bool CUserIssueActionGenPage::OnOk()
{
  const VRO::TIssueAction& action = m_pSheet->GetAction();
  if (action.bNeedsDescription && m_strDescription.IsEmpty())
  {
    Tell(L"You must specify a description");
    return false;
  }
  if (action.bRequiresTime && m_strTime.IsEmpty())
  {
    Tell(L"You must specify the number of hours it took to perform the action");
    return false;
  }
  // The format is checked even when the action does not require the hours, because the text is
  // sent with the action either way.
  if (!VCM::IsValidDecimal(VCM::CString(m_strTime)))
  {
    Tell(wxString::Format(L"'%s' is not a valid number", m_strTime));
    return false;
  }
  return CPropertySheetPageBase::OnOk();
}

void CUserIssueActionGenPage::EditIssue()
{
  CUserIssueActionPropSheet::OpenIssueWindow(m_pSheet->GetReposFactory(), m_pSheet->GetIssue());
}

void CUserIssueActionGenPage::OnEditIssue(wxCommandEvent&)
{
  EditIssue();
}

} // namespace VWX
} // namespace KOLVEX
