#pragma once
// Large blocks that are filled once (a file's text, its line tables, the id
// table) take a fraction of the page faults and address translations in
// large pages; where the system offers no such pages nothing changes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace KOLVEX {
namespace VCM {

// Storage of nBytes for a block filled once. From LARGE_BLOCK_FROM bytes on
// it is mapped on its own, starting at a large page and in whole large
// pages, so that every page of it is a large one: a fresh process pays for
// each small page it touches (a fault, and clearing, several microseconds
// each on a virtual machine), and the blocks of a pair's texts would
// otherwise take thousands. nMapped is what FreeBlock needs back: the bytes
// mapped (MappedBytes), or 0 for storage from the heap. Returns null when
// there is no memory.
const size_t LARGE_BLOCK_FROM = size_t(1) << 20;
void* AllocateBlock(size_t nBytes, size_t& nMapped);
void FreeBlock(void* pBlock, size_t nMapped);
// What AllocateBlock maps for nBytes: the whole large pages, or 0.
size_t MappedBytes(size_t nBytes);
// Whether a table of nBytes fits whole large pages closely enough to take
// them: rounded up, a table of 800 KB would hold 2 MB in memory, and the
// engine's peak counts every such table (a diff's line starts, lengths and
// hashes, on both files). From LARGE_BLOCK_FROM bytes on, when at most an
// eighth more is mapped than asked for.
bool FitsLargePages(size_t nBytes);

// The same storage for a std::vector, for the tables that fit large pages:
// the engine's per-line tables (line starts, hashes, the id table) are
// blocks filled once as well. Other sizes come from the heap.
template <class T>
struct TLargePageAllocator
{
  typedef T value_type;

  TLargePageAllocator() noexcept {}
  template <class U>
  TLargePageAllocator(const TLargePageAllocator<U>&) noexcept
  {
  }

  T* allocate(size_t nCount)
  {
    if (nCount > SIZE_MAX / sizeof(T))
      throw std::bad_alloc();
    const size_t nBytes = nCount * sizeof(T);
    size_t nMapped = 0;
    void* pBlock = FitsLargePages(nBytes) ? AllocateBlock(nBytes, nMapped) : std::malloc(nBytes > 0 ? nBytes : 1);
    if (pBlock == nullptr)
      throw std::bad_alloc();
    return static_cast<T*>(pBlock);
  }
  void deallocate(T* pBlock, size_t nCount) noexcept
  {
    const size_t nBytes = nCount * sizeof(T);
    FreeBlock(pBlock, FitsLargePages(nBytes) ? MappedBytes(nBytes) : 0);
  }

  template <class U>
  bool operator==(const TLargePageAllocator<U>&) const noexcept
  {
    return true;
  }
  template <class U>
  bool operator!=(const TLargePageAllocator<U>&) const noexcept
  {
    return false;
  }
};

template <class T>
using CLargePageVector = std::vector<T, TLargePageAllocator<T>>;

// Brings a block from AllocateBlock that nothing has written yet into
// memory on several threads at once, from POPULATE_FROM bytes on. Clearing
// fresh pages is most of what filling a large block costs, and a single
// thread writing it would clear each page in turn as it reaches it; several
// threads clear them many times faster. Only for a block about to be filled
// whole: every page of it is taken.
const size_t POPULATE_FROM = size_t(1) << 24;
// For a block from elsewhere (a string's storage) not yet written: asks for
// large pages for the whole large pages inside it, from LARGE_BLOCK_FROM
// bytes on; where the system offers none nothing changes.
void AdviseLargePages(void* pBlock, size_t nBytes);
void PopulateBlock(void* pBlock, size_t nMapped);

} // namespace VCM
} // namespace KOLVEX
