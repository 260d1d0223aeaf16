#pragma once
// The consistency wizard's findings, one ticked row each (what it is and
// its path below the workspace); the rows left ticked are corrected.

#include "VWXConsistencyWizard.h"
#include "VWXWizardPage.h"

#include <vector>

class wxCheckListBox;

namespace KOLVEX {
namespace VWX {

class CConsistencyResultsWizPage : public CWizardPage
{
public:
  explicit CConsistencyResultsWizPage(CConsistencyWizard* pWizard);

  // The rows replaced, every one ticked.
  void SetFindings(const std::vector<CConsistencyWizard::TFinding>& aFindings);
  bool IsTicked(size_t nRow) const;
  bool HasTicked() const;
  // "New file", "New folder", "Edited file", "Missing file" or "Missing
  // folder", then the path.
  static VCM::CString RowText(const CConsistencyWizard::TFinding& finding);

  CWizardPage* GetPrev() override;
  void OnCreateControls() override;
  wxCheckListBox* GetList() const { return m_pList; }

private:
  void OnTickAll(bool bTick);

  CConsistencyWizard* m_pWizard;
  wxCheckListBox* m_pList;
};

} // namespace VWX
} // namespace KOLVEX
