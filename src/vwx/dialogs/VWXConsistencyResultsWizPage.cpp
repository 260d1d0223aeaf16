#include "VWXConsistencyResultsWizPage.h"

#include "VRWConsistencyCheck.h"
#include "VWXConsistencyWelcomeWizPage.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 8;

} // namespace

CConsistencyResultsWizPage::CConsistencyResultsWizPage(CConsistencyWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"Inconsistencies Found"),
                VCM::CString(L"Untick the files and folders that are to be left as they are")),
    m_pWizard(pWizard), m_pList(new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(420, 200)))
{
  m_pList->SetName(L"lstFindings");
}

void CConsistencyResultsWizPage::OnCreateControls()
{
  wxButton* pTickAll = new wxButton(this, wxID_ANY, L"Check All");
  wxButton* pUntickAll = new wxButton(this, wxID_ANY, L"Uncheck All");
  pTickAll->SetName(L"btnCheckAll");
  pUntickAll->SetName(L"btnUncheckAll");
  pTickAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(true); });
  pUntickAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(false); });
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(pTickAll, 0, wxRIGHT, BORDER);
  pButtons->Add(pUntickAll, 0);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pList, 1, wxEXPAND);
  pSizer->Add(pButtons, 0, wxTOP, BORDER);
  SetSizer(pSizer);
  Layout();
}

VCM::CString CConsistencyResultsWizPage::RowText(const CConsistencyWizard::TFinding& finding)
{
  const wchar_t* pszKind = L"Missing";
  if (finding.nKind == VRW::CConsistencyCheck::CHECK_NEW)
    pszKind = L"New";
  else if (finding.nKind == VRW::CConsistencyCheck::CHECK_EDITED)
    pszKind = L"Edited";
  return VCM::CString(wxString(pszKind) + (finding.bFolder ? L" folder   " : L" file   ") +
                      finding.path.GeneratePath(L'/', false));
}

void CConsistencyResultsWizPage::SetFindings(const std::vector<CConsistencyWizard::TFinding>& aFindings)
{
  wxArrayString aRows;
  for (const CConsistencyWizard::TFinding& finding : aFindings)
    aRows.Add(RowText(finding));
  m_pList->Set(aRows);
  OnTickAll(true);
}

bool CConsistencyResultsWizPage::IsTicked(size_t nRow) const
{
  return nRow < m_pList->GetCount() && m_pList->IsChecked(static_cast<unsigned int>(nRow));
}

bool CConsistencyResultsWizPage::HasTicked() const
{
  for (unsigned int i = 0; i < m_pList->GetCount(); ++i)
    if (m_pList->IsChecked(i))
      return true;
  return false;
}

void CConsistencyResultsWizPage::OnTickAll(bool bTick)
{
  for (unsigned int i = 0; i < m_pList->GetCount(); ++i)
    m_pList->Check(i, bTick);
}

CWizardPage* CConsistencyResultsWizPage::GetPrev()
{
  return m_pWizard->GetWelcomePage();
}

} // namespace VWX
} // namespace KOLVEX
