#include "VWXConsistencyNewWizPg.h"

namespace KOLVEX {
namespace VWX {

CConsistencyNewWizPage::CConsistencyNewWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(pWizard, 0, L"New Files", L"The following files have not been added to Kolvex.",
                            L"Check the files you want to add to the server.", true, L"#new")
{
}

} // namespace VWX
} // namespace KOLVEX
