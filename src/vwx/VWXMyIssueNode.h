#pragma once
// An issue of the user's, standing for an issue node. So far it knows
// only that issue, which may be none.

#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CMyIssueNode : public CNode
{
public:
  CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName);

  // Empty when the user's issue stands for no issue node.
  CIssueNodePtr GetLinkedIssueNode() const { return m_tIssue; }
  void SetLinkedIssueNode(CIssueNodePtr issue) { m_tIssue = issue; }

private:
  CIssueNodePtr m_tIssue;
};

} // namespace VWX
} // namespace KOLVEX
