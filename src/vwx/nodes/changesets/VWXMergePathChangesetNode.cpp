#include "VWXMergePathChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathChangesetNode::CMergePathChangesetNode(CStreamNodeFactory* pFactory, const VRO::TMergePath& mergePath,
                                                 const VRO::TChange& change, VDB::TMergePathChangeState nState)
  : CChangeRecordNode(NODE_TYPE_MERGE_PATH_CHANGESET, pFactory, change), m_tMergePath(mergePath), m_nState(nState)
{
}

} // namespace VWX
} // namespace KOLVEX
