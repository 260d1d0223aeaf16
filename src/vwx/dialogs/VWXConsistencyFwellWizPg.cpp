#include "VWXConsistencyFwellWizPg.h"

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
  CWizardPage* pPage = m_pWizard->FindResultPage(CConsistencyWizard::PAGE_WRITEABLE, -1);
  if (pPage != nullptr)
    return pPage;
  return m_pWizard->GetWelcomePage();
}

} // namespace VWX
} // namespace KOLVEX
