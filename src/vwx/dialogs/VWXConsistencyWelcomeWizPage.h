#pragma once
// The consistency wizard's first page: what to look for (new, edited and
// missing files), whether to force the check (compare every file's bytes)
// and the include and exclude patterns of new files. Next stores the ticks
// in the client options and starts the analysis; the wizard moves on when
// it has ended.

#include "VWXWizardPage.h"

class wxButton;
class wxCheckBox;

namespace KOLVEX {
namespace VWX {

class CConsistencyWizard;

class CConsistencyWelcomeWizPage : public CWizardPage
{
public:
  CConsistencyWelcomeWizPage(CConsistencyWizard* pWizard, unsigned int nChecks);

  // The first page with findings, else the farewell page.
  CWizardPage* GetNext() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;
  void OnCreateControls() override;

  // The core's options of the ticked kinds; the force tick apart.
  unsigned int GetAnalyseOptions() const;
  bool IsForced() const { return m_bForce; }
  // The stored word: the ticked kinds, 64 when not forced; the kinds this
  // page does not show keep their stored bits.
  unsigned int GetFlagWord() const;

  wxCheckBox* GetNewBox() const { return m_pNew; }
  wxCheckBox* GetEditedBox() const { return m_pEdited; }
  wxCheckBox* GetMissingBox() const { return m_pMissing; }
  wxCheckBox* GetForceBox() const { return m_pForce; }
  wxButton* GetFiltersButton() const { return m_pFilters; }

private:
  void OnNewChecked(wxCommandEvent& event);
  void OnFilters(wxCommandEvent& event);

  CConsistencyWizard* m_pWizard;
  unsigned int m_nStored;
  bool m_bNew;
  bool m_bEdited;
  bool m_bMissing;
  bool m_bForce;
  bool m_bStartPending;
  wxCheckBox* m_pNew;
  wxCheckBox* m_pEdited;
  wxCheckBox* m_pMissing;
  wxCheckBox* m_pForce;
  wxButton* m_pFilters;
};

} // namespace VWX
} // namespace KOLVEX
