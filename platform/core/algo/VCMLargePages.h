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

// Storage of nBytes for a block filled once. From LARGE_BLOCK_FROM bytes on
// it is mapped on its own, starting at a large page and in whole large
// pages, so that every page of it is a large one: a fresh process pays for
// each small page it touches (a fault, and clearing), and the blocks of a
// pair's texts would otherwise take thousands. nMapped is what FreeBlock
// needs back: the bytes mapped, or 0 for storage from the heap. Returns
// null when there is no memory.
const size_t LARGE_BLOCK_FROM = size_t(1) << 20;
void* AllocateBlock(size_t nBytes, size_t& nMapped);
void FreeBlock(void* pBlock, size_t nMapped);

} // namespace VCM
} // namespace KOLVEX
