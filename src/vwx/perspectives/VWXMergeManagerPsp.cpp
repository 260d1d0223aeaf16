#include "VWXMergeManagerPsp.h"

namespace KOLVEX {
namespace VWX {

CMergeManagerPsp::CMergeManagerPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_MERGING, VCM::CString(L"Merging"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
