/*
 * Drives a page of check boxes from a table of control names and getter and setter pointers.
 * Validators move each box's state to and from m_aValues, which OnOk writes to the options.
 */
#include "VWXOptionsFlagsPage.h"

#include "VWXOptionsAwaitingReaders.h"

#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

COptionsFlagsPage::COptionsFlagsPage(CPropertySheetBase* pSheet, const wchar_t* pszResource,
                                     const VCM::CString& strHelpLocation, const std::vector<TFlag>& aFlags)
  : CPropertySheetPageBase(pSheet, pszResource),
    m_aFlags(aFlags),
    m_aValues(aFlags.size(), TValue{false}),
    m_strHelpLocation(strHelpLocation)
{
}

void COptionsFlagsPage::OnCreateControls()
{
  const VRO::COptionsConfig options;
  for (size_t n = 0; n < m_aFlags.size(); ++n)
  {
    // Read even when the control is missing, so OnOk then writes the stored value back unchanged.
    m_aValues[n].bValue = (options.*m_aFlags[n].pfnGet)();
    if (wxWindow* pCtrl = FindWindow(m_aFlags[n].pszCtrl))
      pCtrl->SetValidator(wxGenericValidator(&m_aValues[n].bValue));
    COptionsAwaitingReaders::Enable(this, m_aFlags[n].pszCtrl);
  }
}

bool COptionsFlagsPage::OnOk()
{
  VRO::COptionsConfig options;
  for (size_t n = 0; n < m_aFlags.size(); ++n)
    (options.*m_aFlags[n].pfnSet)(m_aValues[n].bValue);
  return true;
}

bool COptionsFlagsPage::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = m_strHelpLocation;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
