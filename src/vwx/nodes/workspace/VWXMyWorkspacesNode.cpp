#include "VWXMyWorkspacesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyWorkspacesNode::CMyWorkspacesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_WORKSPACES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"My Workspaces"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
