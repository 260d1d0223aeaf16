#include "VWXIssueViewsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueViewsNode::CIssueViewsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUE_VIEWS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Issue Views"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
