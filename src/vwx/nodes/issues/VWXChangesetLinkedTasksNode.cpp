#include "VWXChangesetLinkedTasksNode.h"

#include "VROChangesetTaskCalls.h"
#include "VROReposView.h"
#include "VROStreamDataEnum.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposOnlineView.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamTypeNode.h"
#include "VWXStreamTypeNodePtr.h"

namespace KOLVEX {
namespace VWX {

CChangesetLinkedTasksNode::CChangesetLinkedTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_CHANGESET_LINKED_TASKS, pFactory, nKey, VCM::CString(L"Linked Tasks"), STYLE_CAN_OPEN)
{
}

CChangesetLinkedTasksNode::CChangesetLinkedTasksNode(CStreamNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_CHANGESET_LINKED_TASKS, pFactory, nKey, VCM::CString(L"Linked Tasks"), STYLE_CAN_OPEN)
{
}

VCM::CString CChangesetLinkedTasksNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const HEADERS[] = {L"ID", L"Name", L"Owner", L"State"};
  return nColumn >= 0 && nColumn < 4 ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

bool CChangesetLinkedTasksNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr)
    return true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetReposOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  SetOffline(false);
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> tasks = VRO::CChangesetTaskCalls(*view.GetObject()).List(GetKey());
  VRO::TStreamData record;
  unsigned int nAt = 0;
  for (bool b = tasks.IsOk() && tasks->GetFirst(record, nAt); b; b = tasks->GetNext(record, nAt))
  {
    CStreamTypeNodePtr item = pFactory->GetStreamDataNode(record);
    if (static_cast<CStreamTypeNode*>(item) != nullptr)
      aChildren.Add(static_cast<CNodePtr>(item));
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
