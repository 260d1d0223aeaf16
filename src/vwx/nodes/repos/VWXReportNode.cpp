#include "VWXReportNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReportNode::CReportNode(CReposNodeFactory* pFactory, const VRO::TReport& record)
  : TRecordNode<VRO::TReport>(NODE_TYPE_REPORT, pFactory, record, record.strName, STYLE_TREE_LEAF)
{
}

void CReportNode::SetXSLT(const VCM::CString& strXSLT, const VCM::CString& strIntermediateXSLT)
{
  m_strXSLT = strXSLT;
  m_strIntermediateXSLT = strIntermediateXSLT;
}

} // namespace VWX
} // namespace KOLVEX
