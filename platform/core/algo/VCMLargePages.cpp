#include "VCMLargePages.h"

#include "VCMRunShares.h"

#include <cstdlib>
#include <sys/mman.h>

namespace KOLVEX {
namespace VCM {

namespace {

const size_t LARGE_PAGE = size_t(1) << 21;
const size_t SMALL_PAGE = size_t(1) << 12;
// Each thread clears at least this much; more than this many rarely help.
const size_t POPULATE_SHARE_FROM = size_t(1) << 23;
const unsigned int MOST_POPULATE_THREADS = 8;

} // namespace

size_t MappedBytes(size_t nBytes)
{
  return nBytes < LARGE_BLOCK_FROM ? 0 : (nBytes + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
}

bool FitsLargePages(size_t nBytes)
{
  return nBytes >= LARGE_BLOCK_FROM && MappedBytes(nBytes) - nBytes <= nBytes / 8;
}

void* AllocateBlock(size_t nBytes, size_t& nMapped)
{
  nMapped = 0;
  const size_t nSize = MappedBytes(nBytes);
  if (nSize == 0)
    return std::malloc(nBytes > 0 ? nBytes : 1);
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

void AdviseLargePages(void* pBlock, size_t nBytes)
{
#ifdef MADV_HUGEPAGE
  if (nBytes < LARGE_BLOCK_FROM)
    return;
  const uintptr_t nFrom = (reinterpret_cast<uintptr_t>(pBlock) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const uintptr_t nTo = (reinterpret_cast<uintptr_t>(pBlock) + nBytes) & ~(LARGE_PAGE - 1);
  if (nTo > nFrom)
    madvise(reinterpret_cast<void*>(nFrom), nTo - nFrom, MADV_HUGEPAGE);
#else
  (void)pBlock;
  (void)nBytes;
#endif
}

void FreeBlock(void* pBlock, size_t nMapped)
{
  if (nMapped > 0)
    munmap(pBlock, nMapped);
  else
    std::free(pBlock);
}

void PopulateBlock(void* pBlock, size_t nMapped)
{
  if (nMapped < POPULATE_FROM)
    return;
  const size_t nPages = nMapped / LARGE_PAGE;
  const unsigned int nShares = static_cast<unsigned int>(
    std::min<size_t>(std::min<size_t>(CoreCount(), MOST_POPULATE_THREADS), nMapped / POPULATE_SHARE_FROM));
  char* const pStart = static_cast<char*>(pBlock);
  RunShares(nShares, [=](unsigned int nShare) {
    char* const pFrom = pStart + nPages * nShare / nShares * LARGE_PAGE;
    char* const pTo = pStart + nPages * (nShare + 1) / nShares * LARGE_PAGE;
    // A write to every small page: where the system gave no large page,
    // each small one is still brought in here. The pages are fresh, so
    // writing a zero changes nothing.
    for (char* p = pFrom; p < pTo; p += SMALL_PAGE)
      *static_cast<volatile char*>(p) = 0;
  });
}

} // namespace VCM
} // namespace KOLVEX
