#include "VWXSrcMergeRulesNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CSrcMergeRulesNode::CSrcMergeRulesNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SRC_MERGE_RULES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Rules From"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
