/*
 * Lists source changesets by a filter over the submitted ones instead of by a stored merge state.
 * The base class does the reading and the commands; the code here supplies the query through
 * EnumChanges and the filter kind it uses.
 */
#include "VWXMergePathUnmergedChangesetsNode.h"

#include "VROReposView.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;
const EImageId IMG_LIST = static_cast<EImageId>(27);
// EnumSubmittedChanges' filter kind of the changesets not merged along a
// rule.
const uint32_t FILTER_UNMERGED = 4;

} // namespace

CMergePathUnmergedChangesetsNode::CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory,
                                                                   const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNode(pFactory, record, NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS,
                                     VCM::CString(L"Unmerged Changesets"), FILTER_UNMERGED)
{
}

// Whatever the filter kind, the rows carry the unmerged state and the same commands, so a derived
// list differs only in node type, title and query.
CMergePathUnmergedChangesetsNode::CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory,
                                                                   const VRO::TMergePath& record, TNodeType nType,
                                                                   const VCM::CString& strTitle, uint32_t nFilterKind)
  : CMergePathUnmergedChangesetsNodeBase(
      pFactory, nType, IMG_LIST, strTitle, record, VDB::MERGE_PATH_CHANGE_UNMERGED,
      {TRow::ID_MERGE, TRow::ID_MOVE_TO_EXCLUDED, TRow::ID_MOVE_TO_PENDING, TRow::ID_MOVE_TO_IN_PROGRESS}),
    m_nFilterKind(nFilterKind)
{
}

// Called by the base's DoRefreshEx, which checks the result and releases it. The source is listed
// and the destination is the stream it is measured against.
VRW::TObjectInvokeRef<VRO::CChangeEnum> CMergePathUnmergedChangesetsNode::EnumChanges(VRO::CReposView& view)
{
  const VRO::TMergePath& rule = GetRecord();
  return view.EnumSubmittedChanges(rule.nSrcStreamID, m_nFilterKind, rule.nDstStreamID, false, VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
