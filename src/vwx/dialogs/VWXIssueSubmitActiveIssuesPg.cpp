/*
 * Lists the workspace's active issues with check marks and turns the checked ones into full issue
 * records when the user moves on. Row i of the control stands for m_aListed[i], so Populate fills
 * and clears the two together. Marks live on in m_setUnchecked, which RememberChecks must bring up
 * to date before a refill. OnExit reads the checked issues into m_aChosen through ReadChecked, and
 * then either leaves the field checks to the actions page or makes them itself.
 */
#include "VWXIssueSubmitActiveIssuesPg.h"

#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VWXActiveIssueSelectionDlg.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXReposNodeFactory.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

CIssueSubmitActiveIssuesPage::CIssueSubmitActiveIssuesPage(CIssueSubmitWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"Active Issues"),
                VCM::CString(L"Which active issues would you like to submit?")),
    m_pWizard(pWizard),
    m_pList(nullptr),
    m_pEdit(nullptr),
    m_pActivate(nullptr)
{
}

void CIssueSubmitActiveIssuesPage::OnCreateControls()
{
  AssertGuiThread();
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"Please check the issues you want to submit."), 0, wxBOTTOM, 5);
  m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150));
  pSizer->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 5);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pEdit = new wxButton(this, ID_EDIT_ISSUE, L"Edit Issue");
  m_pActivate = new wxButton(this, ID_ACTIVATE_ISSUE, L"Activate an Issue");
  pButtons->Add(m_pEdit, 0, wxRIGHT, 5);
  pButtons->Add(m_pActivate, 0, 0, 0);
  pSizer->Add(pButtons, 0, wxALIGN_RIGHT, 0);
  SetSizer(pSizer);
  m_pEdit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditIssue(); });
  m_pActivate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ActivateIssue(); });
  m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  m_pList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { RememberChecks(); });
}

bool CIssueSubmitActiveIssuesPage::OnEnter(CWizard::TDirection)
{
  Populate();
  return true;
}

// Records the unchecked IDs, not the checked ones, so an issue never seen before has no entry and
// comes up checked. Only listed issues are touched: if issue 7 is unchecked, drops out of the list
// and later returns, it is still unchecked.
void CIssueSubmitActiveIssuesPage::RememberChecks()
{
  AssertGuiThread();
  for (size_t i = 0; m_pList != nullptr && i < m_aListed.size() && i < m_pList->GetCount(); ++i)
  {
    if (m_pList->IsChecked(static_cast<unsigned int>(i)))
      m_setUnchecked.erase(m_aListed[i].nId);
    else
      m_setUnchecked.insert(m_aListed[i].nId);
  }
}

void CIssueSubmitActiveIssuesPage::Populate()
{
  AssertGuiThread();
  if (m_pList == nullptr)
    return;
  // Both are emptied before the view is asked for, so without a factory or a view the page shows
  // an empty list, not old rows.
  m_aListed.clear();
  m_pList->Clear();
  CReposNodeFactory* pRepos = m_pWizard->GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  std::unique_ptr<VRO::CUserIssueEnum> pIssues =
    pView != nullptr ? pView->GetUserIssueEnumForMapping(m_pWizard->GetWorkspaceID()) : nullptr;
  VRO::TUserIssue record;
  unsigned int nPosition = 0;
  // nPosition is the enumerator's cursor, handed from GetFirst to each GetNext; a null enumerator
  // makes b false at once.
  for (bool b = pIssues && pIssues->GetFirst(record, nPosition); b; b = pIssues->GetNext(record, nPosition))
  {
    const int nRow =
      m_pList->Append(wxString::Format(L"%s - %s", wxString(record.strRef), wxString(record.strDescription)));
    m_pList->Check(static_cast<unsigned int>(nRow), m_setUnchecked.count(record.nId) == 0);
    // The control is not sorted, so Append adds at the end and this keeps m_aListed in step with
    // the row numbers.
    m_aListed.push_back(record);
  }
  // The refill drops the selection, so Edit goes off until a row is selected again.
  UpdateButtons();
}

void CIssueSubmitActiveIssuesPage::UpdateButtons()
{
  AssertGuiThread();
  if (m_pEdit == nullptr)
    return;
  wxArrayInt aSelected;
  m_pEdit->Enable(m_pList->GetSelections(aSelected) == 1);
}

void CIssueSubmitActiveIssuesPage::EditIssue()
{
  AssertGuiThread();
  wxArrayInt aSelected;
  if (m_pList->GetSelections(aSelected) != 1 || static_cast<size_t>(aSelected[0]) >= m_aListed.size())
    return;
  VRO::TIssue issue;
  // The list holds user issue records, while OpenIssue takes a TIssue, so the issue is read by its
  // ID first; if that fails nothing opens.
  if (m_pWizard->ReadIssue(m_aListed[static_cast<size_t>(aSelected[0])].nId, issue))
    m_pWizard->OpenIssue(issue);
}

// The list is filled again whatever the dialog's answer: a failed OK may
// still have made some issues active.
void CIssueSubmitActiveIssuesPage::ActivateIssue()
{
  AssertGuiThread();
  // Populate clears the control, so the marks are saved before it runs.
  RememberChecks();
  {
    // The inner block destroys the dialog before the list is filled again.
    CActiveIssueSelectionDlg dialog(this, m_pWizard->GetReposFactory(), m_pWizard->GetWorkspaceID(), true);
    dialog.ShowModal();
  }
  Populate();
}

// Offline the page refuses without a word: the user's own connection
// message says why.
bool CIssueSubmitActiveIssuesPage::ReadChecked()
{
  // Starts from empty, so a refused Next leaves at most the issues read before the failure, not
  // those of an earlier pass.
  m_aChosen.clear();
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_pWizard->GetLiveConnection();
  // The reference is held for the whole method, as the state enumerator comes from this
  // connection.
  if (!connection.IsOk())
    return false;
  VRO::CIssueStateEnum* pStates = connection->GetIssueStateEnum();
  if (pStates == nullptr)
  {
    CIssueSubmitWizard::Tell(L"Failed to enumerate issue states");
    return false;
  }
  for (size_t i = 0; i < m_aListed.size() && i < m_pList->GetCount(); ++i)
  {
    if (!m_pList->IsChecked(static_cast<unsigned int>(i)))
      continue;
    VRO::TIssue issue;
    if (!m_pWizard->ReadIssue(m_aListed[i].nId, issue))
    {
      CIssueSubmitWizard::Tell(wxString::Format(L"Failed to find issue '%s'", wxString(m_aListed[i].strRef)));
      return false;
    }
    VRO::TIssueState state;
    // A state that cannot be found refuses the issue just as an inactive one does.
    if (!pStates->GetByID(issue.nStateId, state) || !state.bActive)
    {
      CIssueSubmitWizard::Tell(wxString::Format(
        L"Issue '%s' is currently '%s' which does not allow active issues.\nPlease consult the issue administrator.",
        wxString(issue.strRef), wxString(state.strName)));
      return false;
    }
    m_aChosen.push_back(issue);
  }
  // Having nothing checked still counts as success here; OnExit decides whether that is allowed.
  return true;
}

bool CIssueSubmitActiveIssuesPage::OnExit(CWizard::TDirection nDirection)
{
  AssertGuiThread();
  if (nDirection == CWizard::DIR_BACKWARD)
    return true;
  // Saved before the reading, so the marks are kept even when the page refuses to move on.
  RememberChecks();
  if (!ReadChecked())
    return false;
  // This test needs ReadChecked to have run, since m_aChosen is filled only there.
  if (m_aChosen.empty() && m_pWizard->IsIssueRequired())
  {
    CIssueSubmitWizard::Tell(L"You must submit at least one issue");
    return false;
  }
  // With one action for every issue the Issue Actions page is skipped, so
  // its check of the fields those actions need is made here.
  if (m_pWizard->ShowActionsPage(true))
    return true;
  // The loop carries on after a failed check, so if two of three issues lack fields both open at
  // once, and the page stays.
  bool bAllFilled = true;
  for (const CIssueSubmitWizard::TIssueActions& entry : m_pWizard->GetIssueActions())
    if (!m_pWizard->CheckMandatoryFields(entry.tIssue, entry.aActionIDs[0]))
    {
      bAllFilled = false;
      m_pWizard->OpenIssue(entry.tIssue);
    }
  return bAllFilled;
}

CWizardPage* CIssueSubmitActiveIssuesPage::GetNext()
{
  return m_pWizard->NextOf(this);
}

} // namespace VWX
} // namespace KOLVEX
