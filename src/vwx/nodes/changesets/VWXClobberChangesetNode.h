#pragma once
// The changeset that made a stream the copy of another, kept under the
// number its caller passes and named with the text it was made with. The
// two streams' file-hash lists are paired apart from the node (PairLists,
// on whatever thread loaded them): one item per file that differs, only in
// the source (an add), in both with other bytes (an edit), only in the
// destination (a delete). Each item keeps the file's index in the
// destination list in its server base revision and its index in the source
// list in its local base revision, so that the window shows the two sides'
// entries. A moved file is an add and a delete. Given those items (Update),
// a forced refresh lists them.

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

  // The items the next forced refresh lists (PairLists with this node's
  // number); they must live until then. Null clears them, and the list at
  // that refresh.
  void Update(const TItems* pItems);

  // The items that differ between the two lists, source first. Window-free,
  // so it may run on any thread.
  static TItems PairLists(uint32_t nNumber, const THashList& source, const THashList& destination);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  const TItems* m_pItems;
};

} // namespace VWX
} // namespace KOLVEX
