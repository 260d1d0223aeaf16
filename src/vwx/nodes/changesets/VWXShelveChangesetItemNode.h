#pragma once
// One item of a shelved changeset. Its factory overwrites the item when the
// node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetItemNode : public CChangeItemNode
{
public:
  CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
