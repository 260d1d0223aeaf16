#include "VWXReportsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReportsNode::CReportsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_REPORTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Reports"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
