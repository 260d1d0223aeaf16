#pragma once
// Handle of a file result of the consistency check; never owns it.

#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

KOLVEX_VWX_TYPED_NODE_PTR(CConsistencyResultFileNode)

} // namespace VWX
} // namespace KOLVEX
