#include "VWXTreeNotebookPsp.h"

#include "VWXPspTreeCtrler.h"
#include "VWXReposNode.h"

namespace KOLVEX {
namespace VWX {

CTreeNotebookPsp::CTreeNotebookPsp(wxWindow* pParent, TPspType nType, const VCM::CString& strName,
                                   CReposNodePtr repository, CMappingFolderNodePtr workspace,
                                   unsigned int nOptionFlags, EImageId nImage)
  : CNotebookPsp(nType, strName, nImage, repository, workspace, nOptionFlags), m_nReposRefreshes(0)
{
  // Made hidden, until the frame selects the perspective and its host panel
  // lays it out: shown at once, the panel was laid out at the toolkit's
  // stand-in size of 20 by 20 while the frame filled it, which left its
  // tree's scroll bars less room than GTK's least and made GTK complain.
  Hide();
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, strName);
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
