#include "VWXProjectsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CProjectsNode::CProjectsNode(CReposNodeFactory* pFactory)
  : CStreamTypeNode(NODE_TYPE_PROJECTS, pFactory, VRO::TStreamData(), VCM::CString(L"Projects"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
