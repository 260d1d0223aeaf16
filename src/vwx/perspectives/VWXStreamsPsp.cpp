#include "VWXStreamsPsp.h"

namespace KOLVEX {
namespace VWX {

CStreamsPsp::CStreamsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_REPOSITORY, VCM::CString(L"Repository"), repository, CMappingFolderNodePtr(),
                     FILTER_TOOLBAR)
{
}

} // namespace VWX
} // namespace KOLVEX
