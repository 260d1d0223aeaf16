/*
 * Feeds the shared base list the pending state, by which the base reads its rows.
 */
#include "VWXMergePathPendingChangesetsNode.h"

#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;
const EImageId IMG_LIST = static_cast<EImageId>(112);

} // namespace

// Several pending rows can be merged at once or moved to each of the other three states; moving to
// pending is left out, since they are already there.
CMergePathPendingChangesetsNode::CMergePathPendingChangesetsNode(CReposNodeFactory* pFactory,
                                                                 const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(
      pFactory, NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS, IMG_LIST, VCM::CString(L"Pending Changesets"), record,
      VDB::MERGE_PATH_CHANGE_PENDING,
      {TRow::ID_MERGE, TRow::ID_MOVE_TO_EXCLUDED, TRow::ID_MOVE_TO_UNMERGED, TRow::ID_MOVE_TO_IN_PROGRESS})
{
}

} // namespace VWX
} // namespace KOLVEX
