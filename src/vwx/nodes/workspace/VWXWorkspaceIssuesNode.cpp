/*
 * Gathers nodes from two factories into one parent: the mapping factory gives the first child and
 * leads to the repository factory, which gives the other two.
 */
#include "VWXWorkspaceIssuesNode.h"

#include "VWXImageFactory.h"
#include "VWXActiveIssuesNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_ISSUES = static_cast<EImageId>(54);

} // namespace

// The factory is kept as a plain pointer and not deleted here; null leaves the node without
// children.
CWorkspaceIssuesNode::CWorkspaceIssuesNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_WORKSPACE_ISSUES, pFactory, IMAGE_ISSUES, IMAGE_ISSUES, L"Issues", STYLE_CAN_OPEN),
    m_pFactory(pFactory)
{
}

CWorkspaceIssuesNode::~CWorkspaceIssuesNode() {}

// The factories hand out their cached nodes, so a refresh meets the same
// ones.
void CWorkspaceIssuesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_pFactory == nullptr)
    return;
  aChildren.Add(CNodePtr(m_pFactory->GetActiveIssuesNode()));
  CReposNodeFactory* pRepos = m_pFactory->GetReposFactory();
  // The active issues are already added, so they show even without a repository factory.
  if (pRepos == nullptr)
    return;
  aChildren.Add(CNodePtr(pRepos->GetMyIssuesNode()));
  aChildren.Add(CNodePtr(pRepos->GetMyReviewsNode()));
}

} // namespace VWX
} // namespace KOLVEX
