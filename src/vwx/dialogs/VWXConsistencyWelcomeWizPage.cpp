#include "VWXConsistencyWelcomeWizPage.h"

#include "VROOptionsConfig.h"
#include "VRWConsistencyCheck.h"
#include "VWXConsistencyFiltersPropSheet.h"
#include "VWXConsistencyWizard.h"
#include "VWXConsistencyResultsWizPage.h"
#include "VWXConsistencyFwellWizPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

using TCheck = VRW::CConsistencyCheck;

const unsigned int NOT_FORCED = 64;
const unsigned int SHOWN_KINDS = TCheck::CHECK_NEW | TCheck::CHECK_EDITED | TCheck::CHECK_MISSING;
const int BORDER = 8;

} // namespace

CConsistencyWelcomeWizPage::CConsistencyWelcomeWizPage(CConsistencyWizard* pWizard, unsigned int nChecks)
  : CWizardPage(pWizard, VCM::CString(L"Welcome to the Consistency Check Wizard"),
                VCM::CString(L"This wizard will guide you through correcting any file inconsistencies")),
    m_pWizard(pWizard), m_nStored(VRO::COptionsConfig().GetConsistencyCheckFlags()), m_bNew(true),
    m_bEdited(false), m_bMissing(false), m_bForce(true), m_bStartPending(false), m_pNew(nullptr),
    m_pEdited(nullptr), m_pMissing(nullptr), m_pForce(nullptr), m_pFilters(nullptr)
{
  if ((nChecks & CConsistencyWizard::CHECKS_NEW_FILES_MODE) == 0)
  {
    m_bNew = (m_nStored & TCheck::CHECK_NEW) != 0;
    m_bEdited = (m_nStored & TCheck::CHECK_EDITED) != 0;
    m_bMissing = (m_nStored & TCheck::CHECK_MISSING) != 0;
    m_bForce = (m_nStored & NOT_FORCED) == 0;
  }
  m_pNew = new wxCheckBox(this, wxID_ANY, L"&New files that have not been added",
                          wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bNew));
  m_pEdited = new wxCheckBox(this, wxID_ANY, L"&Edited files that have not been checked out",
                             wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bEdited));
  m_pMissing = new wxCheckBox(this, wxID_ANY, L"&Missing files that have not been deleted",
                              wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bMissing));
  m_pForce = new wxCheckBox(this, wxID_ANY, L"&Force: compare the contents of every file",
                            wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bForce));
  m_pFilters = new wxButton(this, wxID_ANY, L"F&ilters...");
  m_pNew->SetName(L"chkNew");
  m_pEdited->SetName(L"chkEdit");
  m_pMissing->SetName(L"chkMissing");
  m_pForce->SetName(L"chkForce");
  m_pFilters->SetName(L"btnFilters");
  m_pNew->Bind(wxEVT_CHECKBOX, &CConsistencyWelcomeWizPage::OnNewChecked, this);
  m_pFilters->Bind(wxEVT_BUTTON, &CConsistencyWelcomeWizPage::OnFilters, this);
}

void CConsistencyWelcomeWizPage::OnCreateControls()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"Look for:"), 0, wxBOTTOM, BORDER);
  for (wxCheckBox* pBox : {m_pNew, m_pEdited, m_pMissing})
    pSizer->Add(pBox, 0, wxLEFT | wxBOTTOM, BORDER);
  pSizer->Add(m_pFilters, 0, wxLEFT | wxBOTTOM, 3 * BORDER);
  pSizer->Add(m_pForce, 0, wxTOP, BORDER);
  SetSizer(pSizer);
  m_pFilters->Show(m_bNew);
  Layout();
}

unsigned int CConsistencyWelcomeWizPage::GetAnalyseOptions() const
{
  unsigned int nOptions = 0;
  if (m_bNew)
    nOptions |= TCheck::CHECK_NEW;
  if (m_bEdited)
    nOptions |= TCheck::CHECK_EDITED;
  if (m_bMissing)
    nOptions |= TCheck::CHECK_MISSING;
  return nOptions;
}

unsigned int CConsistencyWelcomeWizPage::GetFlagWord() const
{
  return (m_nStored & ~(SHOWN_KINDS | NOT_FORCED)) | GetAnalyseOptions() | (m_bForce ? 0 : NOT_FORCED);
}

CWizardPage* CConsistencyWelcomeWizPage::GetNext()
{
  if (m_pWizard->HaveFindings())
    return m_pWizard->GetResultsPage();
  return m_pWizard->GetFarewellPage();
}

// Opened to add files, the wizard looks at once; the task starts once
// the dialog runs, so that it never ends before the wizard is shown.
bool CConsistencyWelcomeWizPage::OnEnter(CWizard::TDirection nDirection)
{
  if (m_pWizard->IsNewFilesMode() && nDirection == CWizard::DIR_FORWARD && !m_pWizard->IsAnalysed() &&
      !m_bStartPending)
  {
    m_bStartPending = true;
    CallAfter([this] {
      m_bStartPending = false;
      if (!m_pWizard->IsAnalysed())
        m_pWizard->Start();
    });
  }
  return true;
}

bool CConsistencyWelcomeWizPage::OnExit(CWizard::TDirection nDirection)
{
  // Choices made for adding files are not the user's remembered ones.
  if (!m_pWizard->IsNewFilesMode())
    VRO::COptionsConfig().SetConsistencyCheckFlags(GetFlagWord());
  if (nDirection == CWizard::DIR_FORWARD && !m_pWizard->IsAnalysed())
  {
    m_pWizard->Start();
    return false;
  }
  return true;
}

void CConsistencyWelcomeWizPage::OnNewChecked(wxCommandEvent& event)
{
  m_pFilters->Show(event.IsChecked());
  Layout();
}

void CConsistencyWelcomeWizPage::OnFilters(wxCommandEvent& /*event*/)
{
  CConsistencyFiltersPropSheet sheet(this, m_pWizard->GetWorkspaceID());
  sheet.RunPropertySheet();
}

} // namespace VWX
} // namespace KOLVEX
