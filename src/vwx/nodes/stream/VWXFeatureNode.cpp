#include "VWXFeatureNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CFeatureNode::CFeatureNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

int CFeatureNode::CompareByPriority(const CFeatureNodePtr* a, const CFeatureNodePtr* b)
{
  const CFeatureNode* pA = a != nullptr ? static_cast<const CFeatureNode*>(*a) : nullptr;
  const CFeatureNode* pB = b != nullptr ? static_cast<const CFeatureNode*>(*b) : nullptr;
  if (pA == nullptr || pB == nullptr)
    return pA == pB ? 0 : (pA == nullptr ? -1 : 1);
  const uint32_t nA = pA->GetStreamData().nPriority;
  const uint32_t nB = pB->GetStreamData().nPriority;
  return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

} // namespace VWX
} // namespace KOLVEX
