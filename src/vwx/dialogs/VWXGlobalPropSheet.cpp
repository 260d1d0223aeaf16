#include "VWXGlobalPropSheet.h"

#include "VWXHelpDefsHelper.h"
#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The administration guide's chapter on server settings.
const int HELP_CHAPTER = 3;

} // namespace

CGlobalPropSheet::CGlobalPropSheet(wxWindow* pParent, VRM::CConnectionProxy* pProxy)
  : CPropertySheetBase(pParent, L"Global Properties",
                       CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, 1,
                                                            VCM::CString())
                         .wc_str(),
                       VCM::CString(L"GlobalProperties"), IMG_APPLICATION, CDlgConfig::eSizeMedium),
    m_pProxy(pProxy)
{
  AddPage(new CPropertySheetPageBase(this), L"General", true);
}

} // namespace VWX
} // namespace KOLVEX
