/*
 * Passes recorded calls straight on, within Record, to one observer shared by the whole program.
 */
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

CNodeCallLog::TObserver s_pfnObserver = nullptr;

} // namespace

void CNodeCallLog::SetObserver(TObserver pfnObserver)
{
  // Replaces any earlier observer; observers do not chain.
  s_pfnObserver = pfnObserver;
}

void CNodeCallLog::Record(const CNode* pNode, const char* pszCall)
{
  if (s_pfnObserver != nullptr)
    s_pfnObserver(pNode, pszCall);
}

} // namespace VWX
} // namespace KOLVEX
