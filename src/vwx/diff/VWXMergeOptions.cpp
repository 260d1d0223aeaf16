#include "VWXMergeOptions.h"

#include "VROMIMEAppConfig.h"
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int CUSTOM_SCHEME = 0;

} // namespace

CMergeOptions::CMergeOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter)
  : CDiffOptions(pParent, filter, VCM::CString(L"MergeOptionsPropSheet")), m_pMergeFontsPg(nullptr)
{
  m_pMergeFontsPg = new CMIMEAppsPropSheetMergeFontsPg(this, filter);
  AddPage(m_pMergeFontsPg, L"Merge Fonts", false);
}

bool CMergeOptions::OnOk()
{
  VRO::CMIMEAppConfig config;
  const int nScheme = m_pMergeFontsPg->GetScheme();
  if (!config.SetMIMEMergeFontsScheme(GetFilter(), nScheme))
    return false;
  if (nScheme == CUSTOM_SCHEME && !config.SetMIMEMergeFonts(GetFilter(), m_pMergeFontsPg->GetFonts()))
    return false;
  return CDiffOptions::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
