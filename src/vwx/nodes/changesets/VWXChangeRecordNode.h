#pragma once
// A changeset node of a stream that keeps the changeset's record: named
// after its ID text, described by its description. Its factory hands it a
// fresher record when the changeset is asked for again.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VWXDescribedChangesetNode.h"

#include "VCMArray.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CChangeRecordNode : public CDescribedChangesetNode
{
public:
  CChangeRecordNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChange& change);

  const VRO::TChange& GetChange() const { return m_tChange; }
  // Takes the record whatever it holds.
  void SetChange(const VRO::TChange& change);
  // Takes the record and has the node's windows redraw it, only when it
  // differs from the one kept.
  void UpdateChange(const VRO::TChange& change);

  // The items fetched beforehand, on a thread of their own: the next
  // refresh makes its children of them and asks the server nothing; the
  // refresh after it asks again. bOffline tells that the fetch found the
  // server out of reach.
  void SetFetchedItems(std::vector<VRO::TChangeItem> aItems, bool bOffline);

  // The fetched items' nodes made a slice at a time instead: ten thousand
  // of them take the GUI thread too long for one turn of its loop. Until
  // the last is made, each refresh lists those made so far and asks the
  // server nothing; the refresh after the last lists them all and lets the
  // fetched items go. The answer names this making for the calls below,
  // so that a window whose making was replaced by another's (a second
  // window of the same changeset) neither makes nor drops that one's.
  struct TFetched;
  typedef std::shared_ptr<TFetched> TFetchedPtr;
  TFetchedPtr SetFetchedItemsInSlices(std::vector<VRO::TChangeItem> aItems, bool bOffline);
  // The nodes of the next nItems items; false once none are left to make,
  // or when the making is no longer the node's.
  bool MakeFetchedSlice(const TFetchedPtr& pFetched, size_t nItems);
  // The making given up: the node forgets the partial list it holds, so
  // that whoever lists it next has it list all its items afresh.
  void DropFetchedItems(const TFetchedPtr& pFetched);
  bool IsMakingFetchedItems() const;

protected:
  // True when items were fetched beforehand: the nodes made of them are
  // handed over (all of them, unless they are made in slices), and the
  // node is marked as the fetch found the server.
  bool TakeFetchedNodes(VCM::CArray<CNodePtr>& aChildren);
  // The node of one fetched item; none by default, for the kinds that are
  // never given fetched items.
  virtual CNodePtr MakeFetchedItemNode(const VRO::TChangeItem& item);

private:
  VRO::TChange m_tChange;
  TFetchedPtr m_pFetched;
};

} // namespace VWX
} // namespace KOLVEX
