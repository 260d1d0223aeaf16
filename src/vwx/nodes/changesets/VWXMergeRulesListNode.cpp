#include "VWXMergeRulesListNode.h"

#include "VRMConnectionProxy.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMergePathDlg.h"
#include "VWXMergePathNode.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergeRulesListNode::CMergeRulesListNode(TNodeType nType, CNodeFactory* pFactory, EImageId nStateImage, EImageId nImage,
                                         const VCM::CString& strName)
  : CNode(nType, pFactory, nStateImage, nImage, strName, STYLE_CAN_OPEN)
{
}

// Offline the node says so and its window shows the offline view.
bool CMergeRulesListNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = GetReposFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  SetOffline(false);
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = GetRules(*view.GetObject());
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

bool CMergeRulesListNode::IsReposConnected(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pConnection = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pConnection != nullptr && pConnection->IsConnected();
}

bool CMergeRulesListNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == ID_NEW && IsReposConnected(GetReposFactory());
}

bool CMergeRulesListNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr)
{
  if (nCommand != ID_NEW)
    return false;
  NewRule();
  return true;
}

void CMergeRulesListNode::NewRule()
{
  unsigned int nSrcStreamID = 0;
  unsigned int nDstStreamID = 0;
  GetPresets(nSrcStreamID, nDstStreamID);
  CMergePathDlg tDlg(CFrame::GetMainFrame(), GetReposFactory(), 0, nSrcStreamID, nDstStreamID);
  if (tDlg.ShowModal() == wxID_OK)
    Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
