#pragma once
// A changeset node of a stream that keeps the changeset's record: named
// after its ID text, described by its description. Its factory hands it a
// fresher record when the changeset is asked for again.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VWXDescribedChangesetNode.h"

#include <optional>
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

protected:
  // True once when items were fetched beforehand: they are handed over,
  // and the node is marked as the fetch found the server.
  bool TakeFetchedItems(std::vector<VRO::TChangeItem>& aItems);

private:
  VRO::TChange m_tChange;
  std::optional<std::vector<VRO::TChangeItem>> m_aFetched;
  bool m_bFetchedOffline = false;
};

} // namespace VWX
} // namespace KOLVEX
