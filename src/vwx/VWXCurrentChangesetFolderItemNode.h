#pragma once
// The node of a folder of the current changeset.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetFolderItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
