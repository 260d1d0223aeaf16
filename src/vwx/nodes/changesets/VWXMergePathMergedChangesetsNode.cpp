/*
 * Lists what a merge rule has already brought into its destination stream. DoRefreshEx takes a
 * server view, asks it for the destination's submitted changesets linked with the source, and has
 * the destination stream's factory make the nodes. Columns, headers and sort order are borrowed
 * from CChangesetNode, so the rows read like other changeset rows. Without a view the node is
 * marked offline and gets no rows.
 */
#include "VWXMergePathMergedChangesetsNode.h"

#include "KVXBaseException.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MERGED = static_cast<EImageId>(110);
// EnumSubmittedChanges' filter kind of the changesets linked with another
// stream.
const uint32_t FILTER_LINKED = 2;

// A failed release ends here, so it cannot undo a refresh whose rows are already in aChildren.
void ReleaseEnum(VRO::CChangeEnum& changes)
{
  try
  {
    changes.Release();
  }
  catch (const EBaseException&)
  {
    // The line went: the server drops the object with the session.
  }
}

} // namespace

CMergePathMergedChangesetsNode::CMergePathMergedChangesetsNode(CReposNodeFactory* pFactory,
                                                               const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_MERGED_CHANGESETS, pFactory, IMG_MERGED, record,
                                 VCM::CString(L"Merged Changesets"), STYLE_CAN_OPEN)
{
  SetMultiSelect(true);
}

VCM::CString CMergePathMergedChangesetsNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

int CMergePathMergedChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  // CompareRows tells by its return value whether it settled the order, which it leaves in nOrder;
  // otherwise CNode decides.
  int nOrder = 0;
  return CChangesetNode::CompareRows(a, b, nColumn, nOrder) ? nOrder : CNode::Sort(a, b, nColumn);
}

int CMergePathMergedChangesetsNode::GetListColCount() const
{
  return CChangesetNode::N_DATE_COL + 1;
}

VCM::CString CMergePathMergedChangesetsNode::GetListColHeader(int nColumn) const
{
  return nColumn < GetListColCount() ? CChangesetNode::GetRowColumnHeader(nColumn) : VCM::CString();
}

// The destination's changesets linked with the source; only those that
// record what they took in are merges.
bool CMergePathMergedChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  ++m_nReads;
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
  SetOffline(!view.IsOk());
  if (!view.IsOk())
    return true;
  const VRO::TMergePath& rule = GetRecord();
  // The destination is the stream being listed and the source the linked one; the unmerged list
  // asks with the two the other way round.
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view->EnumSubmittedChanges(rule.nDstStreamID, FILTER_LINKED, rule.nSrcStreamID, false, VCM::CString());
  if (!changes.IsOk())
    return true;
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  CStreamNode* pStream = pStreams != nullptr && pStreams->GetByID(rule.nDstStreamID, stream)
                           ? static_cast<CStreamNode*>(pFactory->GetStreamNode(stream))
                           : nullptr;
  if (CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr)
  {
    VRO::TChange change;
    for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    {
      // Id 57 with two integration records gets a row; id 58 with none is passed over, as is
      // anything with id 0.
      if (change.nID != 0 && change.aIntegs.GetCount() != 0)
        aChildren.Add(CNodePtr(pStreamFactory->GetChangesetNode(change)));
    }
  }
  // Also reached when no stream factory was found, so the enumeration is let go even if no row was
  // made.
  ReleaseEnum(*changes.GetObject());
  return true;
}

void CMergePathMergedChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
