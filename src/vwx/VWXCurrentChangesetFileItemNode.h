#pragma once
// The node of a file of the current changeset.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetFileItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
