#include "VWXConsistencyFiltersPg.h"

#include "VWXConsistencyFiltersCtrl.h"
#include "VWXConsistencyFiltersPropSheet.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

CConsistencyFiltersPg::CConsistencyFiltersPg(CConsistencyFiltersPropSheet* pSheet, unsigned int nWorkspaceID,
                                             bool bInclude)
  : CPropertySheetPageBase(pSheet, L"CheckConsistencyFilterPg"), m_pFilters(nullptr)
{
  m_pFilters = new CConsistencyFiltersCtrl(this, nWorkspaceID, bInclude);
  CWindow::AttachCtrl(L"frgFilters", m_pFilters);
  m_pFilters->Initialise();
}

void CConsistencyFiltersPg::DoOk()
{
  m_pFilters->Finalise();
}

} // namespace VWX
} // namespace KOLVEX
