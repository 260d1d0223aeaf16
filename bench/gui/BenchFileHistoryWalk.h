#pragma once
// One walk of a stream file's history enumeration, from its first entry to
// its last, and its release: what the history benchmarks measure against.

#include "VROFileHistoryEnum.h"
#include "VROHistoryItem.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"

#include <cstdint>

namespace KOLVEX {
namespace BENCH {

// The entries walked; 0 offline or when the server hands out no history.
inline int WalkFileHistory(VRO::CReposViewProxy* pView, uint32_t nStreamID, uint32_t nFileID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> online = pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    online.IsOk() ? online->GetFileHistoryEnum(nStreamID, nFileID, 0) : VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>();
  VRO::THistoryItem entry;
  unsigned int nAt = 0;
  int nEntries = 0;
  for (bool b = history.IsOk() && history->GetFirst(entry, nAt); b; b = history->GetNext(entry, nAt))
    ++nEntries;
  if (history.IsOk())
    history->Release();
  return nEntries;
}

} // namespace BENCH
} // namespace KOLVEX
