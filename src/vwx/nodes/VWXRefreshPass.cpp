/*
 * Answers refresh claims from the two sets of the outermost pass, which a static pointer makes
 * reachable to callers that hold no pass.
 */
#include "VWXRefreshPass.h"

namespace KOLVEX {
namespace VWX {

CRefreshPass* CRefreshPass::s_pOpen = nullptr;

CRefreshPass::CRefreshPass() : m_bOutermost(s_pOpen == nullptr)
{
  if (m_bOutermost)
    s_pOpen = this;
}

CRefreshPass::~CRefreshPass()
{
  if (m_bOutermost)
    s_pOpen = nullptr;
}

CRefreshPass::EWork CRefreshPass::Claim(const CNode* pNode, int nDepth)
{
  if (s_pOpen == nullptr)
    return WORK_ALL;
  if (s_pOpen->m_setSubtrees.count(pNode) != 0)
    return WORK_NONE;
  const bool bNodeDone = !s_pOpen->m_setNodes.insert(pNode).second;
  if (nDepth == -1)
    s_pOpen->m_setSubtrees.insert(pNode);
  if (!bNodeDone)
    return WORK_ALL;
  // A node refreshed at depth 0 and claimed again at 1 gets WORK_CHILDREN.
  return nDepth == 0 ? WORK_NONE : WORK_CHILDREN;
}

} // namespace VWX
} // namespace KOLVEX
