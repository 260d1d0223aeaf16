/*
 * Builds an issue node as a tree leaf under the caller's name; SetLinkedIssueNode supplies its
 * issue afterwards.
 */
#include "VWXMyIssueNode.h"

#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CMyIssueNode::CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(NODE_TYPE_MY_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
