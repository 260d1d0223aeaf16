#include "VWXOptionsPropSheet.h"

#include "VWXHelpDefsHelper.h"
#include "VWXOptionsColourPage.h"
#include "VWXOptionsPropSheetMIMEPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on client options.
const int HELP_CHAPTER = 4;
const EImageId IMG_OPTIONS = static_cast<EImageId>(46);

} // namespace

COptionsPropSheet::COptionsPropSheet(wxWindow* pParent)
  : CTreeBookPropertySheet(pParent, L"Kolvex Options",
                           CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1,
                                                                VCM::CString())
                             .wc_str(),
                           VCM::CString(L"OptionsPropSheet"), IMG_OPTIONS, CDlgConfig::eSizeMedium),
    m_pMIMEPg(nullptr)
{
  // A tree book needs a page before its first category.
  AddPage(new COptionsColourPage(this), L"Colours", true);
  StartCategory(L"File");
  m_pMIMEPg = new COptionsPropSheetMIMEPg(this);
  AddSubPage(m_pMIMEPg, L"Preferences", false);
}

} // namespace VWX
} // namespace KOLVEX
