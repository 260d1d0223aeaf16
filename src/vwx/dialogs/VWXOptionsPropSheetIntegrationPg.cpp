#include "VWXOptionsPropSheetIntegrationPg.h"

namespace KOLVEX {
namespace VWX {

COptionsPropSheetIntegrationPg::COptionsPropSheetIntegrationPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(pSheet, L"IntegrationOptions", 2, L"#update",
                      {
    {L"chkMerge", &VRO::COptionsConfig::GetAutoMerge, &VRO::COptionsConfig::SetAutoMerge},
    {L"chkNewChangeset", &VRO::COptionsConfig::GetCreateNewChangeset, &VRO::COptionsConfig::SetCreateNewChangeset},
                      })
{
}

} // namespace VWX
} // namespace KOLVEX
