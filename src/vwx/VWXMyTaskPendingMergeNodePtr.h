#pragma once
// Handle of a pending merge of the my-work page; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CMyTaskPendingMergeNode)

} // namespace VWX
} // namespace KOLVEX
