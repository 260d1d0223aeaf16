/*
 * Defines the mismatch trace outside the template header, so that users of typed handles need not
 * include the debug trace.
 */
#include "VWXTypedNodePtr.h"

#include "VCMDebugTrace.h"

namespace KOLVEX {
namespace VWX {

void TraceNodeHandleMismatch(const char* pszNodeClass, const char* pszHandleClass, int nType)
{
  VCM::CDebugTrace(32, __FILE__, __LINE__)
    .Trace("a node of class %s (type %d) asked for as %s: empty handle", pszNodeClass, nType, pszHandleClass);
}

} // namespace VWX
} // namespace KOLVEX
