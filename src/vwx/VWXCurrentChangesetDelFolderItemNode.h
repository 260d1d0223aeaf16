#pragma once
// The node of a folder the current changeset deletes.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetDelFolderItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetDelFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
