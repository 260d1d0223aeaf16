/*
 * Lists the shelved changesets of a stream chosen through SetParams, followed by its changesets in
 * review. The node itself belongs to the repository's factory, while its rows come from the stream
 * factory it was given. Those rows are CShelveChangesetNode objects with a column order of their
 * own, so this node supplies their texts in GetChildListColTxt to match its own headers.
 */
#include "VWXUnshelveChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXShelveChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);

// The changesets of one enumeration as the stream's shelveset nodes; the
// enumeration is let go, as the server keeps it until then.
void AddAll(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes, CStreamNodeFactory& factory,
            VCM::CArray<CNodePtr>& aChildren)
{
  if (!changes.IsOk())
    return;
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    aChildren.Add(CNodePtr(factory.GetShelveChangesetNode(change)));
  changes->Release();
}

} // namespace

CUnshelveChangesetsNode::CUnshelveChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_UNSHELVE_CHANGESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS, VCM::CString(L"Shelved Changesets"),
          STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
  SetListColWidth(N_COL_DESCRIPTION, -2);
}

void CUnshelveChangesetsNode::SetParams(uint32_t nStreamID, CStreamNodeFactory* pStreamFactory)
{
  // The old rows were made for the previous stream and its factory, so they go before either is
  // replaced.
  Empty();
  m_nStreamID = nStreamID;
  m_pStreamFactory = pStreamFactory;
}

int CUnshelveChangesetsNode::GetListColCount() const
{
  // Client has to stay the highest column number, as the count is derived from it.
  return N_COL_CLIENT + 1;
}

VCM::CString CUnshelveChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case N_COL_REF:
    return VCM::CString(L"Ref No");
  case N_COL_DESCRIPTION:
    return VCM::CString(L"Description");
  case N_COL_CLIENT:
    return VCM::CString(L"Client");
  default:
    return VCM::CString();
  }
}

VCM::CString CUnshelveChangesetsNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  // The type check is what makes the cast valid; a null child or one of another type gets the base
  // class's text.
  const CShelveChangesetNode* pRow = child && child->GetType() == NODE_TYPE_SHELVE_CHANGESET
                                       ? static_cast<const CShelveChangesetNode*>(static_cast<CNode*>(child))
                                       : nullptr;
  if (pRow == nullptr)
    return CNode::GetChildListColTxt(child, nColumn);
  switch (nColumn)
  {
  case N_COL_REF:
    return pRow->GetRefText();
  case N_COL_DESCRIPTION:
    return pRow->GetChange().pszDescription;
  case N_COL_CLIENT:
    return pRow->GetChange().pszClientName;
  default:
    return VCM::CString();
  }
}

bool CUnshelveChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // With no stream factory there is no server to ask, so the list stays empty without being marked
  // offline.
  if (m_pStreamFactory == nullptr)
    return true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(m_pStreamFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  // AddAll releases the first enumeration before the second is opened. If one is refused, the rows
  // of the other still appear.
  AddAll(view->EnumShelveChanges(m_nStreamID), *m_pStreamFactory, aChildren);
  AddAll(view->EnumReviewChanges(m_nStreamID), *m_pStreamFactory, aChildren);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
