/*
 * Lists the changesets of one stream that are up for review and shows their number in the node's
 * label. DoRefreshEx asks the online view for them, adds a node for each and then writes the label
 * that GetTreeTxt returns. The headers here and the cell texts of CReviewChangesetNode both use
 * the columns of CChangesetNode and must stay in step. Sort and GetSortKey read the change records
 * of those rows directly, through AsReview.
 */
#include "VWXReviewChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXReviewChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);

// Compares with the less-than operator alone and does not subtract, since a difference of unsigned
// numbers would wrap. Order(9, 10) gives -1, Order(10, 9) gives 1 and equal values give 0.
template <class T>
int Order(const T& a, const T& b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Only the stream's factory makes nodes of the review changeset type, so
// the type alone names the class: the sort's comparison runs for every
// pair of rows.
const CReviewChangesetNode* AsReview(const CNodePtr& node)
{
  const CNode* pNode = static_cast<const CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_REVIEW_CHANGESET
           ? static_cast<const CReviewChangesetNode*>(pNode)
           : nullptr;
}

} // namespace

CReviewChangesetsNode::CReviewChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_REVIEW_CHANGESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS, VCM::CString(L"Review Changesets"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

VCM::CString CReviewChangesetsNode::GetListColTxt(int nColumn)
{
  // This is the text of the node's own row in a list above it, so there is nothing beyond the
  // first column. The cells of the changesets come from their own nodes.
  return nColumn == 0 ? CNode::GetListColTxt(0) : VCM::CString();
}

int CReviewChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  const CReviewChangesetNode* pA = AsReview(a);
  const CReviewChangesetNode* pB = AsReview(b);
  // As text "10" would stand before "9"; compared as numbers, 9 comes first. If either node is not
  // a review changeset, the base class decides.
  if (pA != nullptr && pB != nullptr && nColumn == CChangesetNode::N_REFNO_COL)
    return Order(pA->GetChange().nRefNo, pB->GetChange().nRefNo);
  // Both times are compared in UTC, so the order does not depend on the local format shown in the
  // cells.
  if (pA != nullptr && pB != nullptr && nColumn == CChangesetNode::N_DATE_COL)
    return Order(pA->GetChange().oTimestamp.GetUTC(), pB->GetChange().oTimestamp.GetUTC());
  return CNode::Sort(a, b, nColumn);
}

bool CReviewChangesetsNode::GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const
{
  const CReviewChangesetNode* pRow = AsReview(child);
  // False means that there is no key for this row or column, and nKey is left untouched. The date
  // column has no key either and is ordered by Sort.
  if (pRow == nullptr || nColumn != CChangesetNode::N_REFNO_COL)
    return false;
  // The key is the same number that Sort compares for this column, so both ways of sorting agree.
  // Change them together.
  nKey = pRow->GetChange().nRefNo;
  return true;
}

VCM::CString CReviewChangesetsNode::GetTreeTxt() const
{
  return m_strLabel;
}

bool CReviewChangesetsNode::IsBold()
{
  return true;
}

int CReviewChangesetsNode::GetListColCount() const
{
  return CChangesetNode::N_DATE_COL + 1;
}

VCM::CString CReviewChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CChangesetNode::N_REFNO_COL:
    return VCM::CString(L"Ref No");
  case CChangesetNode::N_DESC_COL:
    return VCM::CString(L"Description");
  case CChangesetNode::N_CLIENT_COL:
    return VCM::CString(L"Client");
  case CChangesetNode::N_DATE_COL:
    return VCM::CString(L"Date");
  default:
    return VCM::CString();
  }
}

bool CReviewChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumReviewChanges(pFactory->GetStream().nID);
  if (!changes.IsOk())
    return true;
  int nCount = 0;
  VRO::TChange change;
  // The count goes up after each added node, also when GetNext then reports the end. With two
  // changes it goes from 0 to 1 to 2 and the label reads "Review Changesets (2)"; with none the
  // loop is skipped and the label shows 0.
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change), ++nCount)
    aChildren.Add(CNodePtr(pFactory->GetReviewChangesetNode(change)));
  changes->Release();
  m_strLabel.DoFormatUnicode(L"Review Changesets (%d)", nCount);
  return true;
}

void CReviewChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
