/*
 * Builds the openable "Shared Folders" node of one stream, made with the stream's factory, not the
 * repository's.
 */
#include "VWXComponentsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CComponentsNode::CComponentsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_COMPONENTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Shared Folders"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
