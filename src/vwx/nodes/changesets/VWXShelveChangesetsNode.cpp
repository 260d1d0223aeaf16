/*
 * Fills a stream's list of shelved changesets. A refresh takes the stream's online view from the
 * node's factory, opens an enumeration for the stream's ID and turns each record into a child node
 * that the same factory supplies. Headers and column count use the column numbers declared in
 * CShelveChangesetNode, so a change there changes this list too.
 */
#include "VWXShelveChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXShelveChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);

} // namespace

CShelveChangesetsNode::CShelveChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SHELVE_CHANGESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS, VCM::CString(L"Shelved Changesets"),
          STYLE_CAN_OPEN)
{
  SetListColWidth(CShelveChangesetNode::N_DESC_COL, -2);
}

VCM::CString CShelveChangesetsNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? CNode::GetListColTxt(0) : VCM::CString();
}

int CShelveChangesetsNode::GetListColCount() const
{
  // Date is the last column, so 3 + 1 gives four, numbered 0 to 3; a column placed after it has to
  // be counted here.
  return CShelveChangesetNode::N_DATE_COL + 1;
}

VCM::CString CShelveChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CShelveChangesetNode::N_REFNO_COL:
    return VCM::CString(L"Ref No");
  case CShelveChangesetNode::N_CLIENT_COL:
    return VCM::CString(L"Client");
  case CShelveChangesetNode::N_DESC_COL:
    return VCM::CString(L"Description");
  case CShelveChangesetNode::N_DATE_COL:
    return VCM::CString(L"Date");
  default:
    return VCM::CString();
  }
}

bool CShelveChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    // The result is true on every path, so only this flag tells an offline list from an empty one.
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumShelveChanges(pFactory->GetStream().nID);
  if (!changes.IsOk())
    return true;
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    aChildren.Add(CNodePtr(pFactory->GetShelveChangesetNode(change)));
  // The early returns come before an enumeration is open; a return added inside the loop would
  // skip this release.
  changes->Release();
  return true;
}

void CShelveChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
