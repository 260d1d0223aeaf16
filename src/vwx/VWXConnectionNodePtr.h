#pragma once
// Handle of the node of one server connection; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CConnectionNode)

} // namespace VWX
} // namespace KOLVEX
