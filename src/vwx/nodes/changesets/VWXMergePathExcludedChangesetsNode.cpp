#include "VWXMergePathExcludedChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_LIST = static_cast<EImageId>(27);

} // namespace

CMergePathExcludedChangesetsNode::CMergePathExcludedChangesetsNode(CReposNodeFactory* pFactory,
                                                                   const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(pFactory, NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS, IMG_LIST,
                                         VCM::CString(L"Excluded Changesets"), record, VDB::MERGE_PATH_CHANGE_EXCLUDED)
{
}

// The commands that make sense for all the selected rows at once.
bool CMergePathExcludedChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand,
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
