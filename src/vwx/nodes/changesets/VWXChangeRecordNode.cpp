/*
 * Keeps a changeset's record and turns items fetched beforehand into child nodes, all in one
 * refresh or slice by slice. A shared TFetched carries the items, the nodes made so far and the
 * count of items dealt with. The node's pointer to it doubles as a token: a caller holding an
 * older one no longer matches, so its calls do nothing.
 */
#include "VWXChangeRecordNode.h"

#include <algorithm>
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

struct CChangeRecordNode::TFetched
{
  std::vector<VRO::TChangeItem> aItems;
  bool bOffline = false;
  bool bInSlices = false;
  size_t nMade = 0;
  VCM::CArray<CNodePtr> aMade{0};

  bool IsMade() const { return nMade >= aItems.size(); }
};

void CChangeRecordNode::SetFetchedItems(std::vector<VRO::TChangeItem> aItems, bool bOffline)
{
  m_pFetched = std::make_shared<TFetched>();
  m_pFetched->aItems = std::move(aItems);
  m_pFetched->bOffline = bOffline;
}

CChangeRecordNode::TFetchedPtr CChangeRecordNode::SetFetchedItemsInSlices(std::vector<VRO::TChangeItem> aItems,
                                                                          bool bOffline)
{
  SetFetchedItems(std::move(aItems), bOffline);
  m_pFetched->bInSlices = true;
  return m_pFetched;
}

bool CChangeRecordNode::MakeFetchedSlice(const TFetchedPtr& pFetched, size_t nItems)
{
  if (!pFetched || pFetched != m_pFetched)
    return false;
  TFetched& fetched = *pFetched;
  // Clipped to the end of the list: with 2500 items, 2000 of them made and a slice of 1000, nEnd
  // is 2500.
  const size_t nEnd = std::min(fetched.aItems.size(), fetched.nMade + nItems);
  for (; fetched.nMade < nEnd; ++fetched.nMade)
  {
    // An item that yields no node still counts in nMade, so IsMade goes by that count and not by
    // the length of aMade.
    CNodePtr node = MakeFetchedItemNode(fetched.aItems[fetched.nMade]);
    if (static_cast<CNode*>(node) != nullptr)
      fetched.aMade.Add(node);
  }
  return !fetched.IsMade();
}

void CChangeRecordNode::DropFetchedItems(const TFetchedPtr& pFetched)
{
  if (!pFetched || pFetched != m_pFetched)
    return;
  // Let go before Empty, so that a listing that follows finds no partial nodes to take.
  m_pFetched.reset();
  Empty();
}

bool CChangeRecordNode::IsMakingFetchedItems() const
{
  return m_pFetched && m_pFetched->bInSlices;
}

bool CChangeRecordNode::TakeFetchedNodes(VCM::CArray<CNodePtr>& aChildren)
{
  if (!m_pFetched)
    return false;
  // This copy keeps the fetched items alive past the reset of the member below.
  const TFetchedPtr pFetched = m_pFetched;
  if (!pFetched->bInSlices)
    MakeFetchedSlice(pFetched, pFetched->aItems.size());
  aChildren = pFetched->aMade;
  SetOffline(pFetched->bOffline);
  // A making in slices that is not finished stays for the next refresh; an empty fetch counts as
  // made at once.
  if (pFetched->IsMade())
    m_pFetched.reset();
  return true;
}

CNodePtr CChangeRecordNode::MakeFetchedItemNode(const VRO::TChangeItem&)
{
  return CNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
