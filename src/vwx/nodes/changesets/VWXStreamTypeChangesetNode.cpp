/*
 * Passes the record and its name to the record node as a tree leaf, and keeps the caller's flag
 * beside them.
 */
#include "VWXStreamTypeChangesetNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeChangesetNode::CStreamTypeChangesetNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record, bool bFlag)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_TYPE_CHANGESET, pFactory, record, record.strName, STYLE_TREE_LEAF),
    m_bFlag(bFlag)
{
}

} // namespace VWX
} // namespace KOLVEX
