/*
 * Builds a property sheet for one file type from three pages and stores their values on OK. The
 * constructor hands the same filter to the options and fonts pages, so both work on one type,
 * while the find page takes none. OnOk passes one config object through both storing pages and
 * closes by way of the base class only when both succeed.
 */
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

VCM::CString Title(const VRO::TMIMEAppFilter& filter)
{
  return wxString::Format(L"'%s/%s' Diff & Merge Options", wxString(filter.strType), wxString(filter.strSubType));
}

VCM::CString HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
}

} // namespace

// The title and help strings are temporaries that last only for the call of the base constructor.
CDiffOptions::CDiffOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter)
  : CTreeBookPropertySheet(pParent, Title(filter).wc_str(), HelpLocation().wc_str(),
                           VCM::CString(L"DiffOptionsPropSheet"), IMG_DIFF_OPTIONS,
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

// The scheme is stored even when an option was refused.
bool CDiffOptions::OnOk()
{
  VRO::CMIMEAppConfig config;
  const bool bOptionsStored = m_pOptionsPg->Store(config);
  // The fonts page comes first in this test: with bOptionsStored in front, a refused option would
  // short-circuit past the fonts.
  if (!m_pFontsPg->Store(config) || !bOptionsStored)
    return false;
  return CTreeBookPropertySheet::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
