#include "VWXOptionsFlagsPage.h"

#include "VWXHelpDefsHelper.h"
#include "VWXOptionsAwaitingReaders.h"

#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on client options.
const int HELP_CHAPTER = 4;

} // namespace

COptionsFlagsPage::COptionsFlagsPage(CPropertySheetBase* pSheet, const wchar_t* pszResource, int nHelpSection,
                                     const wchar_t* pszAnchor, const std::vector<TFlag>& aFlags)
  : CPropertySheetPageBase(pSheet, pszResource),
    m_aFlags(aFlags),
    m_aValues(aFlags.size(), TValue{false}),
    m_nHelpSection(nHelpSection),
    m_pszAnchor(pszAnchor)
{
}

void COptionsFlagsPage::OnCreateControls()
{
  const VRO::COptionsConfig options;
  for (size_t n = 0; n < m_aFlags.size(); ++n)
  {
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
  strLocation = CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, m_nHelpSection,
                                                     VCM::CString(m_pszAnchor));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
