/*
 * Describes the page to COptionsFlagsPage as rows of box name, getter and setter, together with
 * the help location, and leaves the handling of the boxes to that base.
 */
#include "VWXOptionsPropSheetSubmitPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

// A new setting takes one more row, whose getter and setter must fit the same member pointer types
// as the others.
COptionsPropSheetSubmitPg::COptionsPropSheetSubmitPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(
      pSheet, L"SubmitOptions", CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 2, L"#submit"),
      {
        {L"chkConsistency", &VRO::COptionsConfig::GetAutoCheckConsistency,
         &VRO::COptionsConfig::SetAutoCheckConsistency},
        {L"chkUpdateBefore", &VRO::COptionsConfig::GetPreSubmitUpdate, &VRO::COptionsConfig::SetPreSubmitUpdate},
        {L"chkRevertUnchanged", &VRO::COptionsConfig::GetRevertUnchanged, &VRO::COptionsConfig::SetRevertUnchanged},
        {L"chkUpdateAfter", &VRO::COptionsConfig::GetPostSubmitUpdate, &VRO::COptionsConfig::SetPostSubmitUpdate},
        {L"chkCheckAllItems", &VRO::COptionsConfig::CheckItemsInChangesetDlg,
         &VRO::COptionsConfig::SetCheckItemsInChangesetDlg},
      })
{
}

} // namespace VWX
} // namespace KOLVEX
