#include "VWXStreamsPsp.h"

namespace KOLVEX {
namespace VWX {

CStreamsPsp::CStreamsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_REPOSITORY, VCM::CString(L"Repository"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
