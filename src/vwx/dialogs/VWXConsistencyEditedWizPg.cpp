/*
 * Sets up the wizard page for modified files by passing its title, texts and help location to
 * CConsistencyWizPageBase; the class adds no behaviour of its own.
 */
#include "VWXConsistencyEditedWizPg.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

CConsistencyEditedWizPage::CConsistencyEditedWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 1, L"Modified Files", L"The following files have been modified without being checked out.",
      L"Check the files you want to checkout.", false,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#modified"))
{
}

} // namespace VWX
} // namespace KOLVEX
