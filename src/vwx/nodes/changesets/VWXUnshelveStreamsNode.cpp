#include "VWXUnshelveStreamsNode.h"

#include "VWXMyShelvesetsNode.h"
#include "VWXProjectsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamsNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAMS_ROOT = static_cast<EImageId>(30);

} // namespace

CUnshelveStreamsNode::CUnshelveStreamsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_UNSHELVE_STREAMS, pFactory, IMG_STREAMS_ROOT, IMG_STREAMS_ROOT,
          VCM::CString(L"Shelved Changeset Streams"), 0)
{
}

bool CUnshelveStreamsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr)
    return true;
  aChildren.Add(CNodePtr(pFactory->GetMyShelvesetsNode()));
  aChildren.Add(CNodePtr(pFactory->GetProjectsNode()));
  aChildren.Add(CNodePtr(pFactory->GetStreamsNode()));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
