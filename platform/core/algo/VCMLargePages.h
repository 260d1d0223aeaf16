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

// Brings a block from AllocateBlock that nothing has written yet into
// memory on several threads at once, from POPULATE_FROM bytes on. Clearing
// fresh pages is most of what filling a large block costs, and a single
// thread writing it would clear each page in turn as it reaches it; several
// threads clear them many times faster. Only for a block about to be filled
// whole: every page of it is taken.
const size_t POPULATE_FROM = size_t(1) << 24;
void PopulateBlock(void* pBlock, size_t nMapped);

} // namespace VCM
} // namespace KOLVEX
