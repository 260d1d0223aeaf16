#pragma once
// A changeset's row standing for a stream that is not yet available; the
// changeset's stream identifies it.

#include "VROChange.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamPlaceholderNode : public TRecordNode<VRO::TChange>
{
public:
  CStreamPlaceholderNode(CReposNodeFactory* pFactory, const VRO::TChange& record);
};

} // namespace VWX
} // namespace KOLVEX
