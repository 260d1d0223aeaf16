#include "VWXStreamCompareNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAM_COMPARE = static_cast<EImageId>(114);

} // namespace

CStreamCompareNode::CStreamCompareNode(CReposNodeFactory* pFactory, const VCM::CString& strFirst, const VCM::CString& strSecond)
  : CNode(NODE_TYPE_STREAM_COMPARE, pFactory, IMG_STREAM_COMPARE, IMG_STREAM_COMPARE, VCM::CString(L"Stream Comparer"),
          STYLE_CAN_OPEN),
    m_strFirst(strFirst), m_strSecond(strSecond)
{
}

int32_t CStreamCompareNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_STREAM_COMPARE;
}

IWndDetail* CStreamCompareNode::GetDisplayWnd(CPerspectivePtr, IWndDetail*, unsigned int)
{
  return nullptr;
}

} // namespace VWX
} // namespace KOLVEX
