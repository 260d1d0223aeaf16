#include "VWXMergePathInProgressChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_LIST = static_cast<EImageId>(112);

} // namespace

CMergePathInProgressChangesetsNode::CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory,
                                                                       const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(pFactory, NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS, IMG_LIST,
                                         VCM::CString(L"In Progress Changesets"), record,
                                         VDB::MERGE_PATH_CHANGE_IN_PROGRESS)
{
}

// The commands that make sense for all the selected rows at once.
bool CMergePathInProgressChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand,
                                                             const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  switch (nCommand)
  {
  case 20196:
  case 20197:
    return true;
  default:
    return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
