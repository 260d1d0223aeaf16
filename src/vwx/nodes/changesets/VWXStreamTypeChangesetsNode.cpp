/*
 * Hands the item's record to the record node under a fixed name, so the title does not depend on
 * the item.
 */
#include "VWXStreamTypeChangesetsNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeChangesetsNode::CStreamTypeChangesetsNode(CStreamNodeFactory* pFactory, const VRO::TStreamData& item)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_TYPE_CHANGESETS, pFactory, item, VCM::CString(L"History"),
                                  STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
