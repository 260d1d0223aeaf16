/*
 * Holds the last search's parameters and matches and turns the matches into list rows. SetParams
 * stores what to look for, SetFound stores the records, and the next DoRefresh asks the
 * repository's factory for an issue node for each record. SetFound itself does not refresh, so its
 * caller has to see to that. Empty drops the matches but keeps the parameters.
 */
#include "VWXIssueFindResultNode.h"

#include "VWXImageFactory.h"
#include "VWXIssueNode.h"
#include "VWXIssueOrder.h"
#include "VWXReposNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_RESULTS = static_cast<EImageId>(57);
// The last listed index plus one, 3 + 1 = 4; N_COL_MAPPING, which is 4, therefore lies outside the
// list.
const int N_COLUMNS = CIssueFindResultNode::N_COL_OWNER + 1;

} // namespace

CIssueFindResultNode::CIssueFindResultNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUE_FIND_RESULT, pFactory, IMAGE_RESULTS, IMAGE_RESULTS, VCM::CString(L"Results"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
  SetListColWidth(N_COL_DISPLAY, -2);
}

CIssueFindResultNode::~CIssueFindResultNode() = default;

CReposNodeFactory* CIssueFindResultNode::GetReposFactory() const
{
  // The unchecked cast relies on the constructor, which takes no other kind of factory.
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

void CIssueFindResultNode::SetParams(const VCM::CString& strText, bool bMatchCase,
                                     const VCM::CArray<unsigned int>& aIssueTypes)
{
  m_strFindText = strText;
  m_bMatchCase = bMatchCase;
  m_aIssueTypeIDs = aIssueTypes;
}

void CIssueFindResultNode::SetFound(std::vector<VRO::TIssue> aFound, bool bOffline)
{
  m_aFound = std::move(aFound);
  m_bFoundOffline = bOffline;
}

void CIssueFindResultNode::Empty()
{
  m_aFound.clear();
  // clear() alone keeps the vector's memory; this asks for it to be given back after a large
  // result.
  m_aFound.shrink_to_fit();
  m_bFoundOffline = false;
  CNode::Empty();
}

int CIssueFindResultNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  CIssueNodePtr first(a), second(b);
  const CIssueNode* pFirst = static_cast<CIssueNode*>(first);
  const CIssueNode* pSecond = static_cast<CIssueNode*>(second);
  // References are compared by their numbers, since as text 10 would come before 9.
  if (nColumn != N_COL_REF || pFirst == nullptr || pSecond == nullptr)
    return CNode::Sort(a, b, nColumn);
  const VRO::TIssue& x = pFirst->GetIssue();
  const VRO::TIssue& y = pSecond->GetIssue();
  return CompareIssueOrder(x.nTypeId, x.nId, y.nTypeId, y.nId);
}

bool CIssueFindResultNode::GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const
{
  CIssueNodePtr row(child);
  const CIssueNode* pRow = static_cast<CIssueNode*>(row);
  if (nColumn != N_COL_REF || pRow == nullptr)
    return false;
  // The key must rank rows just as CompareIssueOrder does in Sort, or the order would depend on
  // which of the two was used.
  nKey = IssueOrderKey(pRow->GetIssue().nTypeId, pRow->GetIssue().nId);
  return true;
}

int CIssueFindResultNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CIssueFindResultNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const aHeaders[N_COLUMNS] = {L"Reference", L"Description", L"State", L"Owner"};
  return VCM::CString(nColumn >= 0 && nColumn < N_COLUMNS ? aHeaders[nColumn] : L"");
}

void CIssueFindResultNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  SetOffline(m_bFoundOffline);
  CReposNodeFactory* pFactory = GetReposFactory();
  if (pFactory == nullptr || m_bFoundOffline)
    return;
  // The matches come by type, then ID: each is found next to the last.
  int nHint = -1;
  for (const VRO::TIssue& issue : m_aFound)
  {
    CIssueNodePtr node = pFactory->GetIssueNode(issue, nHint);
    // A record for which the factory gives no node is left out rather than added as an empty row.
    if (static_cast<CIssueNode*>(node) != nullptr)
      aChildren.Add(CNodePtr(node));
  }
}

} // namespace VWX
} // namespace KOLVEX
