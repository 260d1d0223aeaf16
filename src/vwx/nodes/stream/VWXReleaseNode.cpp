#include "VWXReleaseNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReleaseNode::CReleaseNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
