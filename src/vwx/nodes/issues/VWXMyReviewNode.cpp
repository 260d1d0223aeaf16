/*
 * Shows one review as a list row and opens its changeset window. The row's texts come from the two
 * records kept here, the issue and its changeset; state and owner names and the image are asked of
 * the issue-views node, and the stream's name of the live repository view. GetDisplayWnd and Open
 * take the same path: RefreshWhenUnknown, then StreamFactory, then the window. Both give up when
 * the stream's factory or the perspective is missing, so a review cannot be opened offline.
 */
#include "VWXMyReviewNode.h"

#include "VROIssueField.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshFunctor.h"
#include "VWXChangesetDlgReviewData.h"
#include "VWXCommandIDs.h"
#include "VWXImageFactory.h"
#include "VWXIssueViewsNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWndLaunchMode.h"

#include <cstdlib>
#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

// IWndDetail's kind of a changeset window.
const int32_t WND_TYPE_CHANGESET = 4;

// A text that is no decimal number reads as 0.
long IndexOf(const VCM::CString& strText)
{
  const std::string strNumber = strText.ToUTF8String();
  return std::strtol(strNumber.c_str(), nullptr, 10);
}

} // namespace

CMyReviewNode::CMyReviewNode(CReposNodeFactory* pFactory, const VRO::TIssue& review, const VRO::TChange& change)
  : CDescribedChangesetNode(NODE_TYPE_MY_REVIEW, pFactory, review.strRef, change.pszDescription),
    m_tReview(review),
    m_tChange(change)
{
}

CMyReviewNode::~CMyReviewNode() = default;

void CMyReviewNode::SetRecords(const VRO::TIssue& review, const VRO::TChange& change)
{
  m_tReview = review;
  m_tChange = change;
  SetDescription(change.pszDescription);
}

CReposNodeFactory* CMyReviewNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

// Found on first need rather than when the row is made, so that a row
// never shown makes no issue-views node.
CIssueViewsNode* CMyReviewNode::GetViews() const
{
  // The handle is kept once found; while the factory gives none, the next call asks again.
  if (static_cast<CIssueViewsNode*>(m_tViews) == nullptr && GetReposFactory() != nullptr)
    m_tViews = GetReposFactory()->GetIssueViewsNode();
  return static_cast<CIssueViewsNode*>(m_tViews);
}

VCM::CString CMyReviewNode::DisplayText() const
{
  CIssueViewsNode* pViews = GetViews();
  const VRO::TIssueField field = pViews != nullptr ? pViews->GetDisplayField(m_tReview.nTypeId) : VRO::TIssueField();
  VCM::CString strText;
  if (!m_tReview.GetFieldValue(field.nID, strText, true) || field.eValueType != VDB::issueValueEnumeration)
    return strText;
  // The stored text is an index from 0 into the field's values. With the values Low, Medium, High
  // a stored "2" starts at Low, steps twice and shows High; a text that is no number counts as 0
  // and shows Low.
  const long nIndex = IndexOf(strText);
  VCM::CString strValue;
  int nPosition = 0;
  bool bMore = field.GetFirstEnumValue(strValue, nPosition);
  // bMore ends the walk when the values run out, so an index that is too large cannot keep it
  // going.
  for (long nStep = 0; bMore && nStep < nIndex; ++nStep)
    bMore = field.GetNextEnumValue(strValue, nPosition);
  return strValue.empty() ? strText : strValue;
}

bool CMyReviewNode::FindStream(VRO::TStream& stream) const
{
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  // pStreams was got from view, so it is used while view is still in scope.
  return pStreams != nullptr && pStreams->GetByID(m_tChange.nStreamID, stream);
}

VCM::CString CMyReviewNode::GetListColTxt(int nColumn)
{
  // Only these two columns need the node here; reference, stream and user are filled without
  // having it made.
  CIssueViewsNode* pViews = nColumn == N_COL_STATE || nColumn == N_COL_OWNER ? GetViews() : nullptr;
  switch (nColumn)
  {
  case N_COL_REF:
    return m_tReview.strRef;
  case N_COL_DISPLAY:
    return DisplayText();
  case N_COL_STATE:
    return pViews != nullptr ? pViews->GetStateName(m_tReview.nStateId) : VCM::CString();
  case N_COL_OWNER:
    return pViews != nullptr ? pViews->GetUserName(m_tReview.nUserId) : VCM::CString();
  case N_COL_STREAM:
  {
    VRO::TStream stream;
    return FindStream(stream) ? stream.strName : VCM::CString();
  }
  case N_COL_USER:
    return m_tChange.pszClientName;
  default:
    return VCM::CString();
  }
}

EImageId CMyReviewNode::GetTreeImage(bool) const
{
  CIssueViewsNode* pViews = GetViews();
  return pViews != nullptr ? pViews->GetStateImage(m_tReview.nStateId) : IMG_ISSUE_FIRST;
}

int32_t CMyReviewNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET;
}

void CMyReviewNode::RefreshWhenUnknown()
{
  // Changeset number 0 stands for no changeset. Nothing waits for the new rows: the caller goes on
  // with the records this row has now.
  if (m_tChange.nID != 0 || GetReposFactory() == nullptr)
    return;
  CMyReviewsNodePtr reviews = GetReposFactory()->GetMyReviewsNode();
  if (CMyReviewsNode* pReviews = static_cast<CMyReviewsNode*>(reviews))
    pReviews->Refresh(0, true, true);
}

// The factory returned is a plain pointer got from the stream's node. The caller passes in
// streamNode to hold that node and must keep the handle for as long as it uses the factory.
CStreamNodeFactory* CMyReviewNode::StreamFactory(CNodePtr& streamNode) const
{
  VRO::TStream stream;
  if (!FindStream(stream))
    return nullptr;
  // FindStream succeeds only with a repository factory, so the pointer needs no second check.
  CStreamNodePtr node = GetReposFactory()->GetStreamNode(stream);
  CStreamNode* pStream = static_cast<CStreamNode*>(node);
  streamNode = CNodePtr(pStream);
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

// Each call makes a new window; the previous one is not reused.
IWndDetail* CMyReviewNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  RefreshWhenUnknown();
  CNodePtr streamNode;
  CStreamNodeFactory* pStreamFactory = StreamFactory(streamNode);
  if (pStreamFactory == nullptr || !perspective)
    return nullptr;
  CChangesetDlg* pDlg =
    new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                      new CChangesetDlgReviewData(CHANGESET_DLG_REVIEW, m_tChange, pStreamFactory, m_tReview, 0));
  CReposNodePtr repository = GetReposFactory()->GetReposNode();
  pDlg->SetSaveFunctor(new CChangesetDlgRefreshFunctor(CNodePtr(static_cast<CReposNode*>(repository))));
  return pDlg;
}

void CMyReviewNode::Open(CPerspectivePtr perspective)
{
  RefreshWhenUnknown();
  CNodePtr streamNode;
  CStreamNodeFactory* pStreamFactory = StreamFactory(streamNode);
  if (pStreamFactory == nullptr || !perspective)
    return;
  CNodePtr node(pStreamFactory->GetReviewChangesetDlgNode(m_tChange, CHANGESET_DLG_REVIEW, m_tReview, 0));
  // An empty handle from the stream factory opens nothing.
  if (static_cast<CNode*>(node) != nullptr)
    perspective->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

bool CMyReviewNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != CMD_EDIT_SERVER)
    return false;
  // The command counts as handled even when Open could show nothing, as it does offline.
  Open(perspective);
  return true;
}

bool CMyReviewNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnListCmd(CMD_EDIT_SERVER, perspective);
}

bool CMyReviewNode::OnListUpdateUI(unsigned int nCommand)
{
  return nCommand == CMD_EDIT_SERVER;
}

} // namespace VWX
} // namespace KOLVEX
