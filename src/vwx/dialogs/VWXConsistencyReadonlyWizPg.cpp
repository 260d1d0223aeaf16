#include "VWXConsistencyReadonlyWizPg.h"

namespace KOLVEX {
namespace VWX {

CConsistencyReadonlyWizPage::CConsistencyReadonlyWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(pWizard, 5, L"Read-Only Files", L"The following files have been checked out but are read-only.",
                            L"Check the files you want to make writable.", false, L"#read-only")
{
}

} // namespace VWX
} // namespace KOLVEX
