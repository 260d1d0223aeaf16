#include "VWXConsistencyUnchangedWizPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

CConsistencyUnchangedWizPage::CConsistencyUnchangedWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 4, L"Unchanged Files", L"The following files have been checked out but have not been changed.",
      L"Check the files you want to revert.", false,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#unchanged"))
{
}

} // namespace VWX
} // namespace KOLVEX
