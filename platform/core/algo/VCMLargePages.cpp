#include "VCMLargePages.h"

#include <cstdlib>

namespace KOLVEX {
namespace VCM {

namespace {

const size_t LARGE_PAGE = size_t(1) << 21;

} // namespace

void* AllocateBlock(size_t nBytes, size_t& nMapped)
{
  nMapped = 0;
  if (nBytes < LARGE_BLOCK_FROM)
    return std::malloc(nBytes > 0 ? nBytes : 1);
  const size_t nSize = (nBytes + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  // Mapped one large page longer than needed, then cut to the aligned part.
  void* pMap = mmap(nullptr, nSize + LARGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pMap == MAP_FAILED)
    return nullptr;
  const uintptr_t nMap = reinterpret_cast<uintptr_t>(pMap);
  const uintptr_t nStart = (nMap + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  if (nStart > nMap)
    munmap(pMap, nStart - nMap);
  const uintptr_t nEnd = nMap + nSize + LARGE_PAGE;
  if (nEnd > nStart + nSize)
    munmap(reinterpret_cast<void*>(nStart + nSize), nEnd - (nStart + nSize));
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(nStart), nSize, MADV_HUGEPAGE);
#endif
  nMapped = nSize;
  return reinterpret_cast<void*>(nStart);
}

void FreeBlock(void* pBlock, size_t nMapped)
{
  if (nMapped > 0)
    munmap(pBlock, nMapped);
  else
    std::free(pBlock);
}

} // namespace VCM
} // namespace KOLVEX
