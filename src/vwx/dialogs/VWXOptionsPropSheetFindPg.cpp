#include "VWXOptionsPropSheetFindPg.h"

#include "VROOptionsConfig.h"

#include <wx/checkbox.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

COptionsPropSheetFindPg::COptionsPropSheetFindPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet, L"FindOptions"), m_bHideOnFind(false), m_bFindSelected(false)
{
}

void COptionsPropSheetFindPg::OnCreateControls()
{
  const VRO::COptionsConfig options;
  m_bHideOnFind = options.GetHideOnFind();
  m_bFindSelected = options.GetFindSelected();
  if (wxWindow* pCtrl = FindWindow(L"chkHideOnFind"))
    pCtrl->SetValidator(wxGenericValidator(&m_bHideOnFind));
  if (wxWindow* pCtrl = FindWindow(L"chkFindSelected"))
    pCtrl->SetValidator(wxGenericValidator(&m_bFindSelected));
}

bool COptionsPropSheetFindPg::OnOk()
{
  VRO::COptionsConfig options;
  options.SetHideOnFind(m_bHideOnFind);
  options.SetFindSelected(m_bFindSelected);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
