#pragma once
// The repository wizard's page: the new repository's name.

#include "VWXWizardPage.h"

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CWizardReposNamePage : public CWizardPage
{
public:
  explicit CWizardReposNamePage(CWizard* pWizard);

  void OnCreateControls() override;
  // A repository needs a name.
  bool OnExit(CWizard::TDirection nDirection) override;
  VCM::CString GetReposName() const;
  wxTextCtrl* GetNameCtrl() const { return m_pName; }

private:
  wxTextCtrl* m_pName;
};

} // namespace VWX
} // namespace KOLVEX
