/*
 * Keeps the record and stream path of one pending merge, fills two list columns from them and
 * orders such nodes by priority. The constructor sets only the item's ID; name, path and counts
 * come with SetRecord, which does nothing when both are unchanged.
 */
#include "VWXMyTaskPendingMergeNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyTaskPendingMergeNode::CMyTaskPendingMergeNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_MY_TASK_PENDING_MERGE, pFactory, nKey, VCM::CString(L"Pending Merge"), STYLE_TREE_LEAF)
{
  m_tRecord.nId = nKey;
}

void CMyTaskPendingMergeNode::SetRecord(const VRO::TStreamData& record, const VCM::CString& strStreamPath)
{
  if (m_tRecord == record && m_strStreamPath == strStreamPath)
    return;
  m_tRecord = record;
  m_strStreamPath = strStreamPath;
  SetDirty(false);
}

VCM::CString CMyTaskPendingMergeNode::GetMergeCount() const
{
  // Three pending merges with a conflict show "1", without one "3".
  if (IsConflict())
    return VCM::CString(L"1");
  return VCM::CString(wxString::Format(L"%u", m_tRecord.nPendingMerges));
}

VCM::CString CMyTaskPendingMergeNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case 1: return m_tRecord.strName;
  case 5: return m_strStreamPath;
  default: return CKeyedNode::GetListColTxt(nColumn);
  }
}

int CMyTaskPendingMergeNode::CompareByPriority(const CMyTaskPendingMergeNodePtr* a, const CMyTaskPendingMergeNodePtr* b)
{
  const CMyTaskPendingMergeNode* pA = a != nullptr ? static_cast<CMyTaskPendingMergeNode*>(*a) : nullptr;
  const CMyTaskPendingMergeNode* pB = b != nullptr ? static_cast<CMyTaskPendingMergeNode*>(*b) : nullptr;
  // Two missing nodes count as equal, which keeps the order consistent for the sort.
  if (pA == nullptr || pB == nullptr)
    return pA == pB ? 0 : (pA == nullptr ? -1 : 1);
  const uint32_t nA = pA->m_tRecord.nPriority;
  const uint32_t nB = pB->m_tRecord.nPriority;
  // Compared, not subtracted: the numbers are unsigned, so 1 - 2 would wrap round.
  return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

} // namespace VWX
} // namespace KOLVEX
