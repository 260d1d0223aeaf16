/*
 * Hands COptionsFlagsPage a table that pairs the name of each check box with the getter and setter
 * of its stored option; this page adds no behaviour of its own.
 */
#include "VWXOptionsPropSheetSCCPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

COptionsPropSheetSCCPg::COptionsPropSheetSCCPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(
      pSheet, L"SCCOptions", CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 3, L"#scc"),
      {
        {L"chkSubmitFromSCC", &VRO::COptionsConfig::ShouldSubmitFromSCC, &VRO::COptionsConfig::SetSubmitFromSCC},
        {L"chkSubmitFromDelete", &VRO::COptionsConfig::ShouldSubmitFromSCCDelete,
         &VRO::COptionsConfig::SetSubmitFromSCCDelete},
      })
{
}

} // namespace VWX
} // namespace KOLVEX
