#pragma once
// Handle of a workspace folder node; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CMappingFolderNode)

} // namespace VWX
} // namespace KOLVEX
