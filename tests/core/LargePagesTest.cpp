// Blocks for large texts: mapped on their own at a large page's start, in
// whole large pages, and brought into memory on several threads only when
// asked and only when large.

#include "VCMLargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using KOLVEX::VCM::AllocateBlock;
using KOLVEX::VCM::CLargePageVector;
using KOLVEX::VCM::FitsLargePages;
using KOLVEX::VCM::FreeBlock;
using KOLVEX::VCM::LARGE_BLOCK_FROM;
using KOLVEX::VCM::POPULATE_FROM;
using KOLVEX::VCM::PopulateBlock;

namespace {

const size_t LARGE_PAGE = size_t(1) << 21;

// The pages of the block the system holds in memory.
size_t ResidentPages(const void* pBlock, size_t nBytes)
{
  const size_t nPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> aResident((nBytes + nPage - 1) / nPage);
  EXPECT_EQ(mincore(const_cast<void*>(pBlock), nBytes, aResident.data()), 0);
  size_t nCount = 0;
  for (unsigned char c : aResident)
    nCount += c & 1;
  return nCount;
}

} // namespace

TEST(LargePages, BlocksFromAMegabyteAreWholeAlignedLargePages)
{
  for (size_t nBytes : {size_t(1000), LARGE_BLOCK_FROM - 1, LARGE_BLOCK_FROM, LARGE_PAGE, LARGE_PAGE + 1,
                        5 * LARGE_PAGE - 3})
  {
    SCOPED_TRACE(testing::Message() << nBytes << " bytes");
    size_t nMapped = 1;
    char* pBlock = static_cast<char*>(AllocateBlock(nBytes, nMapped));
    ASSERT_NE(pBlock, nullptr);
    if (nBytes < LARGE_BLOCK_FROM)
      EXPECT_EQ(nMapped, 0u);
    else
    {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(pBlock) % LARGE_PAGE, 0u);
      EXPECT_EQ(nMapped % LARGE_PAGE, 0u);
      EXPECT_GE(nMapped, nBytes);
      EXPECT_LT(nMapped - nBytes, LARGE_PAGE);
    }
    pBlock[0] = 'a';
    pBlock[nBytes - 1] = 'z';
    EXPECT_EQ(pBlock[0] + pBlock[nBytes - 1], 'a' + 'z');
    FreeBlock(pBlock, nMapped);
  }
}

// Fresh, a large block holds nothing in memory; populated, all of it, and
// it still reads as zeros. A block under the bound is left as it is.
TEST(LargePages, PopulatingBringsInLargeBlocksOnly)
{
  for (size_t nBytes : {POPULATE_FROM - LARGE_PAGE, POPULATE_FROM, POPULATE_FROM + 3 * LARGE_PAGE})
  {
    SCOPED_TRACE(testing::Message() << nBytes << " bytes");
    size_t nMapped = 0;
    char* pBlock = static_cast<char*>(AllocateBlock(nBytes, nMapped));
    ASSERT_NE(pBlock, nullptr);
    ASSERT_EQ(nMapped, nBytes);
    const size_t nPages = nMapped / static_cast<size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(ResidentPages(pBlock, nMapped), 0u);
    PopulateBlock(pBlock, nMapped);
    EXPECT_EQ(ResidentPages(pBlock, nMapped), nBytes >= POPULATE_FROM ? nPages : 0u);
    size_t nNonZero = 0;
    for (size_t k = 0; k < nMapped; k += 4093)
      nNonZero += pBlock[k] != 0;
    EXPECT_EQ(nNonZero, 0u);
    FreeBlock(pBlock, nMapped);
  }
}

// A table takes large pages only where rounding up to them adds at most an
// eighth: a diff's tables of a few hundred thousand lines would otherwise
// hold a good part of its peak in the unused rest of their last page.
TEST(LargePages, TablesTakeLargePagesOnlyWhenTheyFitThem)
{
  const struct
  {
    size_t nBytes;
    bool bFits;
  } aCases[] = {
    {LARGE_BLOCK_FROM - 1, false},
    {800 * 1024, false},
    {LARGE_PAGE - LARGE_PAGE / 9, true},
    {LARGE_PAGE, true},
    {LARGE_PAGE + 1, false},
    {4000000, true},
    {9 * LARGE_PAGE + 1, true},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(testing::Message() << c.nBytes << " bytes");
    EXPECT_EQ(FitsLargePages(c.nBytes), c.bFits);
    CLargePageVector<char> aTable(c.nBytes);
    aTable.back() = 'z';
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aTable.data()) % LARGE_PAGE == 0, c.bFits);
    EXPECT_EQ(aTable.front() + aTable.back(), 'z');
  }
}
