#include "VWXChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VWXChangesetItemNode.h"
#include "VWXPerspective.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

CChangesetNode::CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CHANGESET, pFactory, change)
{
}

// The columns of the changeset lists: ID text, description, client, date.
VCM::CString CChangesetNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetChange();
  switch (nColumn)
  {
  case 0:
    return change.pszID;
  case 1:
    return VCM::GetBriefDescription(change.pszDescription, false);
  case 2:
    return change.pszClientName;
  case 3:
    return change.oTimestamp.IsSet() ? change.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  default:
    return VCM::CString();
  }
}

// Offline, or when the server refuses, the list stays empty.
bool CChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
    view.IsOk() ? view->GetChangeItemEnum(GetChange().pszID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetChangesetItemNode(item)));
  return true;
}

bool CChangesetNode::OnListActivateItem(CPerspectivePtr perspective)
{
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !perspective)
    return false;
  CStreamChangesetDlgNodePtr dialog = pFactory->GetStreamChangesetDlgNode(GetChange(), CHANGESET_DLG_VIEW);
  if (static_cast<CStreamChangesetDlgNode*>(dialog) == nullptr)
    return false;
  perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
