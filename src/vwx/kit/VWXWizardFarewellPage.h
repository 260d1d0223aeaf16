#pragma once
// A ready-made last page of a wizard: the wizard's closing text, shown
// afresh each time the page is entered.

#include "VWXWizardPage.h"

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CWizardFarewellPage : public CWizardPage
{
public:
  CWizardFarewellPage(CWizard* pWizard, const VCM::CString& strTitle, const VCM::CString& strQuestion);
  ~CWizardFarewellPage() override;

  bool OnEnter(CWizard::TDirection nDirection) override;

  wxTextCtrl* GetTextCtrl() const { return m_pText; }

private:
  wxTextCtrl* m_pText;
};

} // namespace VWX
} // namespace KOLVEX
