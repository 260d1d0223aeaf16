#include "VWXMIMEAppsPropSheetDiffPg.h"

#include "VROMIMEAppConfig.h"
#include "VWXMIMEAppsPropSheet.h"

namespace KOLVEX {
namespace VWX {

CMIMEAppsPropSheetDiffPg::CMIMEAppsPropSheetDiffPg(CMIMEAppsPropSheet* pSheet)
  : CMIMEAppsPropSheetAppPgBase(pSheet, L"Diff Applications", L"%1 %2")
{
}

void CMIMEAppsPropSheetDiffPg::InitialiseApps()
{
  m_aApps.RemoveAll(false);
  m_bModified = false;
  VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = m_pSheet->GetInitialFilter();
  if (filter.strType.empty())
    config.InitialiseDiffApps(filter);
  LoadApps(config, &VRO::CMIMEAppConfig::GetFirstMIMEDiffApp);
}

} // namespace VWX
} // namespace KOLVEX
