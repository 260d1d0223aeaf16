#include "VWXReposScriptNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReposScriptNode::CReposScriptNode(CReposNodeFactory* pFactory, unsigned short nScriptID, const wchar_t* pszName)
  : CNode(NODE_TYPE_REPOS_SCRIPT, pFactory, IMG_APPLICATION, IMG_APPLICATION,
          VCM::CString(pszName != nullptr ? pszName : L""), STYLE_TREE_LEAF),
    m_nScriptID(nScriptID)
{
}

} // namespace VWX
} // namespace KOLVEX
