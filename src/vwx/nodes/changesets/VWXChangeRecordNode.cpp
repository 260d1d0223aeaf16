#include "VWXChangeRecordNode.h"

#include <utility>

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

void CChangeRecordNode::SetFetchedItems(std::vector<VRO::TChangeItem> aItems, bool bOffline)
{
  m_aFetched = std::move(aItems);
  m_bFetchedOffline = bOffline;
}

bool CChangeRecordNode::TakeFetchedItems(std::vector<VRO::TChangeItem>& aItems)
{
  if (!m_aFetched.has_value())
    return false;
  aItems = std::move(*m_aFetched);
  m_aFetched.reset();
  SetOffline(m_bFetchedOffline);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
