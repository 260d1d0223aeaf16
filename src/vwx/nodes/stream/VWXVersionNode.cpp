/*
 * Differs from a plain project item by its class alone, not its node type.
 */
#include "VWXVersionNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CVersionNode::CVersionNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
