#include "VWXVersionReportNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CVersionReportNode::CVersionReportNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_VERSION_REPORT, pFactory, record, VCM::CString(L"Burndown Report"), STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
