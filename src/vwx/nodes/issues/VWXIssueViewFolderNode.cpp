/*
 * Builds a folder node from an issue view record, one that can be opened and carries the record's
 * name.
 */
#include "VWXIssueViewFolderNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueViewFolderNode::CIssueViewFolderNode(CReposNodeFactory* pFactory, const VRO::TIssueView& record)
  : TRecordNode<VRO::TIssueView>(NODE_TYPE_ISSUE_VIEW_FOLDER, pFactory, record, record.strName, STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
