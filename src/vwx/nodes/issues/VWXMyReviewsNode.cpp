/*
 * Lists the user's issues that have a changeset held for review. DoRefreshEx does the work: it
 * asks the live repository view for the user's issues, matches each to a review changeset by
 * nReviewChangeId and adds a row for each match. The tree text, the bold state and GetReviewsCount
 * all rest on the child count, so no separate counter has to be kept in step with the rows.
 */
#include "VWXMyReviewsNode.h"

#include "VROChangeEnum.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFilterChangesetObject.h"
#include "VWXMyReviewNode.h"
#include "VWXReposNodeFactory.h"

#include <unordered_map>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_MY_REVIEWS = static_cast<EImageId>(56);
// Columns count from 0 and the user column, number 5, is the last, which gives 6. A new last
// column has to be reflected here and in the headers.
const int N_COLUMNS = CMyReviewNode::N_COL_USER + 1;

// The review changesets by number, walked once: an issue's changeset is
// then found at once, however many reviews the repository holds.
std::unordered_map<uint32_t, VRO::TChange> ReviewsByID(VRO::CChangeEnum& reviews)
{
  std::unordered_map<uint32_t, VRO::TChange> mapReviews;
  VRO::TChange change;
  unsigned int nPosition = 0;
  // The map holds copies, so the rows do not depend on the enumeration. Should a number come
  // twice, emplace keeps the first changeset.
  for (bool b = reviews.GetFirst(change, nPosition); b; b = reviews.GetNext(change, nPosition))
    mapReviews.emplace(change.nID, change);
  return mapReviews;
}

} // namespace

CMyReviewsNode::CMyReviewsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_REVIEWS, pFactory, IMAGE_MY_REVIEWS, IMAGE_MY_REVIEWS, VCM::CString(L"My Reviews"),
          STYLE_CAN_OPEN)
{
}

CMyReviewsNode::~CMyReviewsNode() = default;

CReposNodeFactory* CMyReviewsNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

VCM::CString CMyReviewsNode::GetTreeTxt() const
{
  const int nCount = const_cast<CMyReviewsNode*>(this)->GetChildCount();
  if (nCount <= 0)
    return VCM::CString(L"My Reviews");
  return VCM::CString(wxString::Format(L"My Reviews (%d)", nCount));
}

bool CMyReviewsNode::IsBold()
{
  return GetChildCount() > 0;
}

int CMyReviewsNode::GetReviewsCount()
{
  return GetChildCount();
}

int CMyReviewsNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CMyReviewsNode::GetListColHeader(int nColumn) const
{
  // The order must follow the N_COL_ constants of CMyReviewNode, which fills the cells by the same
  // numbers.
  static const wchar_t* const aHeaders[N_COLUMNS] = {L"Reference", L"Description", L"State",
                                                     L"Owner",     L"Stream",      L"User"};
  return VCM::CString(nColumn >= 0 && nColumn < N_COLUMNS ? aHeaders[nColumn] : L"");
}

// Every column by its text, the reference too: a review's reference is
// not given a numeric order.
int CMyReviewsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  return CNode::Sort(a, b, nColumn);
}

bool CMyReviewsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    // Being offline is no failure: the node is marked, no row is added and the refresh counts as
    // done.
    SetOffline(true);
    return true;
  }
  CConnectionNodeFactory* pConnections = pFactory->GetConnectionFactory();
  const VCM::CString strFilter = pConnections != nullptr ? pConnections->GetMyIssuesFilter(true) : VCM::CString();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(strFilter, true, false);
  if (!issues.IsOk())
    return true;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> reviews;
  std::unordered_map<uint32_t, VRO::TChange> mapReviews;
  VRO::TIssue issue;
  unsigned int nPosition = 0;
  for (bool b = issues->GetFirst(issue, nPosition); b; b = issues->GetNext(issue, nPosition))
  {
    // The changesets are asked for only once there is an issue, so a user without issues causes no
    // second request.
    if (!reviews.IsOk())
    {
      // Asked again by the next issue when the server gave none.
      reviews = view->EnumReviewChanges(0);
      if (!reviews.IsOk())
        continue;
      mapReviews = ReviewsByID(*reviews.GetObject());
    }
    // An issue with changeset number 0 is no review, and one whose number is not in the map has no
    // changeset held any more; both are left out. An issue naming changeset 812 gets a row only if
    // 812 was listed.
    const auto found = issue.nReviewChangeId != 0 ? mapReviews.find(issue.nReviewChangeId) : mapReviews.end();
    if (found == mapReviews.end())
      continue;
    CMyReviewNodePtr row = pFactory->GetMyReviewNode(issue, found->second);
    if (CMyReviewNode* pRow = static_cast<CMyReviewNode*>(row))
    {
      aChildren.Add(CNodePtr(pRow));
      // Marked on each refresh, as the records are not compared with the former ones here.
      pRow->SetDirty(false);
    }
  }
  // Still unset when there was no issue or the server gave no changesets, so it is tested first;
  // issues was tested above.
  if (reviews.IsOk())
    reviews->Release();
  issues->Release();
  return true;
}

bool CMyReviewsNode::OnTreeUpdateUI(unsigned int)
{
  return false;
}

bool CMyReviewsNode::OnTreeCmd(unsigned int, CPerspectivePtr)
{
  return false;
}

bool CMyReviewsNode::OnlyDisplayedWithChildren() const
{
  return true;
}

void CMyReviewsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
