/*
 * Fills a tree leaf by asking the server for its shelved changesets and keeping those whose client
 * name matches that of the connection. Access to the server starts at ConnectionOf, which goes
 * from the factory through its repository view to the connection. OnlineView and OwnClientName
 * build on it, and DoRefreshEx uses them in order: connection, live view, enumeration, then the
 * name filter. The rows are nodes the factory hands out, and this list takes its column numbers
 * from their class. The tree text shows how many rows there are, and tree commands are declined.
 */
#include "VWXMyShelvesetsNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXMyShelvesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileRules.h"
#include "VWXUnshelveRules.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);

// Null when the factory, its view or the view's connection is missing, so callers need a single
// test.
VRM::IConnectionProxyBase* ConnectionOf(const CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetProxy() : nullptr;
}

} // namespace

CMyShelvesetsNode::CMyShelvesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_SHELVESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS, VCM::CString(L"My Shelved Changesets"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
  SetListColWidth(CMyShelvesetNode::N_COL_DISPLAY, -2);
}

VCM::CString CMyShelvesetsNode::GetTreeTxt() const
{
  // GetChildCount cannot be called on a const node, hence the cast. Three rows give "My Shelved
  // Changesets (3)"; none give the bare name without "(0)".
  const int nCount = const_cast<CMyShelvesetsNode*>(this)->GetChildCount();
  if (nCount <= 0)
    return VCM::CString(L"My Shelved Changesets");
  VCM::CString strText;
  strText.DoFormatUnicode(L"My Shelved Changesets (%d)", nCount);
  return strText;
}

int CMyShelvesetsNode::GetListColCount() const
{
  // The user column is the last, numbered 3 from zero, so the count is 4. A column added after it
  // must be counted here and named in GetListColHeader.
  return CMyShelvesetNode::N_COL_USER + 1;
}

VCM::CString CMyShelvesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CMyShelvesetNode::N_COL_REF:
    return VCM::CString(L"Reference");
  case CMyShelvesetNode::N_COL_DISPLAY:
    return VCM::CString(L"Description");
  case CMyShelvesetNode::N_COL_STREAM:
    return VCM::CString(L"Stream");
  case CMyShelvesetNode::N_COL_USER:
    return VCM::CString(L"User");
  default:
    return VCM::CString();
  }
}

bool CMyShelvesetsNode::OnTreeUpdateUI(unsigned int)
{
  return false;
}

bool CMyShelvesetsNode::OnTreeCmd(unsigned int, CPerspectivePtr)
{
  return false;
}

bool CMyShelvesetsNode::OnlyDisplayedWithChildren() const
{
  return true;
}

void CMyShelvesetsNode::OnNotifications(unsigned int)
{
  RefreshParents(0, true, true);
}

void CMyShelvesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

VRW::TObjectInvokeRef<VRO::CReposView> CMyShelvesetsNode::OnlineView(const CReposNodeFactory* pFactory)
{
  VRM::IConnectionProxyBase* pConnection = ConnectionOf(pFactory);
  if (pConnection == nullptr || !pConnection->IsConnected())
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  return pFactory->GetReposView()->GetReposViewOnline();
}

VCM::CString CMyShelvesetsNode::OwnClientName(const CReposNodeFactory* pFactory)
{
  VRM::IConnectionProxyBase* pConnection = ConnectionOf(pFactory);
  return pConnection != nullptr ? CStreamFileRules::OwnLockName(pConnection->GetServerInfo()) : VCM::CString();
}

bool CMyShelvesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRM::IConnectionProxyBase* pConnection = ConnectionOf(pFactory);
  if (pConnection == nullptr || !pConnection->IsConnected())
    return true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pFactory);
  if (!view.IsOk())
  {
    // The connection is up here, yet no view could be had, which is what sets this case apart from
    // the empty list above.
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumShelveChanges(0);
  if (!changes.IsOk())
    return true;
  // Taken once before the loop, as the name is the same for each row compared.
  const VCM::CString strOwn = OwnClientName(pFactory);
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
  {
    // The enumeration is not limited to one user, so the rows of others are dropped here.
    if (!CUnshelveRules::SameClient(change.pszClientName, strOwn))
      continue;
    CMyShelvesetNodePtr node = pFactory->GetMyShelvesetNode(change);
    aChildren.Add(CNodePtr(node));
    // The record has just been read from the server, so the row needs no refresh of its own.
    node->SetDirty(false);
  }
  changes->Release();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
