/*
 * Keeps one action ID per issue in m_mapChosen and shows it in a list whose rows follow the
 * wizard's GetIssueActions() by index. Entering the page refills the list, and each row's action
 * goes through SetRowAction, which writes the map and the row together. The chooser changes a
 * choice by the same route. Other pages read the result through GetSelectedIssueAction, and
 * leaving other than by Back demands an action for each issue before it looks at the fields those
 * actions need.
 */
#include "VWXIssueSubmitActionsPg.h"

#include "VRMConnectionProxy.h"
#include "VWXFrameBase.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIssueActionSelectionDlg.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Index into the main frame's image list, which OnCreateControls gives to the list control.
const int IMAGE_ACTION = 37;

} // namespace

// The control pointers stay null until OnCreateControls runs, which is why Populate and
// SingleSelection test the list first.
CIssueSubmitActionsPage::CIssueSubmitActionsPage(CIssueSubmitWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"IssueSubmitActionsPg"), VCM::CString(L"Issue Actions"),
                VCM::CString(L"Which action(s) would you like to perform?")),
    m_pWizard(pWizard),
    m_pList(nullptr),
    m_pAction(nullptr),
    m_pIssue(nullptr)
{
}

// The controls come from the page's resource; without it the page is built
// the same in code, so that a submit is never left without its actions.
void CIssueSubmitActionsPage::OnCreateControls()
{
  AssertGuiThread();
  m_pList = wxDynamicCast(FindWindow(L"lstActions"), wxListCtrl);
  m_pAction = wxDynamicCast(FindWindow(L"btnAction"), wxButton);
  m_pIssue = wxDynamicCast(FindWindow(L"btnIssue"), wxButton);
  // One missing control is enough to rebuild all three, so the bindings below never meet a
  // half-loaded page.
  if (m_pList == nullptr || m_pAction == nullptr || m_pIssue == nullptr)
    BuildControls();
  // SetImageList leaves ownership with the frame, so the list must not outlive those images.
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  // The column order matters: Populate writes the reference to column 0 and the description to
  // column 1, and SetRowAction writes the action to column 2.
  m_pList->AppendColumn(L"Ref", wxLIST_FORMAT_LEFT, 125);
  m_pList->AppendColumn(L"Description", wxLIST_FORMAT_LEFT, 200);
  m_pList->AppendColumn(L"Action", wxLIST_FORMAT_LEFT, 100);
  m_pAction->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAction(); });
  m_pIssue->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditIssue(); });
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { SelectAction(); });
}

void CIssueSubmitActionsPage::BuildControls()
{
  // Whatever the resource did create goes first, or it would stay beside the new controls under
  // the same names.
  DestroyChildren();
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  m_pList =
    new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150), wxLC_REPORT, wxDefaultValidator, L"lstActions");
  pSizer->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 5);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  // The resource's names and XRC IDs are used again, so a lookup by either finds these buttons
  // too.
  m_pAction = new wxButton(this, wxXmlResource::GetXRCID(L"btnAction"), L"Choose action", wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, L"btnAction");
  m_pIssue = new wxButton(this, wxXmlResource::GetXRCID(L"btnIssue"), L"Edit issue", wxDefaultPosition, wxDefaultSize,
                          0, wxDefaultValidator, L"btnIssue");
  pButtons->Add(m_pAction, 0, wxRIGHT, 5);
  pButtons->Add(m_pIssue, 0, 0, 0);
  pSizer->Add(pButtons, 0, wxALIGN_RIGHT, 0);
  SetSizer(pSizer);
}

bool CIssueSubmitActionsPage::OnEnter(CWizard::TDirection)
{
  Populate();
  return true;
}

// Picks each row's action in three steps: the remembered one if still offered, the type's default
// if offered, then the first offered. With 12 remembered, 5 and 8 offered and 8 the default, the
// row gets 8; with 5 and 7 offered it gets 5. An issue that offers nothing gets -1. The pick is
// stored through SetRowAction, so it replaces the 12, which does not come back if the issue offers
// it again later.
void CIssueSubmitActionsPage::Populate()
{
  AssertGuiThread();
  if (m_pList == nullptr)
    return;
  m_pList->DeleteAllItems();
  for (const CIssueSubmitWizard::TIssueActions& entry : m_pWizard->GetIssueActions())
  {
    const long nRow = m_pList->InsertItem(m_pList->GetItemCount(), entry.tIssue.strRef.ToString());
    m_pList->SetItem(nRow, 1, entry.strDescription.wc_str());
    int nAction = -1;
    auto it = m_mapChosen.find(entry.tIssue.nId);
    const unsigned int nDefault = m_pWizard->GetDefaultSubmissionAction(entry.tIssue.nTypeId);
    if (it != m_mapChosen.end() && it->second > 0 && entry.aActionIDs.Find(static_cast<unsigned int>(it->second)))
      nAction = it->second;
    else if (nDefault != 0 && entry.aActionIDs.Find(nDefault))
      nAction = static_cast<int>(nDefault);
    else if (entry.aActionIDs.GetCount() > 0)
      nAction = static_cast<int>(entry.aActionIDs[0]);
    SetRowAction(nRow, nAction);
  }
  UpdateButtons();
}

// The one place that writes m_mapChosen, so that list and map agree. The row number is taken as an
// index into GetIssueActions(), and a row outside it is ignored. An ID of 0 or less is stored as
// well, but shows as blank text without an image, and OnExit treats it as no action.
void CIssueSubmitActionsPage::SetRowAction(long nRow, int nActionID)
{
  const std::vector<CIssueSubmitWizard::TIssueActions>& aEntries = m_pWizard->GetIssueActions();
  if (nRow < 0 || static_cast<size_t>(nRow) >= aEntries.size())
    return;
  m_pList->SetItemData(nRow, nActionID);
  m_mapChosen[aEntries[static_cast<size_t>(nRow)].tIssue.nId] = nActionID;
  const wxString strName =
    nActionID > 0 ? wxString(m_pWizard->GetAction(static_cast<unsigned int>(nActionID)).strName) : wxString();
  m_pList->SetItem(nRow, 2, strName, nActionID > 0 ? IMAGE_ACTION : -1);
}

int CIssueSubmitActionsPage::GetSelectedIssueAction(unsigned int nIssueID) const
{
  auto it = m_mapChosen.find(nIssueID);
  return it != m_mapChosen.end() ? it->second : -1;
}

// The list made in BuildControls allows several selected rows, so both none and two or more give
// -1, and the callers then do nothing or turn the buttons off.
long CIssueSubmitActionsPage::SingleSelection() const
{
  if (m_pList == nullptr || m_pList->GetSelectedItemCount() != 1)
    return -1;
  return m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CIssueSubmitActionsPage::UpdateButtons()
{
  AssertGuiThread();
  const bool bOne = SingleSelection() >= 0;
  m_pAction->Enable(bOne);
  m_pIssue->Enable(bOne);
}

void CIssueSubmitActionsPage::SelectAction()
{
  AssertGuiThread();
  const long nRow = SingleSelection();
  const std::vector<CIssueSubmitWizard::TIssueActions>& aEntries = m_pWizard->GetIssueActions();
  if (nRow < 0 || static_cast<size_t>(nRow) >= aEntries.size())
    return;
  const CIssueSubmitWizard::TIssueActions& entry = aEntries[static_cast<size_t>(nRow)];
  CMappingNodeFactory* pFactory = m_pWizard->GetMappingFactory();
  CIssueActionSelectionDlg dialog(this, pFactory != nullptr ? pFactory->GetConnection() : nullptr, entry.tIssue.nTypeId,
                                  entry.aActionIDs, false, true);
  if (dialog.ShowModal() != wxID_OK)
    return;
  VCM::CArray<unsigned int> aChosen;
  dialog.GetSelectedActions(aChosen);
  // Only the first action picked counts; OK with nothing picked leaves the row as it was, as
  // Cancel does.
  if (aChosen.GetCount() > 0)
    SetRowAction(nRow, static_cast<int>(aChosen[0]));
}

void CIssueSubmitActionsPage::OnEditIssue()
{
  AssertGuiThread();
  const long nRow = SingleSelection();
  const std::vector<CIssueSubmitWizard::TIssueActions>& aEntries = m_pWizard->GetIssueActions();
  if (nRow >= 0 && static_cast<size_t>(nRow) < aEntries.size())
    m_pWizard->OpenIssue(aEntries[static_cast<size_t>(nRow)].tIssue);
}

// Every row is checked for its fields, so that all the issues lacking some
// open at once; the page stays while any check failed.
bool CIssueSubmitActionsPage::OnExit(CWizard::TDirection nDirection)
{
  AssertGuiThread();
  // Only Back skips the checks; the choices already made stay in m_mapChosen.
  if (nDirection == CWizard::DIR_BACKWARD)
    return true;
  const std::vector<CIssueSubmitWizard::TIssueActions>& aEntries = m_pWizard->GetIssueActions();
  // Actions are checked for all rows before any fields, and the first issue without one ends the
  // check with a message.
  for (const CIssueSubmitWizard::TIssueActions& entry : aEntries)
    if (GetSelectedIssueAction(entry.tIssue.nId) <= 0)
    {
      CIssueSubmitWizard::Tell(
        wxString::Format(L"You must specify an action for issue '%s'", wxString(entry.tIssue.strRef)));
      return false;
    }
  bool bAllFilled = true;
  for (const CIssueSubmitWizard::TIssueActions& entry : aEntries)
  {
    // The cast cannot meet -1, since the loop above has returned for any action of 0 or less.
    const unsigned int nAction = static_cast<unsigned int>(GetSelectedIssueAction(entry.tIssue.nId));
    if (!m_pWizard->CheckMandatoryFields(entry.tIssue, nAction))
    {
      bAllFilled = false;
      m_pWizard->OpenIssue(entry.tIssue);
    }
  }
  return bAllFilled;
}

CWizardPage* CIssueSubmitActionsPage::GetNext()
{
  // The wizard works out the neighbour because the pages shown depend on the issues chosen.
  return m_pWizard->NextOf(this);
}

CWizardPage* CIssueSubmitActionsPage::GetPrev()
{
  return m_pWizard->PrevOf(this);
}

} // namespace VWX
} // namespace KOLVEX
