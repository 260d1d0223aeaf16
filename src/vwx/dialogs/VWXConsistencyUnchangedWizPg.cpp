#include "VWXConsistencyUnchangedWizPg.h"

namespace KOLVEX {
namespace VWX {

CConsistencyUnchangedWizPage::CConsistencyUnchangedWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(pWizard, 4, L"Unchanged Files", L"The following files have been checked out but have not been changed.",
                            L"Check the files you want to revert.", false, L"#unchanged")
{
}

} // namespace VWX
} // namespace KOLVEX
