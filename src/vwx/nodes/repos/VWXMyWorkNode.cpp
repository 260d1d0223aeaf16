#include "VWXMyWorkNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyWorkNode::CMyWorkNode(CReposNodeFactory* pFactory)
  : CMyTasksNode(NODE_TYPE_MY_WORK, pFactory, VCM::CString(L"My Work"))
{
}

} // namespace VWX
} // namespace KOLVEX
