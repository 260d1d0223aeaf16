#include "VWXStreamCompareNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamCompareNode::CStreamCompareNode(CReposNodeFactory* pFactory, const VCM::CString& strFirst, const VCM::CString& strSecond)
  : CNode(NODE_TYPE_STREAM_COMPARE, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Stream Compare"),
          STYLE_CAN_OPEN),
    m_strFirst(strFirst), m_strSecond(strSecond)
{
}

} // namespace VWX
} // namespace KOLVEX
