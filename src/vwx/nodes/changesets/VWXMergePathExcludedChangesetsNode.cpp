/*
 * Feeds the shared base list the excluded state, by which the base reads its rows.
 */
#include "VWXMergePathExcludedChangesetsNode.h"

#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;
const EImageId IMG_LIST = static_cast<EImageId>(27);

} // namespace

// Merging is not among the commands in braces, so OnListMultiUpdateUI answers false for it here;
// several rows must move to unmerged or pending first.
CMergePathExcludedChangesetsNode::CMergePathExcludedChangesetsNode(CReposNodeFactory* pFactory,
                                                                   const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(pFactory, NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS, IMG_LIST,
                                         VCM::CString(L"Excluded Changesets"), record, VDB::MERGE_PATH_CHANGE_EXCLUDED,
                                         {TRow::ID_MOVE_TO_UNMERGED, TRow::ID_MOVE_TO_PENDING})
{
}

} // namespace VWX
} // namespace KOLVEX
