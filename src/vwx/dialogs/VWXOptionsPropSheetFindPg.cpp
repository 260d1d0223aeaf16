/*
 * Hands the base page its resource name, help location and a table that ties each check box to the
 * option getter and setter behind it.
 */
#include "VWXOptionsPropSheetFindPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

COptionsPropSheetFindPg::COptionsPropSheetFindPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(
      pSheet, L"FindOptions", CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 8, L""),
      {
        {L"chkUseSelectedText", &VRO::COptionsConfig::FindSelected, &VRO::COptionsConfig::SetFindSelected},
        {L"chkHideOnMatch", &VRO::COptionsConfig::HideOnFind, &VRO::COptionsConfig::SetHideOnFind},
      })
{
}

} // namespace VWX
} // namespace KOLVEX
