#include "VWXFeatureNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CFeatureNode::CFeatureNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
