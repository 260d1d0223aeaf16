#include "VWXConsistencyFwellWizPg.h"

#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizRoute.h"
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
  return m_pWizard->GetPrevPage(CConsistencyWizRoute::FAREWELL);
}

} // namespace VWX
} // namespace KOLVEX
