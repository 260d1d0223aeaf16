/*
 * Lists the changesets that the server holds for the workspaces of one stream. DoRefreshEx
 * enumerates them by the stream's number and has the factory make a CServerCurrentChangesetNode
 * for each. That class also defines the columns used here, so its cell texts and the headers of
 * this node must change together.
 */
#include "VWXServerCurrentChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXServerCurrentChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);

} // namespace

CServerCurrentChangesetsNode::CServerCurrentChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SERVER_CURRENT_CHANGESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS,
          VCM::CString(L"Local Changesets"), STYLE_CAN_OPEN)
{
  SetListColWidth(CServerCurrentChangesetNode::N_DESC_COL, -2);
}

VCM::CString CServerCurrentChangesetsNode::GetListColTxt(int nColumn)
{
  // This answers for the node's own row, which has a text in the first column alone. Client and
  // description of the listed changesets come from their own nodes.
  return nColumn == 0 ? CNode::GetListColTxt(0) : VCM::CString();
}

int CServerCurrentChangesetsNode::GetListColCount() const
{
  // The description is the last column, with index 1, which makes two columns.
  return CServerCurrentChangesetNode::N_DESC_COL + 1;
}

VCM::CString CServerCurrentChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CServerCurrentChangesetNode::N_CLIENT_COL:
    return VCM::CString(L"Client");
  case CServerCurrentChangesetNode::N_DESC_COL:
    return VCM::CString(L"Description");
  default:
    return VCM::CString();
  }
}

bool CServerCurrentChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // The constructor accepts no other kind of factory, which is what makes this unchecked cast
  // hold.
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumCurrentChanges(pFactory->GetStream().nID);
  if (!changes.IsOk())
    return true;
  VRO::TChange change;
  // An enumeration without changes fails at GetFirst, so the loop adds nothing and the refresh
  // still reports true.
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    aChildren.Add(CNodePtr(pFactory->GetServerCurrentChangesetNode(change)));
  changes->Release();
  return true;
}

void CServerCurrentChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  // The new filter object goes straight to SetFilterObject and is not kept in this class.
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
