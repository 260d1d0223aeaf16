/*
 * Lists a repository view's workspaces as child nodes by going from each enumerated workspace to
 * its mapping folder node, and from there to the mapping factory that supplies the navigation
 * node.
 */
#include "VWXNavWorkspacesNode.h"

#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_WORKSPACES = static_cast<EImageId>(5);

} // namespace

CNavWorkspacesNode::CNavWorkspacesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_NAV_WORKSPACES, pFactory, IMAGE_WORKSPACES, IMAGE_WORKSPACES, VCM::CString(L"Workspaces"),
          STYLE_CAN_OPEN),
    m_pReposFactory(pFactory)
{
  SetListColWidth(0, -1);
  SetListColWidth(1, -1);
}

// Must agree with GetListColHeader and with the widths set in the constructor, which cover columns
// 0 and 1.
int CNavWorkspacesNode::GetListColCount() const
{
  return 2;
}

VCM::CString CNavWorkspacesNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case 0: return VCM::CString(L"Workspace");
  case 1: return VCM::CString(L"Stream");
  default: return VCM::CString();
  }
}

void CNavWorkspacesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // A missing factory, view or enumeration ends the refresh with aChildren as it was passed in, so
  // the loop below can use m_pReposFactory without testing it again.
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRO::CWorkspaceEnum* pWorkspaces = pView != nullptr ? pView->GetWorkspaceEnum() : nullptr;
  if (pWorkspaces == nullptr)
    return;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  for (bool b = pWorkspaces->GetFirst(workspace); b; b = pWorkspaces->GetNext(workspace))
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(m_pReposFactory->GetMappingNode(workspace));
    // A workspace without a folder node or mapping factory is skipped; the rest are still listed.
    CMappingNodeFactory* pFactory = pFolder != nullptr ? pFolder->GetMappingFactory() : nullptr;
    if (pFactory != nullptr)
      aChildren.Add(static_cast<CNodePtr>(pFactory->GetNavWorkspaceNode()));
  }
}

} // namespace VWX
} // namespace KOLVEX
