#pragma once
// Large blocks that are filled once (a file's text, its line tables, the id
// table's slots) take a fraction of the page faults and address translations
// in large pages. Only memory not touched yet is affected, so ask right after
// allocating; where the system offers no such pages nothing changes.

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace KOLVEX {
namespace VCM {

inline void AskForLargePages(const void* pBlock, size_t nBytes)
{
#ifdef MADV_HUGEPAGE
  const uintptr_t LARGE_PAGE = uintptr_t(1) << 21;
  uintptr_t nFirst = (reinterpret_cast<uintptr_t>(pBlock) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  uintptr_t nEnd = (reinterpret_cast<uintptr_t>(pBlock) + nBytes) & ~(LARGE_PAGE - 1);
  if (nEnd > nFirst)
    madvise(reinterpret_cast<void*>(nFirst), nEnd - nFirst, MADV_HUGEPAGE);
#else
  (void)pBlock;
  (void)nBytes;
#endif
}

} // namespace VCM
} // namespace KOLVEX
