#pragma once
// The consistency wizard's first page: what to look for (new, edited,
// missing, unchanged, read-only and writable files), whether to force the
// check (compare every file's bytes) and, while new files are looked for,
// the filters of new files. Leaving it stores the ticks in the client
// options (not in the new-files mode); Next analyses when nothing was
// analysed yet or the choices changed since, and the wizard moves on when
// the analysis has ended.

#include "VWXConsistencyCheckChoices.h"
#include "VWXWizardPage.h"

class wxButton;
class wxCheckBox;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CConsistencyWizard;

class CConsistencyWelcomeWizPage : public CWizardPage
{
public:
  CConsistencyWelcomeWizPage(CConsistencyWizard* pWizard, unsigned int nChecks);

  // The first result page with a checked row, else the farewell page.
  CWizardPage* GetNext() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;

  // The core's options of the ticked kinds; the force tick apart.
  unsigned int GetAnalyseOptions() const;
  bool IsForced() const { return m_tChoices.bForce; }
  // The stored word: the ticked kinds, 64 when not forced.
  unsigned int GetFlagWord() const;

  wxCheckBox* GetBox(const wchar_t* pszName) const;
  wxButton* GetFiltersButton() const;

private:
  void InitializeChecks(unsigned int nChecks);
  void IntegrateCheckBox(wxCheckBox* pBox, bool* pbFlag);
  void DoNewChecked(bool bChecked);
  void OnNewChecked(wxCommandEvent& event);
  void OnBtnFilters(wxCommandEvent& event);

  CConsistencyWizard* m_pWizard;
  // Bound to the check boxes.
  TConsistencyCheckChoices m_tChoices;
  bool m_bStartPending;
};

} // namespace VWX
} // namespace KOLVEX
