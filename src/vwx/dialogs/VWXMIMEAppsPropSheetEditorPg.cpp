#include "VWXMIMEAppsPropSheetEditorPg.h"

#include "VROMIMEAppConfig.h"
#include "VWXMIMEAppsPropSheet.h"

namespace KOLVEX {
namespace VWX {

CMIMEAppsPropSheetEditorPg::CMIMEAppsPropSheetEditorPg(CMIMEAppsPropSheet* pSheet)
  : CMIMEAppsPropSheetAppPgBase(pSheet, L"Editors", L"%1")
{
}

void CMIMEAppsPropSheetEditorPg::InitialiseApps()
{
  m_aApps.RemoveAll(false);
  m_bModified = false;
  VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = m_pSheet->GetInitialFilter();
  if (filter.strType.empty())
    config.InitialiseEditors(filter, false);
  LoadApps(config, &VRO::CMIMEAppConfig::GetFirstMIMEEditorApp);
}

} // namespace VWX
} // namespace KOLVEX
