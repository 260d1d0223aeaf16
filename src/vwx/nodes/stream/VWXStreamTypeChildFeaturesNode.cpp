/*
 * Builds an openable node whose caption is the same for each item, so the key passed down tells
 * them apart.
 */
#include "VWXStreamTypeChildFeaturesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeChildFeaturesNode::CStreamTypeChildFeaturesNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_STREAM_TYPE_CHILD_FEATURES, pFactory, nKey, VCM::CString(L"Features"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
