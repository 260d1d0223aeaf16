#pragma once
// Handle of the root node of the node tree; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CRootNode)

} // namespace VWX
} // namespace KOLVEX
