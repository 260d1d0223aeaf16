#pragma once
// The consistency wizard's last page: what Finish will correct. Back
// returns to the last result page with a checked row, else to the first
// page.

#include "VWXWizardFarewellPage.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyWizard;

class CConsistencyFwellWizPage : public CWizardFarewellPage
{
public:
  explicit CConsistencyFwellWizPage(CConsistencyWizard* pWizard);

  CWizardPage* GetPrev() override;

private:
  CConsistencyWizard* m_pWizard;
};

} // namespace VWX
} // namespace KOLVEX
