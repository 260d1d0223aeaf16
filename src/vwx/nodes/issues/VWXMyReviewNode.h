#pragma once
// A review the user takes part in. So far it holds its name and the changeset's full
// description.

#include "VROChange.h"
#include "VROIssue.h"
#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CMyReviewNode : public CDescribedChangesetNode
{
public:
  CMyReviewNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_MY_REVIEW, pFactory, strName, strDescription)
  {
  }
  // A row of the user's reviews: the review issue and its changeset.
  CMyReviewNode(CNodeFactory* pFactory, const VRO::TIssue& review, const VRO::TChange& change)
    : CDescribedChangesetNode(NODE_TYPE_MY_REVIEW, pFactory, review.strRef, change.pszDescription), m_tReview(review),
      m_tChange(change)
  {
  }

  const VRO::TIssue& GetReview() const { return m_tReview; }
  const VRO::TChange& GetChange() const { return m_tChange; }
  void SetRecords(const VRO::TIssue& review, const VRO::TChange& change)
  {
    m_tReview = review;
    m_tChange = change;
    SetDescription(change.pszDescription);
  }

private:
  VRO::TIssue m_tReview;
  VRO::TChange m_tChange;
};

} // namespace VWX
} // namespace KOLVEX
