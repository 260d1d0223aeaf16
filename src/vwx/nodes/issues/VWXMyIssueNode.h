#pragma once
// An issue of the user's, standing for an issue node. So far it knows
// only that issue, which may be none.

#include "VROUserIssue.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyIssueNode : public CNode
{
public:
  CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName);
  // A row of the user's issues, named after the issue's reference.
  CMyIssueNode(CReposNodeFactory* pFactory, const VRO::TUserIssue& record);

  const VRO::TUserIssue& GetUserIssue() const { return m_tRecord; }
  // Takes a changed record and has the node's windows redraw it.
  void UpdateIssue(const VRO::TUserIssue& record);

  // Empty when the user's issue stands for no issue node.
  CIssueNodePtr GetLinkedIssueNode() const { return m_tIssue; }
  void SetLinkedIssueNode(CIssueNodePtr issue) { m_tIssue = issue; }

private:
  CIssueNodePtr m_tIssue;
  VRO::TUserIssue m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
