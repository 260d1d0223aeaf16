#include "VWXProjectNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CProjectNode::CProjectNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
