#pragma once
// Handle of a feature node; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CFeatureNode)

} // namespace VWX
} // namespace KOLVEX
