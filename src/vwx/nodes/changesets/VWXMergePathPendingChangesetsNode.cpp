#include "VWXMergePathPendingChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_LIST = static_cast<EImageId>(112);

} // namespace

CMergePathPendingChangesetsNode::CMergePathPendingChangesetsNode(CReposNodeFactory* pFactory,
                                                                 const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(pFactory, NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS, IMG_LIST,
                                         VCM::CString(L"Pending Changesets"), record, VDB::MERGE_PATH_CHANGE_PENDING)
{
}

// The commands that make sense for all the selected rows at once.
bool CMergePathPendingChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand,
                                                          const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  switch (nCommand)
  {
  case 20193:
  case 20195:
  case 20196:
  case 20198:
    return true;
  default:
    return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
