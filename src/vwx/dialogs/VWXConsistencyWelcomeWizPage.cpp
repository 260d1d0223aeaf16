#include "VWXConsistencyWelcomeWizPage.h"

#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyFiltersPropSheet.h"
#include "VWXConsistencyFwellWizPg.h"
#include "VWXConsistencyWizRoute.h"
#include "VWXConsistencyWizard.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Only a workspace that keeps checked-in files read-only has writable
// ones to find.
bool KeepsReadOnly(const CConsistencyWizard& wizard)
{
  const VRW::TObjectRef<VRW::CWorkspace> workspace = wizard.GetWorkspace();
  return workspace.GetObject() != nullptr && workspace.GetObject()->IsReadOnly();
}

} // namespace

CConsistencyWelcomeWizPage::CConsistencyWelcomeWizPage(CConsistencyWizard* pWizard, unsigned int nChecks)
  : CWizardPage(pWizard, VCM::CString(L"CheckConsistencyWelcomePg"),
                VCM::CString(L"Welcome to the Consistency Check Wizard"),
                VCM::CString(L"This wizard will guide you through correcting any file inconsistencies")),
    m_pWizard(pWizard),
    m_bStartPending(false)
{
  InitializeChecks(nChecks);
  IntegrateCheckBox(GetBox(L"chkNew"), &m_tChoices.bNew);
  IntegrateCheckBox(GetBox(L"chkEdit"), &m_tChoices.bEdited);
  IntegrateCheckBox(GetBox(L"chkMissing"), &m_tChoices.bMissing);
  IntegrateCheckBox(GetBox(L"chkUnchanged"), &m_tChoices.bUnchanged);
  IntegrateCheckBox(GetBox(L"chkReadonly"), &m_tChoices.bReadonly);
  IntegrateCheckBox(GetBox(L"chkWritable"), &m_tChoices.bWritable);
  if (!KeepsReadOnly(*pWizard))
    if (wxCheckBox* pBox = GetBox(L"chkWritable"))
      pBox->Disable();
  IntegrateCheckBox(GetBox(L"chkForce"), &m_tChoices.bForce);
  if (wxCheckBox* pNew = GetBox(L"chkNew"))
    pNew->Bind(wxEVT_CHECKBOX, &CConsistencyWelcomeWizPage::OnNewChecked, this);
  if (wxButton* pFilters = GetFiltersButton())
    pFilters->Bind(wxEVT_BUTTON, &CConsistencyWelcomeWizPage::OnBtnFilters, this);
}

wxCheckBox* CConsistencyWelcomeWizPage::GetBox(const wchar_t* pszName) const
{
  return dynamic_cast<wxCheckBox*>(FindWindow(pszName));
}

wxButton* CConsistencyWelcomeWizPage::GetFiltersButton() const
{
  return dynamic_cast<wxButton*>(FindWindow(L"btnFilters"));
}

// Opened to add files, the page looks for new files, forced; otherwise
// it starts from the stored word.
void CConsistencyWelcomeWizPage::InitializeChecks(unsigned int nChecks)
{
  const bool bNewFilesMode = (nChecks & CConsistencyWizard::CHECKS_NEW_FILES_MODE) != 0;
  const unsigned int nStored = bNewFilesMode ? 0u : VRO::COptionsConfig().GetConsistencyCheckFlags();
  m_tChoices = TConsistencyCheckChoices::Initial(bNewFilesMode, nStored, KeepsReadOnly(*m_pWizard));
  DoNewChecked(m_tChoices.bNew);
}

void CConsistencyWelcomeWizPage::IntegrateCheckBox(wxCheckBox* pBox, bool* pbFlag)
{
  if (pBox != nullptr && pbFlag != nullptr)
    pBox->SetValidator(wxGenericValidator(pbFlag));
}

// The filters belong to new files only. Showing them may need more room;
// neither the page nor the wizard ever shrinks, so that the buttons do
// not jump while the user ticks.
void CConsistencyWelcomeWizPage::DoNewChecked(bool bChecked)
{
  if (wxWindow* pLabel = FindWindow(L"stcFilters"))
    pLabel->Show(bChecked);
  if (wxWindow* pButton = GetFiltersButton())
    pButton->Show(bChecked);
  Layout();
  const wxSize best = GetBestSize();
  const wxSize current = GetSize();
  const int nGrowX = std::max(0, best.x - current.x);
  const int nGrowY = std::max(0, best.y - current.y);
  if (nGrowX == 0 && nGrowY == 0)
    return;
  SetSize(wxSize(current.x + nGrowX, current.y + nGrowY));
  const wxSize wizard = m_pWizard->GetSize();
  m_pWizard->SetSize(wxSize(wizard.x + nGrowX, wizard.y + nGrowY));
}

void CConsistencyWelcomeWizPage::OnNewChecked(wxCommandEvent& event)
{
  DoNewChecked(event.IsChecked());
}

unsigned int CConsistencyWelcomeWizPage::GetAnalyseOptions() const
{
  return m_tChoices.AnalyseOptions();
}

unsigned int CConsistencyWelcomeWizPage::GetFlagWord() const
{
  return m_tChoices.FlagWord();
}

CWizardPage* CConsistencyWelcomeWizPage::GetNext()
{
  return m_pWizard->GetNextPage(CConsistencyWizRoute::WELCOME);
}

// Opened to add files, the wizard looks at once; the task starts once
// the dialog runs, so that it never ends before the wizard is shown.
bool CConsistencyWelcomeWizPage::OnEnter(CWizard::TDirection nDirection)
{
  if (m_pWizard->IsNewFilesMode() && nDirection == CWizard::DIR_FORWARD && !m_pWizard->IsAnalysed() && !m_bStartPending)
  {
    m_bStartPending = true;
    CallAfter([this] {
      m_bStartPending = false;
      if (!m_pWizard->IsAnalysed())
        OnExit(CWizard::DIR_FORWARD);
    });
  }
  return true;
}

bool CConsistencyWelcomeWizPage::OnExit(CWizard::TDirection nDirection)
{
  // Choices made for adding files are not the user's remembered ones.
  if (!m_pWizard->IsNewFilesMode())
    VRO::COptionsConfig().SetConsistencyCheckFlags(GetFlagWord());
  if (nDirection != CWizard::DIR_FORWARD)
    return true;
  // Rows of choices since changed would correct what the user turned off.
  if (m_pWizard->NeedsAnalysis())
  {
    m_pWizard->Start();
    return false;
  }
  return true;
}

void CConsistencyWelcomeWizPage::OnBtnFilters(wxCommandEvent& /*event*/)
{
  CConsistencyFiltersPropSheet sheet(this, m_pWizard->GetWorkspaceID());
  sheet.RunPropertySheet();
}

} // namespace VWX
} // namespace KOLVEX
