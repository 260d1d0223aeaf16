#include "VWXStreamHierarchyNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXWndDetailStreams.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAM_HIERARCHY = static_cast<EImageId>(30);

} // namespace

CStreamHierarchyNode::CStreamHierarchyNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAM_HIERARCHY, pFactory, IMG_STREAM_HIERARCHY, IMG_STREAM_HIERARCHY,
          VCM::CString(L"Stream Hierarchy"), STYLE_CAN_OPEN),
    m_pReposFactory(pFactory)
{
}

// The window is not the offline view even while the repository is offline:
// its pages show their roots and the control stays disabled until a
// refresh finds the repository again.
IWndDetail* CStreamHierarchyNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  if (!perspective || m_pReposFactory == nullptr)
    return nullptr;
  return new CWndDetailStreams(perspective.GetContainingWnd(), perspective, m_pReposFactory->GetReposView());
}

} // namespace VWX
} // namespace KOLVEX
