/*
 * Lists the issues that the server offers for merging, chosen by a stream and a view. SetParams
 * stores the pair and empties the list; DoRefresh later reads the pair, asks the online repository
 * view for an enumeration and has the factory supply a node for each record. Cell texts come from
 * the row's own node, so only the headings are kept here.
 */
#include "VWXMergeIssuesNode.h"

#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE = static_cast<EImageId>(56);
const unsigned int STYLE = CNode::STYLE_TREE_LEAF | CNode::STYLE_CAN_OPEN;
// Fitted to the header: the descriptions take what the other columns leave.
const int DESC_COL_WIDTH = -2;
// Index of "Description" in HEADERS; the two must change together, or the fitted width goes to
// another column.
const int DESC_COL = 1;
// The issue lists' own columns: reference, display field and state.
const wchar_t* const HEADERS[] = {L"Ref", L"Description", L"Status"};
const uint32_t MERGED_ISSUES_KIND = 1;

} // namespace

CMergeIssuesNode::CMergeIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_ISSUES, pFactory, IMAGE, IMAGE, VCM::CString(L"Merge Issues"), STYLE),
    m_nStreamID(0),
    m_nViewID(0)
{
  SetListColWidth(DESC_COL, DESC_COL_WIDTH);
}

CIssueNode* CMergeIssuesNode::AsIssue(CNodePtr node)
{
  return static_cast<CIssueNode*>(CIssueNodePtr(node));
}

void CMergeIssuesNode::SetParams(uint32_t nStreamID, uint32_t nViewID)
{
  // The old rows go before the ids change, so they are not listed under the new stream.
  Empty();
  m_nStreamID = nStreamID;
  m_nViewID = nViewID;
}

int CMergeIssuesNode::GetListColCount() const
{
  // Derived from HEADERS: its three entries give 3, so columns 0 to 2 are valid.
  return static_cast<int>(sizeof(HEADERS) / sizeof(HEADERS[0]));
}

VCM::CString CMergeIssuesNode::GetListColHeader(int nColumn) const
{
  if (nColumn < 0 || nColumn >= GetListColCount())
    return VCM::CString();
  return VCM::CString(HEADERS[nColumn]);
}

VCM::CString CMergeIssuesNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  return child ? child->GetListColTxt(nColumn) : VCM::CString();
}

void CMergeIssuesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pRepos = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // Stream 0, as set by the constructor, means that none is chosen yet: the list stays empty and
  // the server is not asked.
  if (pProxy == nullptr || m_nStreamID == 0)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> online = pProxy->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    online.IsOk() ? online->GetMergedIssueEnum(m_nStreamID, m_nViewID, MERGED_ISSUES_KIND)
                  : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (!issues.IsOk())
    return;
  VRO::TIssue issue;
  unsigned int nPosition = 0;
  for (bool bMore = issues->GetFirst(issue, nPosition); bMore; bMore = issues->GetNext(issue, nPosition))
    aChildren.Add(CNodePtr(pRepos->GetIssueNode(issue)));
}

} // namespace VWX
} // namespace KOLVEX
