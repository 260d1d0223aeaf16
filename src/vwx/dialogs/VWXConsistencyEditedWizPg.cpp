#include "VWXConsistencyEditedWizPg.h"

namespace KOLVEX {
namespace VWX {

CConsistencyEditedWizPage::CConsistencyEditedWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(pWizard, 1, L"Modified Files", L"The following files have been modified without being checked out.",
                            L"Check the files you want to checkout.", false, L"#modified")
{
}

} // namespace VWX
} // namespace KOLVEX
