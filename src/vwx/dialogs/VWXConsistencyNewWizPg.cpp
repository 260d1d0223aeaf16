#include "VWXConsistencyNewWizPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

CConsistencyNewWizPage::CConsistencyNewWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 0, L"New Files", L"The following files have not been added to Kolvex.",
      L"Check the files you want to add to the server.", true,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#new"))
{
}

} // namespace VWX
} // namespace KOLVEX
