#include "VWXOptionsPropSheet.h"

#include "VWXHelpDefsHelper.h"
#include "VWXOptionsColourPage.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on client options.
const int HELP_CHAPTER = 4;

} // namespace

COptionsPropSheet::COptionsPropSheet(wxWindow* pParent)
  : CPropertySheetBase(pParent, L"Options",
                       CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1,
                                                            VCM::CString())
                         .wc_str(),
                       VCM::CString(L"Options"), IMG_APPLICATION, CDlgConfig::eSizeMedium)
{
  AddPage(new COptionsColourPage(this), L"Colours", true);
}

} // namespace VWX
} // namespace KOLVEX
