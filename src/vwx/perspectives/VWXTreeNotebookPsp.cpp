#include "VWXTreeNotebookPsp.h"

#include "VWXPspTreeCtrler.h"
#include "VWXReposNode.h"

namespace KOLVEX {
namespace VWX {

CTreeNotebookPsp::CTreeNotebookPsp(wxWindow* pParent, TPspType nType, const VCM::CString& strName,
                                   CReposNodePtr repository, CMappingFolderNodePtr workspace,
                                   unsigned int nOptionFlags)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, strName),
    CNotebookPsp(nType, strName, IMG_APPLICATION, repository, workspace, nOptionFlags), m_nReposRefreshes(0)
{
}

void CTreeNotebookPsp::RefreshRepos()
{
  ++m_nReposRefreshes;
  CNotebookPsp::RefreshRepos();
}

CPspCtrler* CTreeNotebookPsp::CreateCtrler(wxWindow* pParent)
{
  return new CPspTreeCtrler(pParent, CPerspectivePtr(this), GetCtrlerRoot());
}

CNodePtr CTreeNotebookPsp::GetCtrlerRoot() const
{
  return CNodePtr(GetRepository().operator->());
}

} // namespace VWX
} // namespace KOLVEX
