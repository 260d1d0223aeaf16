#pragma once
// Handle of a project item of any kind; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CStreamTypeNode)

} // namespace VWX
} // namespace KOLVEX
