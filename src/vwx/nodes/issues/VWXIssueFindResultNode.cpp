#include "VWXIssueFindResultNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueFindResultNode::CIssueFindResultNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUE_FIND_RESULT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Search Results"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
