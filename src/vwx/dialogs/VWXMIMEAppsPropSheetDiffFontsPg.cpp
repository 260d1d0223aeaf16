#include "VWXMIMEAppsPropSheetDiffFontsPg.h"

#include "VROMIMEAppConfig.h"

#include <wx/choice.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int DEFAULT_SCHEME = 1;
const int SCHEME_COUNT = 5;

} // namespace

CMIMEAppsPropSheetDiffFontsPg::CMIMEAppsPropSheetDiffFontsPg(CPropertySheetBase* pSheet,
                                                             const VRO::TMIMEAppFilter& filter)
  : CPropertySheetPageBase(pSheet, L"FileTypeFontsPreviewPg"), m_filter(filter), m_nScheme(DEFAULT_SCHEME),
    m_tFonts(VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme())
{
}

// A stored number out of range shows as the default scheme, which is what
// the diff views paint it with.
void CMIMEAppsPropSheetDiffFontsPg::InitialiseResources()
{
  const VRO::CMIMEAppConfig config;
  m_nScheme = config.GetMIMEDiffFontsScheme(m_filter);
  if (m_nScheme < 0 || m_nScheme >= SCHEME_COUNT)
    m_nScheme = DEFAULT_SCHEME;
  if (m_nScheme != 0 || !config.GetMIMEDiffFonts(m_filter, m_tFonts))
    m_tFonts = VRO::CMIMEAppConfig::GetDiffBuiltInFontsScheme(m_nScheme);
}

void CMIMEAppsPropSheetDiffFontsPg::OnCreateControls()
{
  InitialiseResources();
  if (wxWindow* pChoice = FindWindow(L"cmbSchemes"))
    pChoice->SetValidator(wxGenericValidator(&m_nScheme));
}

} // namespace VWX
} // namespace KOLVEX
