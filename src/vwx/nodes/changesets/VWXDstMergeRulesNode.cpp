#include "VWXDstMergeRulesNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CDstMergeRulesNode::CDstMergeRulesNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_DST_MERGE_RULES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Rules To"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
