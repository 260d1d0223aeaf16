#include "VWXIssueNode.h"

#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueNode::CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF), m_tFields(fields)
{
}

CIssueNode::CIssueNode(CReposNodeFactory* pFactory, const VRO::TIssue& issue)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, issue.strRef,
          issue.bHasChildren ? STYLE_CAN_OPEN : STYLE_TREE_LEAF),
    m_tFields(issue.propFields), m_tIssue(issue), m_nIssueTypeID(issue.nTypeId)
{
}

CIssueNode::CIssueNode(CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nSecond,
                       const VCM::CString& strTypeName, unsigned int nFourth)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST,
          VCM::CString(wxString::Format(L"New %s", strTypeName.wc_str())), STYLE_TREE_LEAF),
    m_nIssueTypeID(nIssueTypeID), m_nSecond(nSecond), m_nFourth(nFourth)
{
  m_tIssue.nTypeId = nIssueTypeID;
}

void CIssueNode::UpdateIssue(const VRO::TIssue& issue)
{
  if (issue == m_tIssue)
    return;
  m_tIssue = issue;
  m_tFields = issue.propFields;
  SetIsTreeLeaf(!issue.bHasChildren);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
