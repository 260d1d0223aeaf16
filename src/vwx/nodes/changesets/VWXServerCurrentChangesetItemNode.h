#pragma once
// One item of a changeset being worked on, as the server holds it. Its
// factory overwrites the item when the node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetItemNode : public CChangeItemNode
{
public:
  CServerCurrentChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
