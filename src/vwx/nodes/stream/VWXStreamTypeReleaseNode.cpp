/*
 * Builds a leaf node from a release's record; the caption is the record's name as it stood at
 * construction.
 */
#include "VWXStreamTypeReleaseNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeReleaseNode::CStreamTypeReleaseNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_TYPE_RELEASE, pFactory, record, record.strName, STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
