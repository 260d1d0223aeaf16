/*
 * Builds an openable node with a fixed caption; the key handed to the keyed base ties it to its
 * item.
 */
#include "VWXStreamTypeChildReleasesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeChildReleasesNode::CStreamTypeChildReleasesNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_STREAM_TYPE_CHILD_RELEASES, pFactory, nKey, VCM::CString(L"Releases"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
