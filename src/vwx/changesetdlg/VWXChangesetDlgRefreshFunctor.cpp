#include "VWXChangesetDlgRefreshFunctor.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

// Not deferred: the window closes next, and its opener's lists should show
// the saved state as soon as the user is back in them.
void CChangesetDlgRefreshFunctor::Implement()
{
  if (CNode* pNode = static_cast<CNode*>(m_tNode))
    pNode->Refresh(0, true, false);
}

} // namespace VWX
} // namespace KOLVEX
