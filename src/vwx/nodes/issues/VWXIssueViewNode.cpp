/*
 * Builds the node of a single issue view record, a tree leaf that carries the record's name.
 */
#include "VWXIssueViewNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueViewNode::CIssueViewNode(CReposNodeFactory* pFactory, const VRO::TIssueView& record)
  : TRecordNode<VRO::TIssueView>(NODE_TYPE_ISSUE_VIEW, pFactory, record, record.strName, STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
