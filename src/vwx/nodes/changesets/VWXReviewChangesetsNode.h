#pragma once
// The changesets of one stream that wait for a review, counted in its
// bold label. Its changesets stand in its list only.

#include "VWXKeyedSort.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetsNode : public CNode, public IKeyedSort
{
public:
  explicit CReviewChangesetsNode(CStreamNodeFactory* pFactory);

  VCM::CString GetListColTxt(int nColumn) override;
  // Reference numbers and dates in their own order, the rest as text.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  // "Ref No" by the reference number.
  bool GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const override;
  // "Review Changesets (%d)" as the last refresh that reached the
  // server's list counted; empty before.
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // Offline the node shows the offline page and keeps its label.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  VCM::CString m_strLabel;
};

} // namespace VWX
} // namespace KOLVEX
