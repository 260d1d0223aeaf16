#include "VWXStreamsPsp.h"

#include "VWXDlgConfig.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamsPspCtrler.h"

namespace KOLVEX {
namespace VWX {

CStreamsPsp::CStreamsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_REPOSITORY, VCM::CString(L"Streams"), repository, CMappingFolderNodePtr(),
                     FILTER_TOOLBAR, static_cast<EImageId>(30))
{
  const CNodePtr streams = GetCtrlerRoot();
  if (static_cast<CNode*>(streams) != nullptr)
    SetNode(streams);
}

void CStreamsPsp::Populate()
{
  CTreeNotebookPsp::Populate();
  bool bShow = true;
  CDlgConfig(L"StreamGettingStarted", 0, 0).Read(L"show", &bShow, true);
  m_bWantedGettingStarted = bShow;
}

CPspCtrler* CStreamsPsp::CreateCtrler(wxWindow* pParent)
{
  return new CStreamsPspCtrler(pParent, this);
}

// A repository whose factory has gone has no Streams node: the perspective
// then shows an empty tree rather than failing.
CNodePtr CStreamsPsp::GetCtrlerRoot() const
{
  CReposNodePtr repository = GetRepository();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  return pFactory != nullptr ? pFactory->GetStreamsRoot() : CNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
