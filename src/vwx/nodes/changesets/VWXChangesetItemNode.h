#pragma once
// One item of a submitted changeset of a stream. Its factory overwrites the
// item when the node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CChangesetItemNode : public CChangeItemNode
{
public:
  CChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
