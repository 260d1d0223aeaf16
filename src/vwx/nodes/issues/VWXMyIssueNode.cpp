#include "VWXMyIssueNode.h"

#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyIssueNode::CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(NODE_TYPE_MY_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF)
{
}

CMyIssueNode::CMyIssueNode(CReposNodeFactory* pFactory, const VRO::TUserIssue& record)
  : CNode(NODE_TYPE_MY_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, record.strRef, STYLE_TREE_LEAF),
    m_tRecord(record)
{
}

void CMyIssueNode::UpdateIssue(const VRO::TUserIssue& record)
{
  if (record == m_tRecord)
    return;
  m_tRecord = record;
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
