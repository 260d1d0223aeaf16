/*
 * Sets up the My Tasks perspective, leaving all behaviour to its base class.
 */
#include "VWXMyWorkPsp.h"

namespace KOLVEX {
namespace VWX {

CMyWorkPsp::CMyWorkPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_MY_TASKS, VCM::CString(L"My Tasks"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
