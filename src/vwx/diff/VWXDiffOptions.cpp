#include "VWXDiffOptions.h"

#include "VROMIMEAppConfig.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMIMEAppsPropSheetDiffFontsPg.h"
#include "VWXMIMEAppsPropSheetDiffOptionsPg.h"
#include "VWXOptionsPropSheetFindPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's section on diff and merge options.
const int HELP_CHAPTER = 7;
const int HELP_SECTION = 3;
const int CUSTOM_SCHEME = 0;

VCM::CString Title(const VRO::TMIMEAppFilter& filter)
{
  return wxString::Format(L"'%s/%s' Diff & Merge Options", wxString(filter.strType), wxString(filter.strSubType));
}

VCM::CString HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
}

} // namespace

CDiffOptions::CDiffOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter)
  : CDiffOptions(pParent, filter, VCM::CString(L"DiffOptionsPropSheet"))
{
}

CDiffOptions::CDiffOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter, const VCM::CString& strSettings)
  : CTreeBookPropertySheet(pParent, Title(filter).wc_str(), HelpLocation().wc_str(), strSettings, IMG_DIFF_OPTIONS,
                           CDlgConfig::eSizeMedium),
    m_pOptionsPg(nullptr),
    m_pFontsPg(nullptr),
    m_pFindPg(nullptr),
    m_filter(filter)
{
  m_pOptionsPg = new CMIMEAppsPropSheetDiffOptionsPg(this, m_filter);
  m_pFontsPg = new CMIMEAppsPropSheetDiffFontsPg(this, m_filter);
  m_pFindPg = new COptionsPropSheetFindPg(this);
  AddPage(m_pOptionsPg, L"Options", true);
  AddPage(m_pFontsPg, L"Fonts", false);
  AddPage(m_pFindPg, L"Find", false);
}

bool CDiffOptions::OnOk()
{
  VRO::CMIMEAppConfig config;
  const CMIMEAppsPropSheetDiffOptionsPg& options = *m_pOptionsPg;
  const bool bOptionsStored = config.SetShowMIMELineNo(m_filter, options.GetShowLineNo()) &&
                              config.SetShowMIMEWhitespace(m_filter, options.GetShowWhitespace()) &&
                              config.SetIgnoreMIMEWhitespace(m_filter, options.GetIgnoreWhitespace()) &&
                              config.SetIgnoreMIMECase(m_filter, options.GetIgnoreCase()) &&
                              config.SetInsertTabSpaces(m_filter, options.GetInsertSpaces()) &&
                              config.SetMIMETabSize(m_filter, wxAtoi(options.GetTabSize())) &&
                              config.SetMIMEIntraLinePercent(m_filter, wxAtoi(options.GetIntraLinePercent()));
  const int nScheme = m_pFontsPg->GetScheme();
  if (!config.SetMIMEDiffFontsScheme(m_filter, nScheme))
    return false;
  if (nScheme == CUSTOM_SCHEME && !config.SetMIMEDiffFonts(m_filter, m_pFontsPg->GetFonts()))
    return false;
  if (!bOptionsStored)
    return false;
  return CTreeBookPropertySheet::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
