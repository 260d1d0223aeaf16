#include "VWXWorkspaceChangesNode.h"

#include "VWXImageFactory.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXMappingFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_CHANGES = static_cast<EImageId>(27);

} // namespace

CWorkspaceChangesNode::CWorkspaceChangesNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_WORKSPACE_CHANGES, pFactory, IMAGE_CHANGES, IMAGE_CHANGES, L"Changes", STYLE_CAN_OPEN),
    m_pFactory(pFactory)
{
}

CWorkspaceChangesNode::~CWorkspaceChangesNode() {}

// The factory hands out its cached nodes, so a refresh meets the same ones.
void CWorkspaceChangesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_pFactory == nullptr)
    return;
  // A repository without local changesets lists none, as its workspace
  // roots do.
  if (m_pFactory->HasReposFeature(CMappingFolderItemNode::REPOS_FLAG_WORKSPACE_CHANGES))
    aChildren.Add(CNodePtr(m_pFactory->GetMyChangesetsNode()));
  aChildren.Add(CNodePtr(m_pFactory->GetPendingChangesetsNode()));
  aChildren.Add(CNodePtr(m_pFactory->GetIntegChangesetsNode()));
}

} // namespace VWX
} // namespace KOLVEX
