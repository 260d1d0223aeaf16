#include "VWXWsPsp.h"

#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

VCM::CString NameOf(CMappingFolderNodePtr workspace)
{
  CMappingFolderNode* pNode = workspace.operator->();
  return pNode != nullptr ? pNode->GetTitle() : VCM::CString();
}

} // namespace

CWsPsp::CWsPsp(wxWindow* pParent, CMappingFolderNodePtr workspace)
  : CTreeNotebookPsp(pParent, PSP_WORKSPACE, NameOf(workspace), ReposOf(workspace), workspace)
{
}

CReposNodePtr CWsPsp::ReposOf(CMappingFolderNodePtr workspace)
{
  CMappingFolderNode* pNode = workspace.operator->();
  CMappingNodeFactory* pFactory = pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
  CReposNodeFactory* pReposFactory = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  return pReposFactory != nullptr ? pReposFactory->GetReposNode() : CReposNodePtr();
}

CReposNodePtr CWsPsp::GetReposNode() const
{
  return ReposOf(GetWorkspaceNode());
}

CNodePtr CWsPsp::GetCtrlerRoot() const
{
  return CNodePtr(GetWorkspaceNode().operator->());
}

} // namespace VWX
} // namespace KOLVEX
