/*
 * Passes the item's record on to the stream type node, adding nothing.
 */
#include "VWXTaskNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CTaskNode::CTaskNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
