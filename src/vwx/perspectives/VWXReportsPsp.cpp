#include "VWXReportsPsp.h"

namespace KOLVEX {
namespace VWX {

CReportsPsp::CReportsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_REPORTS, VCM::CString(L"Reports"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
