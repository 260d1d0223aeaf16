#pragma once
// A changeset node of a stream that keeps the changeset's record: named
// after its ID text, described by its description. Its factory hands it a
// fresher record when the changeset is asked for again.

#include "VROChange.h"
#include "VWXDescribedChangesetNode.h"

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

private:
  VRO::TChange m_tChange;
};

} // namespace VWX
} // namespace KOLVEX
