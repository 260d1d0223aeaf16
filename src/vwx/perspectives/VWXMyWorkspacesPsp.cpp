#include "VWXMyWorkspacesPsp.h"

namespace KOLVEX {
namespace VWX {

CMyWorkspacesPsp::CMyWorkspacesPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_WORKSPACES, VCM::CString(L"Workspaces"), repository)
{
}

} // namespace VWX
} // namespace KOLVEX
