#include "VWXConsistencyWriteableWizPg.h"

namespace KOLVEX {
namespace VWX {

CConsistencyWriteableWizPage::CConsistencyWriteableWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(pWizard, 6, L"Writable Files", L"The following files have been checked in but are not read only.",
                            L"Check the files you want to make read only.", false, L"#writable")
{
}

} // namespace VWX
} // namespace KOLVEX
