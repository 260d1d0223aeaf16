#pragma once
// The Register Server wizard's last page: the summary of what Finish will
// store, and a button that tries the connection first.

#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CRegServerWizard;

class CRegServerFwellPage : public CWizardPage
{
public:
  explicit CRegServerFwellPage(CRegServerWizard* pWizard);

  bool OnEnter(CWizard::TDirection nDirection) override;
  CWizardPage* GetPrev() override;

private:
  void OnTestConnection(wxCommandEvent& event);

  CRegServerWizard* m_pWizard;
};

} // namespace VWX
} // namespace KOLVEX
