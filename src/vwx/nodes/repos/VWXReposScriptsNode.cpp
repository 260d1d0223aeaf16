#include "VWXReposScriptsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReposScriptsNode::CReposScriptsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_REPOS_SCRIPTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Scripts"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
