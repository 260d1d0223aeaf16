#include "VWXConsistencyReadonlyWizPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

CConsistencyReadonlyWizPage::CConsistencyReadonlyWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 5, L"Read-Only Files", L"The following files have been checked out but are read-only.",
      L"Check the files you want to make writable.", false,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#read-only"))
{
}

} // namespace VWX
} // namespace KOLVEX
