#include "VWXMergePathsNode.h"

#include "VROMergePathEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VWXMergePathNode.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathsNode::CMergePathsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_PATHS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Rules"),
          STYLE_CAN_OPEN)
{
}

// Offline the node says so and its window shows the offline view.
bool CMergePathsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  SetOffline(false);
  // The option is read each time: every repository's rules follow it.
  const bool bAvailableOnly = !VRO::COptionsConfig().ShowUnavailableMergePaths();
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(0, 0, bAvailableOnly);
  if (!rules.IsOk())
    return true;
  VRO::TMergePath rule;
  for (bool bMore = rules->GetFirst(rule); bMore; bMore = rules->GetNext(rule))
  {
    CNodePtr node(pFactory->GetMergePathNode(rule));
    if (static_cast<CNode*>(node) != nullptr)
      aChildren.Add(node);
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
