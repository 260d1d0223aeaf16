#include "VWXOptionsPropSheetFindPg.h"

namespace KOLVEX {
namespace VWX {

COptionsPropSheetFindPg::COptionsPropSheetFindPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(pSheet, L"FindOptions", 8, L"",
                      {
                        {L"chkUseSelectedText", &VRO::COptionsConfig::FindSelected,
                         &VRO::COptionsConfig::SetFindSelected},
                        {L"chkHideOnMatch", &VRO::COptionsConfig::HideOnFind, &VRO::COptionsConfig::SetHideOnFind},
                      })
{
}

} // namespace VWX
} // namespace KOLVEX
