#pragma once
// Handle of a workspace file node; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CMappingFileNode)

} // namespace VWX
} // namespace KOLVEX
