#include "VWXProjectsPsp.h"

namespace KOLVEX {
namespace VWX {

CProjectsPsp::CProjectsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_PROJECTS, VCM::CString(L"Projects"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
