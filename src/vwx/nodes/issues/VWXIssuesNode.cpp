#include "VWXIssuesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssuesNode::CIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Issues"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
