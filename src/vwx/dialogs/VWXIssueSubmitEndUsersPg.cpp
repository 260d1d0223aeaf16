/*
 * Lets the user settle who owns each issue once its action is done, picking from the candidates
 * the wizard supplies. Rows follow GetIssueEndUsers() by index, and the picks are kept by issue ID
 * in m_mapChosen. Populate and ChangeOwner both go through SetRowOwner, which changes the map and
 * the row together. OnExit and GetIssueEndUser then read only the map.
 */
#include "VWXIssueSubmitEndUsersPg.h"

#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VWXFrameBase.h"
#include "VWXGuiThreadCheck.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXUserSelectionDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Indexes into the main frame's image list; SetRowOwner takes one or the other by the owner's
// bGroup.
const int IMAGE_USER = 33;
const int IMAGE_GROUP = 32;

} // namespace

CIssueSubmitEndUsersPage::CIssueSubmitEndUsersPage(CIssueSubmitWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"Issue End User/Group"),
                VCM::CString(L"Which user/group should own the issue after the action has been performed?")),
    m_pWizard(pWizard),
    m_pList(nullptr),
    m_pChange(nullptr)
{
}

void CIssueSubmitEndUsersPage::OnCreateControls()
{
  AssertGuiThread();
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY,
                               L"For each issue you must select the user/group owner after the action has been "
                               L"performed."),
              0, wxBOTTOM, 5);
  m_pList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150), wxLC_REPORT);
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  // Populate and SetRowOwner address these columns by number, 0 to 2, so their order must stay.
  m_pList->AppendColumn(L"Ref", wxLIST_FORMAT_LEFT, 125);
  m_pList->AppendColumn(L"Description", wxLIST_FORMAT_LEFT, 200);
  m_pList->AppendColumn(L"End User/Group", wxLIST_FORMAT_LEFT, 150);
  pSizer->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 5);
  m_pChange = new wxButton(this, ID_CHANGE_OWNER, L"Change User/Group");
  pSizer->Add(m_pChange, 0, wxALIGN_RIGHT, 0);
  SetSizer(pSizer);
  m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeOwner(); });
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ChangeOwner(); });
  // Both selecting and deselecting run this, so the button follows each change and is on only
  // while exactly one row is selected.
  auto fnUpdate = [this](wxListEvent&) { m_pChange->Enable(SingleSelection() >= 0); };
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, fnUpdate);
}

bool CIssueSubmitEndUsersPage::OnEnter(CWizard::TDirection)
{
  Populate();
  return true;
}

// Looks for the remembered owner among the present candidates by ID and falls back to the first
// one. With 9 remembered, candidates 4 and 9 give 9, while 4 and 6 give 4. The result is stored,
// so in the second case the 9 is forgotten. An issue without candidates gets a null owner, which
// clears its entry.
void CIssueSubmitEndUsersPage::Populate()
{
  AssertGuiThread();
  if (m_pList == nullptr)
    return;
  m_pList->DeleteAllItems();
  for (const CIssueSubmitWizard::TIssueEndUsers& users : m_pWizard->GetIssueEndUsers())
  {
    const long nRow = m_pList->InsertItem(m_pList->GetItemCount(), users.tIssue.strRef.ToString());
    m_pList->SetItem(nRow, 1, users.strDescription.wc_str());
    const CIssueSubmitWizard::TIssueEndUser* pOwner = nullptr;
    auto it = m_mapChosen.find(users.tIssue.nId);
    for (const CIssueSubmitWizard::TIssueEndUser& candidate : users.aCandidates)
      if (it != m_mapChosen.end() && candidate.nID == it->second.nID)
        pOwner = &candidate;
    if (pOwner == nullptr && !users.aCandidates.empty())
      pOwner = &users.aCandidates[0];
    SetRowOwner(nRow, pOwner);
  }
  // Deleting the rows took the selection with them, so the button is set again here.
  m_pChange->Enable(SingleSelection() >= 0);
}

// A null owner erases the entry instead of storing an empty one, because OnExit takes the mere
// presence of an entry as a choice. An owner is stored as a copy, so the map does not depend on
// the wizard's candidate list staying alive. A row outside the wizard's list changes nothing.
void CIssueSubmitEndUsersPage::SetRowOwner(long nRow, const CIssueSubmitWizard::TIssueEndUser* pOwner)
{
  const std::vector<CIssueSubmitWizard::TIssueEndUsers>& aRows = m_pWizard->GetIssueEndUsers();
  if (nRow < 0 || static_cast<size_t>(nRow) >= aRows.size())
    return;
  const unsigned int nIssueID = aRows[static_cast<size_t>(nRow)].tIssue.nId;
  if (pOwner == nullptr)
  {
    m_mapChosen.erase(nIssueID);
    m_pList->SetItem(nRow, 2, wxString(), -1);
    return;
  }
  m_mapChosen[nIssueID] = *pOwner;
  m_pList->SetItem(nRow, 2, pOwner->strName.wc_str(), pOwner->bGroup ? IMAGE_GROUP : IMAGE_USER);
}

// When it returns false, owner is left untouched.
bool CIssueSubmitEndUsersPage::GetIssueEndUser(unsigned int nIssueID, CIssueSubmitWizard::TIssueEndUser& owner) const
{
  auto it = m_mapChosen.find(nIssueID);
  if (it == m_mapChosen.end())
    return false;
  owner = it->second;
  return true;
}

// Several rows can be selected, and anything but exactly one gives -1, so ChangeOwner never acts
// on an unclear choice.
long CIssueSubmitEndUsersPage::SingleSelection() const
{
  if (m_pList == nullptr || m_pList->GetSelectedItemCount() != 1)
    return -1;
  return m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The picker shows the candidates by ID, the pseudo owner "none" as its
// "[No Group]" row.
void CIssueSubmitEndUsersPage::ChangeOwner()
{
  AssertGuiThread();
  const long nRow = SingleSelection();
  const std::vector<CIssueSubmitWizard::TIssueEndUsers>& aRows = m_pWizard->GetIssueEndUsers();
  if (nRow < 0 || static_cast<size_t>(nRow) >= aRows.size())
    return;
  const CIssueSubmitWizard::TIssueEndUsers& users = aRows[static_cast<size_t>(nRow)];
  VCM::CArray<unsigned int> aIDs;
  for (const CIssueSubmitWizard::TIssueEndUser& candidate : users.aCandidates)
    aIDs.Add(candidate.nID);
  CMappingNodeFactory* pFactory = m_pWizard->GetMappingFactory();
  // The picker gets only the candidates' IDs, without names or the group flag.
  CUserSelectionDlg dialog(this, pFactory != nullptr ? pFactory->GetConnection() : nullptr, aIDs, false, false, false,
                           true, true);
  if (dialog.ShowModal() != wxID_OK)
    return;
  unsigned int nChosen = 0;
  // The user is asked for first and the group only if there is none; with neither, the old owner
  // stays.
  if (!dialog.GetSelectedUser(nChosen) && !dialog.GetSelectedGroup(nChosen))
    return;
  // The ID is turned back into its candidate to regain the name and group flag. An ID that is not
  // among the candidates changes nothing.
  for (const CIssueSubmitWizard::TIssueEndUser& candidate : users.aCandidates)
    if (candidate.nID == nChosen)
    {
      SetRowOwner(nRow, &candidate);
      return;
    }
}

bool CIssueSubmitEndUsersPage::OnExit(CWizard::TDirection nDirection)
{
  AssertGuiThread();
  if (nDirection == CWizard::DIR_BACKWARD)
    return true;
  // Only issues listed now are checked, so entries left from issues no longer chosen do no harm.
  // The test is for an entry and not for a nonzero ID, so the pseudo owner "none" is a valid
  // choice.
  for (const CIssueSubmitWizard::TIssueEndUsers& users : m_pWizard->GetIssueEndUsers())
    if (m_mapChosen.count(users.tIssue.nId) == 0)
    {
      CIssueSubmitWizard::Tell(
        wxString::Format(L"You must specify a user/group for issue '%s'", wxString(users.tIssue.strRef)));
      return false;
    }
  return true;
}

CWizardPage* CIssueSubmitEndUsersPage::GetNext()
{
  return m_pWizard->NextOf(this);
}

CWizardPage* CIssueSubmitEndUsersPage::GetPrev()
{
  return m_pWizard->PrevOf(this);
}

} // namespace VWX
} // namespace KOLVEX
