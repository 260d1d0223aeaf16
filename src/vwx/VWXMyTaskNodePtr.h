#pragma once
// Handle of a task of the my-work page; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CMyTaskNode)

} // namespace VWX
} // namespace KOLVEX
