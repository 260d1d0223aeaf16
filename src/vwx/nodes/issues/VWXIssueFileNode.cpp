#include "VWXIssueFileNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueFileNode::CIssueFileNode(CReposNodeFactory* pFactory, const VRO::TIssueFile& record, bool bFirst, bool bSecond)
  : TRecordNode<VRO::TIssueFile>(NODE_TYPE_ISSUE_FILE, pFactory, record, record.strName, STYLE_TREE_LEAF),
    m_bFirst(bFirst), m_bSecond(bSecond)
{
}

} // namespace VWX
} // namespace KOLVEX
