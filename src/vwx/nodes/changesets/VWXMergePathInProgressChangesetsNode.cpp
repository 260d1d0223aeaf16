/*
 * Feeds the shared base list the in-progress state, by which the base reads its rows.
 */
#include "VWXMergePathInProgressChangesetsNode.h"

#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;
const EImageId IMG_LIST = static_cast<EImageId>(112);

} // namespace

// The braces name what several selected rows can do together: go back to unmerged or to pending,
// but not be merged from here.
CMergePathInProgressChangesetsNode::CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory,
                                                                       const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(
      pFactory, NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS, IMG_LIST, VCM::CString(L"In Progress Changesets"), record,
      VDB::MERGE_PATH_CHANGE_IN_PROGRESS, {TRow::ID_MOVE_TO_UNMERGED, TRow::ID_MOVE_TO_PENDING})
{
}

} // namespace VWX
} // namespace KOLVEX
