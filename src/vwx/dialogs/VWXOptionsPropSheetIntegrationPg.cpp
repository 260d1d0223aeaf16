/*
 * Gives the base page its resource, the "#update" place in the user guide and two check boxes,
 * each paired with the getter and setter of its option.
 */
#include "VWXOptionsPropSheetIntegrationPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

COptionsPropSheetIntegrationPg::COptionsPropSheetIntegrationPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(
      pSheet, L"IntegrationOptions",
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 2, L"#update"),
      {
        {L"chkMerge", &VRO::COptionsConfig::GetAutoMerge, &VRO::COptionsConfig::SetAutoMerge},
        {L"chkNewChangeset", &VRO::COptionsConfig::GetCreateNewChangeset, &VRO::COptionsConfig::SetCreateNewChangeset},
      })
{
}

} // namespace VWX
} // namespace KOLVEX
