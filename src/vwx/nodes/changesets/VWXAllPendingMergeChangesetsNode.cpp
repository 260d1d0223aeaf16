#include "VWXAllPendingMergeChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CAllPendingMergeChangesetsNode::CAllPendingMergeChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ALL_PENDING_MERGE_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION,
          VCM::CString(L"All Pending Merges"), STYLE_CAN_OPEN),
    m_pReposFactory(pFactory), m_nCount(0), m_bCountValid(false)
{
}

void CAllPendingMergeChangesetsNode::RefreshCount()
{
  m_nCount = m_pReposFactory->GetPendingMergeCount();
  m_bCountValid = true;
}

} // namespace VWX
} // namespace KOLVEX
