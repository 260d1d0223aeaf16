#pragma once
// Handle of a repository node; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CReposNode)

} // namespace VWX
} // namespace KOLVEX
