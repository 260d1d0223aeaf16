#include "VWXMergeIssuesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergeIssuesNode::CMergeIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_ISSUES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Issues"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
