#include "VWXDescribedChangesetNode.h"

#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CDescribedChangesetNode::CDescribedChangesetNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CString& strName,
                                                 const VCM::CString& strDescription)
  : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, STYLE_TREE_LEAF), m_strDescription(strDescription)
{
}

// The type names the class; a node of one of these types that is of
// another class (a test's, say) holds no description.
bool CDescribedChangesetNode::FindDescription(CNodePtr node, VCM::CString& strDescription)
{
  switch (node.GetType())
  {
    case NODE_TYPE_CHANGESET:
    case NODE_TYPE_CURRENT_CHANGESET:
    case NODE_TYPE_INTEG_CHANGESET:
    case NODE_TYPE_REVIEW_CHANGESET:
    case NODE_TYPE_MY_REVIEW:
    case NODE_TYPE_SERVER_CURRENT_CHANGESET:
    case NODE_TYPE_SHELVE_CHANGESET:
    case NODE_TYPE_MY_SHELVESET:
      break;
    default:
      return false;
  }
  const CDescribedChangesetNode* pNode = dynamic_cast<const CDescribedChangesetNode*>(static_cast<CNode*>(node));
  if (pNode == nullptr)
    return false;
  strDescription = pNode->GetDescription();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
