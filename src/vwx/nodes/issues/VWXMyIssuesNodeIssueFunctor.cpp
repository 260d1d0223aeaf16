/*
 * Has the user's issue list read again after a form saved an issue, whichever issue it was.
 */
#include "VWXMyIssuesNodeIssueFunctor.h"

#include "VWXMyIssuesNode.h"

namespace KOLVEX {
namespace VWX {

void CMyIssuesNodeIssueFunctor::Implement(const VRO::TIssue&)
{
  if (m_pMyIssuesNode == nullptr)
    return;
  m_pMyIssuesNode->Refresh(0, true, false);
  m_pMyIssuesNode->SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
