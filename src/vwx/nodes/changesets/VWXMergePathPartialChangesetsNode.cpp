#include "VWXMergePathPartialChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

// EnumSubmittedChanges' filter kind of the partly merged changesets.
const uint32_t FILTER_PARTIAL = 13;

} // namespace

CMergePathPartialChangesetsNode::CMergePathPartialChangesetsNode(CReposNodeFactory* pFactory,
                                                                 const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNode(pFactory, record, NODE_TYPE_MERGE_PATH_PARTIAL_CHANGESETS,
                                     VCM::CString(L"Partial Changesets"), FILTER_PARTIAL)
{
}

} // namespace VWX
} // namespace KOLVEX
