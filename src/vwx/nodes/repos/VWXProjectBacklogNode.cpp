#include "VWXProjectBacklogNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CProjectBacklogNode::CProjectBacklogNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_PROJECT_BACKLOG, pFactory, nKey, VCM::CString(L"Backlog"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
