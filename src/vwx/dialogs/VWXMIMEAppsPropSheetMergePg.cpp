/*
 * Loads the merge applications into the list that the shared page base shows.
 */
#include "VWXMIMEAppsPropSheetMergePg.h"

#include "VROMIMEAppConfig.h"
#include "VWXMIMEAppsPropSheet.h"

namespace KOLVEX {
namespace VWX {

CMIMEAppsPropSheetMergePg::CMIMEAppsPropSheetMergePg(CMIMEAppsPropSheet* pSheet)
  : CMIMEAppsPropSheetAppPgBase(pSheet, L"Merge Applications", L"%1 %2 %3")
{
}

void CMIMEAppsPropSheetMergePg::InitialiseApps()
{
  m_aApps.RemoveAll(false);
  m_bModified = false;
  VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = m_pSheet->GetInitialFilter();
  // With an empty type the merge applications are first initialised in this config object, so
  // LoadApps must be given the same one.
  if (filter.strType.empty())
    config.InitialiseMergeApps(filter);
  LoadApps(config, &VRO::CMIMEAppConfig::GetFirstMIMEMergeApp);
}

} // namespace VWX
} // namespace KOLVEX
