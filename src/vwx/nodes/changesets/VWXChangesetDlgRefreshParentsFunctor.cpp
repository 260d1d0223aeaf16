/*
 * Has the kept node, if there is one, refresh the parents that list it.
 */
#include "VWXChangesetDlgRefreshParentsFunctor.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

void CChangesetDlgRefreshParentsFunctor::Implement()
{
  if (CNode* pNode = static_cast<CNode*>(m_node))
    pNode->RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
