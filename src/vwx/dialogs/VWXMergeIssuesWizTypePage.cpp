/*
 * Turns the chosen radio button into the merge type and into the page that follows. The buttons
 * are the only state: GetMergeType reads them on each call, GetNext follows its answer, and a
 * click makes the wizard bring its own buttons up to date.
 */
#include "VWXMergeIssuesWizTypePage.h"

#include "VWXMergeIssuesWizIssuesPage.h"
#include "VWXMergeIssuesWizViewPage.h"
#include "VWXMergeIssuesWizard.h"
#include "VWXMergeWizTypePage.h"

#include <wx/radiobut.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t ALL_ISSUES[] = L"btnAllIssues";
const wchar_t SELECTED_ISSUES[] = L"btnSelectedIssues";
const wchar_t ISSUE_VIEW[] = L"btnIssueView";

} // namespace

wxBEGIN_EVENT_TABLE(CMergeIssuesWizTypePage, CWizardPage)
  EVT_RADIOBUTTON(wxID_ANY, CMergeIssuesWizTypePage::OnRadioButton)
wxEND_EVENT_TABLE()

CMergeIssuesWizTypePage::CMergeIssuesWizTypePage(CMergeIssuesWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeIssuesTypePg"), VCM::CString(L"Merge Type"),
                VCM::CString(L"What would you like to merge?")),
    m_pWizard(pWizard)
{
  CMergeWizTypePage::SetBoldChoices(this, {ALL_ISSUES, SELECTED_ISSUES, ISSUE_VIEW}, SELECTED_ISSUES);
}

bool CMergeIssuesWizTypePage::IsOn(const wchar_t* pszName) const
{
  // A button that is missing or of another class counts as off.
  const wxRadioButton* pButton = dynamic_cast<wxRadioButton*>(FindWindow(pszName));
  return pButton != nullptr && pButton->GetValue();
}

int CMergeIssuesWizTypePage::GetMergeType() const
{
  if (IsOn(ALL_ISSUES))
    return CMergeIssuesWizard::MERGE_ALL;
  if (IsOn(ISSUE_VIEW))
    return CMergeIssuesWizard::MERGE_VIEW;
  // The fallback, not tested by name: it is also the answer when no button is on.
  return CMergeIssuesWizard::MERGE_SELECTED;
}

// Every offered issue needs no choice: the page is the last one and the
// wizard offers Finish.
CWizardPage* CMergeIssuesWizTypePage::GetNext()
{
  switch (GetMergeType())
  {
  case CMergeIssuesWizard::MERGE_SELECTED:
    return m_pWizard->GetIssuesPage();
  case CMergeIssuesWizard::MERGE_VIEW:
    return m_pWizard->GetViewPage();
  default:
    return nullptr;
  }
}

void CMergeIssuesWizTypePage::OnRadioButton(wxCommandEvent& /*event*/)
{
  // The click may have changed what GetNext answers, and with it whether this page is the last.
  UpdateWizardButtons();
}

} // namespace VWX
} // namespace KOLVEX
