/*
 * Builds an openable node with the fixed caption "Search Results"; it adds no state and no
 * overrides to the base node.
 */
#include "VWXStreamSearchResultsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamSearchResultsNode::CStreamSearchResultsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAM_SEARCH_RESULTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Search Results"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
