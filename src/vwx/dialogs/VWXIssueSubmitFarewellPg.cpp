/*
 * Fixes the title and subtitle of the wizard's last page and leaves the way back to
 * CIssueSubmitWizard::PrevOf, which passes over pages with nothing to ask.
 */
#include "VWXIssueSubmitFarewellPg.h"

#include "VWXIssueSubmitWizard.h"

namespace KOLVEX {
namespace VWX {

CIssueSubmitFarewellPage::CIssueSubmitFarewellPage(CIssueSubmitWizard* pWizard)
  : CWizardFarewellPage(pWizard, VCM::CString(L"Completing the Submit Issues Wizard"),
                        VCM::CString(L"The details of the submitted issues are shown below")),
    m_pWizard(pWizard)
{
}

CWizardPage* CIssueSubmitFarewellPage::GetPrev()
{
  return m_pWizard->PrevOf(this);
}

} // namespace VWX
} // namespace KOLVEX
