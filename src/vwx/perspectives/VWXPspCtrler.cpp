#include "VWXPspCtrler.h"

#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

void CPspCtrler::Populate()
{
  if (CTreeView* pTree = GetTreeView())
    pTree->Populate();
}

// A node the tree does not hold is the tree's to handle.
void CPspCtrler::SetDisplayNode(CNodePtr node)
{
  if (CTreeView* pTree = GetTreeView())
    pTree->FollowNode(node);
}

} // namespace VWX
} // namespace KOLVEX
