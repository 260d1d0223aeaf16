#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

CChangeRecordNode::CChangeRecordNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChange& change)
  : CDescribedChangesetNode(nType, pFactory, change.pszID, change.pszDescription), m_tChange(change)
{
}

void CChangeRecordNode::SetChange(const VRO::TChange& change)
{
  m_tChange = change;
  SetDescription(change.pszDescription);
}

void CChangeRecordNode::UpdateChange(const VRO::TChange& change)
{
  if (change == m_tChange)
    return;
  SetChange(change);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
