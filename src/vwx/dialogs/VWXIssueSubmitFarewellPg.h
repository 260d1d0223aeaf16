#pragma once
// The Submit Issues Wizard's farewell: what the submit will do with its
// issues, the pages before it following the wizard's flow.

#include "VWXWizardFarewellPage.h"

namespace KOLVEX {
namespace VWX {

class CIssueSubmitWizard;

class CIssueSubmitFarewellPage : public CWizardFarewellPage
{
public:
  explicit CIssueSubmitFarewellPage(CIssueSubmitWizard* pWizard);

  CWizardPage* GetNext() override { return nullptr; }
  CWizardPage* GetPrev() override;
  bool HasNext() override { return false; }
  bool HasPrev() override { return true; }

private:
  CIssueSubmitWizard* m_pWizard;
};

} // namespace VWX
} // namespace KOLVEX
