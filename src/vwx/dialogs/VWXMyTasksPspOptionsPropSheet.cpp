#include "VWXMyTasksPspOptionsPropSheet.h"

#include "VWXHelpDefsHelper.h"
#include "VWXMyTasksPspOptionsPropSheetCountPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The Projects chapter's page, where the home pages' sections are told.
const int HELP_CHAPTER = 14;
const int HELP_SECTION = 1;
const EImageId IMG_MY_TASKS_OPTIONS = static_cast<EImageId>(123);

} // namespace

VCM::CString CMyTasksPspOptionsPropSheet::HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"");
}

CMyTasksPspOptionsPropSheet::CMyTasksPspOptionsPropSheet(wxWindow* pParent, bool bWorkspacesOnly)
  : CPropertySheetBase(pParent, L"My Tasks Options", HelpLocation().wc_str(), VCM::CString(L"MyTasksPspOptions"),
                       IMG_MY_TASKS_OPTIONS, CDlgConfig::eSizeSmall),
    m_bWorkspacesOnly(bWorkspacesOnly)
{
  AddPage(new CMyTasksPspOptionsPropSheetCountPg(this), L"General", true);
}

CMyTasksPspOptionsPropSheet::~CMyTasksPspOptionsPropSheet() = default;

} // namespace VWX
} // namespace KOLVEX
