#include "VWXProjectReportNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CProjectReportNode::CProjectReportNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_PROJECT_REPORT, pFactory, record, VCM::CString(L"Progress Report"), STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
