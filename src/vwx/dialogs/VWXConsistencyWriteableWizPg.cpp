#include "VWXConsistencyWriteableWizPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

CConsistencyWriteableWizPage::CConsistencyWriteableWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 6, L"Writable Files", L"The following files have been checked in but are not read only.",
      L"Check the files you want to make read only.", false,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#writable"))
{
}

} // namespace VWX
} // namespace KOLVEX
