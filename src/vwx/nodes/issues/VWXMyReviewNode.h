#pragma once
// One review of the user: the review issue and the changeset held for it.
// Opening it shows the changeset window in review mode, where the review's
// action is performed.

#include "VROChange.h"
#include "VROIssue.h"
#include "VROStream.h"
#include "VWXDescribedChangesetNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CMyReviewNode : public CDescribedChangesetNode
{
public:
  static constexpr int N_COL_REF = 0;
  static constexpr int N_COL_DISPLAY = 1;
  static constexpr int N_COL_STATE = 2;
  static constexpr int N_COL_OWNER = 3;
  static constexpr int N_COL_STREAM = 4;
  static constexpr int N_COL_USER = 5;

  // Named after the reference as it is now; a later record does
  // not rename it.
  CMyReviewNode(CReposNodeFactory* pFactory, const VRO::TIssue& review, const VRO::TChange& change);
  ~CMyReviewNode() override;

  const VRO::TIssue& GetReview() const { return m_tReview; }
  const VRO::TChange& GetChange() const { return m_tChange; }
  void SetRecords(const VRO::TIssue& review, const VRO::TChange& change);

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;

private:
  CReposNodeFactory* GetReposFactory() const;
  CIssueViewsNode* GetViews() const;
  // The display field's value; an enumeration's stored index as its value.
  VCM::CString DisplayText() const;
  // The changeset's stream as the live repository view lists it; false
  // offline or when it is not listed.
  bool FindStream(VRO::TStream& stream) const;
  // A review without a changeset has "My Reviews" read again at idle.
  void RefreshWhenUnknown();
  // The stream node factory of the changeset's stream; null offline or
  // when the stream or its node cannot be had.
  CStreamNodeFactory* StreamFactory(CNodePtr& streamNode) const;
  void Open(CPerspectivePtr perspective);

  mutable CIssueViewsNodePtr m_tViews;
  VRO::TIssue m_tReview;
  VRO::TChange m_tChange;
};

} // namespace VWX
} // namespace KOLVEX
