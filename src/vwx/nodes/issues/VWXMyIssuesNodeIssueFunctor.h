#pragma once
// After a form saved an issue, the user's issue list is refreshed at once,
// so a new issue shows there.

#include "VWXIssueDlgFunctor.h"

namespace KOLVEX {
namespace VWX {

class CMyIssuesNode;

class CMyIssuesNodeIssueFunctor : public CIssueDlgFunctor
{
public:
  // The node is not owned and may be null.
  explicit CMyIssuesNodeIssueFunctor(CMyIssuesNode* pMyIssuesNode) : m_pMyIssuesNode(pMyIssuesNode) {}

  void Implement(const VRO::TIssue& issue) override;

private:
  CMyIssuesNode* m_pMyIssuesNode;
};

} // namespace VWX
} // namespace KOLVEX
