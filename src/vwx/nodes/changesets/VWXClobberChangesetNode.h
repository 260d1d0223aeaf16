#pragma once
// The changeset that made a stream the copy of another, kept under the
// number its caller passes and named with the text it was made with. Given
// the two streams' file-hash lists (Update), a forced refresh pairs them
// and lists one item per file that differs: only in the source (an add),
// in both with other bytes (an edit), only in the destination (a delete).
// Each item keeps the file's index in the destination list in its server
// base revision and its index in the source list in its local base
// revision, so that the window shows the two sides' entries. A moved file
// is an add and a delete.

#include "VCMArray.h"
#include "VROChangeItem.h"
#include "VROFileHashInfo.h"
#include "VWXKeyedNode.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CClobberChangesetNode : public CKeyedNode
{
public:
  typedef VCM::CArray<VRO::TFileHashInfo> THashList;
  typedef std::vector<VRO::TChangeItem> TItems;

  CClobberChangesetNode(CStreamNodeFactory* pFactory, const unsigned int& nNumber, const VCM::CString& strText);

  // The lists to compare, source first; they are read at the next forced
  // refresh and must live until then. Null clears them (and the items at
  // that refresh).
  void Update(const THashList* pSource, const THashList* pDestination);
  // Items paired beforehand (PairLists with this node's number), listed at
  // the next forced refresh instead of pairing lists; they must live until
  // then. Null clears them.
  void UpdatePaired(const TItems* pItems);

  // The items a forced refresh lists for the two lists. Window-free, so it
  // may run on any thread.
  static TItems PairLists(uint32_t nNumber, const THashList& source, const THashList& destination);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  const THashList* m_pSource;
  const THashList* m_pDestination;
  const TItems* m_pPaired;
};

} // namespace VWX
} // namespace KOLVEX
