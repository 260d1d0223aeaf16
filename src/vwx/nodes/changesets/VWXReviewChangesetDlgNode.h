#pragma once
// A changeset window opened to review a changeset of a stream: it keeps the
// review's issue and the number it was opened with.

#include "VROIssue.h"
#include "VWXStreamChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

class CReviewChangesetDlgNode : public CStreamChangesetDlgNode
{
public:
  CReviewChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change, TChangesetDlgAction nAction,
                          const VRO::TIssue& issue, unsigned int nNumber);

  // A new changeset window over the review data with the node's action,
  // issue and the action to select first.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  unsigned int GetNumber() const { return m_nNumber; }

private:
  VRO::TIssue m_tIssue;
  unsigned int m_nNumber;
};

} // namespace VWX
} // namespace KOLVEX
