#pragma once
// A page of the filters sheet: one filters control, showing the stored
// include or exclude list of the workspace ID, stored again on OK.

#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyFiltersCtrl;
class CConsistencyFiltersPropSheet;

class CConsistencyFiltersPg : public CPropertySheetPageBase
{
public:
  CConsistencyFiltersPg(CConsistencyFiltersPropSheet* pSheet, unsigned int nWorkspaceID, bool bInclude);

  void DoOk() override;

  CConsistencyFiltersCtrl* GetFiltersCtrl() const { return m_pFilters; }

private:
  CConsistencyFiltersCtrl* m_pFilters;
};

} // namespace VWX
} // namespace KOLVEX
