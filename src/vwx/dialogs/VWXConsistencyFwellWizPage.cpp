#include "VWXConsistencyFwellWizPage.h"

#include "VWXConsistencyResultsWizPage.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizard.h"

namespace KOLVEX {
namespace VWX {

CConsistencyFwellWizPage::CConsistencyFwellWizPage(CConsistencyWizard* pWizard)
  : CWizardFarewellPage(pWizard, VCM::CString(L"Completing the Consistency Check Wizard"),
                        VCM::CString(L"The details are shown below")),
    m_pWizard(pWizard)
{
}

CWizardPage* CConsistencyFwellWizPage::GetPrev()
{
  if (m_pWizard->HaveFindings())
    return m_pWizard->GetResultsPage();
  return m_pWizard->GetWelcomePage();
}

} // namespace VWX
} // namespace KOLVEX
