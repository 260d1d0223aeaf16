#include "VWXMyIssuesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyIssuesNode::CMyIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_ISSUES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"My Issues"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
