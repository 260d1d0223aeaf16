#include "VWXReportFolderNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReportFolderNode::CReportFolderNode(CReposNodeFactory* pFactory, const VRO::TReport& record)
  : TRecordNode<VRO::TReport>(NODE_TYPE_REPORT_FOLDER, pFactory, record, record.strName, STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
