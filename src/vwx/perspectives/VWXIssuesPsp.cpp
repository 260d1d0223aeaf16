#include "VWXIssuesPsp.h"

namespace KOLVEX {
namespace VWX {

CIssuesPsp::CIssuesPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_ISSUES, VCM::CString(L"Issues"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
