/*
 * Builds an issue as a tree leaf, with one image for both image arguments and the fields held by
 * value.
 */
#include "VWXIssueNode.h"

#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueNode::CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF), m_tFields(fields)
{
}

} // namespace VWX
} // namespace KOLVEX
