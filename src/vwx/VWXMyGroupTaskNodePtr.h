#pragma once
// Handle of a group task of the my-work page; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CMyGroupTaskNode)

} // namespace VWX
} // namespace KOLVEX
