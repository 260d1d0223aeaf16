// The chunked array a fetched list keeps its records in, and the pool its
// blocks come from and go back to.

#include "KVXArrayIndexOutOfRange.h"
#include "VCMArray.h"
#include "VCMBlockPool.h"
#include "VCMChunkedArray.h"
#include "VCMString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using KOLVEX::EArrayIndexOutOfRange;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CBlockPool;
using KOLVEX::VCM::CChunkedArray;
using KOLVEX::VCM::CString;

namespace {

// A record of the size of a list's: several texts, each a heap block.
struct TRow
{
  // Left at zero until filled, so a freshly built row differs from the filled rows whose number is
  // not zero.
  unsigned int nID = 0;
  CString strName;
  CString strNote;
  CArray<unsigned int> aLinks;
};

// The texts and the link derive from nID or are fixed, so a check can work out what an element
// must hold: Row(3) is named "row 3" and links to 6.
TRow Row(unsigned int nID)
{
  TRow row;
  row.nID = nID;
  row.strName = CString(L"row ") + std::to_wstring(nID);
  row.strNote = L"a note long enough not to fit inside the string itself";
  row.aLinks.Add(nID * 2);
  return row;
}

// Reads through the index operator from 0 up to the count, so an index the array wrongly refuses
// shows here as an exception.
std::vector<unsigned int> IDs(const CChunkedArray<TRow>& a)
{
  std::vector<unsigned int> v;
  for (int i = 0; i < a.GetCount(); ++i)
    v.push_back(a[i].nID);
  return v;
}

// Sizes and indexes below are written in terms of this, so the block borders are met whatever the
// size of a row.
constexpr int PER_BLOCK = CChunkedArray<TRow>::PER_BLOCK;

TEST(ChunkedArray, ElementsStayWhereTheyWereBuiltWhileTheArrayGrows)
{
  CBlockPool pool;
  CChunkedArray<TRow> a(pool);
  std::vector<const TRow*> aWhere;
  // Ten full blocks and three elements more, which makes eleven blocks with the last one partly
  // filled.
  const int nCount = 10 * PER_BLOCK + 3;
  for (int i = 0; i < nCount; ++i)
  {
    // The reference names the element inside the array. Its address is noted at once and compared
    // after all the growth, so an array that moved its elements to grow would fail.
    TRow& row = a.Append();
    row = Row(static_cast<unsigned int>(i));
    aWhere.push_back(&row);
  }
  ASSERT_EQ(a.GetCount(), nCount);
  EXPECT_EQ(a.GetBlockCount(), 11) << "as many blocks as the elements fill, no spare one";
  for (int i = 0; i < nCount; ++i)
  {
    ASSERT_EQ(&a[i], aWhere[static_cast<size_t>(i)]) << "element " << i << " moved";
    ASSERT_EQ(a[i].nID, static_cast<unsigned int>(i));
    ASSERT_EQ(a[i].strName, CString(L"row ") + std::to_wstring(i));
    ASSERT_EQ(a[i].aLinks[0], static_cast<unsigned int>(2 * i));
  }
}

TEST(ChunkedArray, IndexesOutsideTheElementsThrow)
{
  CBlockPool pool;
  CChunkedArray<TRow> a(pool);
  EXPECT_THROW(a[0], EArrayIndexOutOfRange);
  a.Add(Row(1));
  // With one element, 0 is the one valid index; both its neighbours must throw.
  EXPECT_THROW(a[-1], EArrayIndexOutOfRange);
  EXPECT_THROW(a[1], EArrayIndexOutOfRange);
  EXPECT_EQ(a[0].nID, 1u);
}

// Removal across block borders, as deleting a record of a fetched list or
// dropping a refused one does.
TEST(ChunkedArray, RemovalMovesTheLaterElementsDownAcrossBlocks)
{
  struct TCase
  {
    const char* pszName;
    int nIndex;
    int nRemoved;
    bool bRemoves;
  };
  // Three blocks, the last holding five elements. Removing the whole tail from PER_BLOCK on leaves
  // exactly one full block.
  const int nCount = 2 * PER_BLOCK + 5;
  // The range over a border takes the last two elements of the first block and the first two of
  // the second. A range that runs past the end is refused whole, not cut short: the last element
  // stays too.
  const TCase aCases[] = {
      {"the first", 0, 1, true},
      {"the last of the first block", PER_BLOCK - 1, 1, true},
      {"a range over a border", PER_BLOCK - 2, 4, true},
      {"the whole tail", PER_BLOCK, nCount - PER_BLOCK, true},
      {"a range past the end", nCount - 1, 2, false},
      {"a negative index", -1, 1, false},
      {"no element", 3, 0, false},
  };
  for (const TCase& c : aCases)
  {
    CBlockPool pool;
    CChunkedArray<TRow> a(pool);
    std::vector<unsigned int> aExpected;
    for (int i = 0; i < nCount; ++i)
    {
      a.Add(Row(static_cast<unsigned int>(i)));
      aExpected.push_back(static_cast<unsigned int>(i));
    }
    a.RemoveAt(c.nIndex, c.nRemoved);
    if (c.bRemoves)
      aExpected.erase(aExpected.begin() + c.nIndex, aExpected.begin() + c.nIndex + c.nRemoved);
    EXPECT_EQ(IDs(a), aExpected) << c.pszName;
    // Rounds up to whole blocks: 2 * PER_BLOCK + 4 elements still need three, PER_BLOCK elements
    // need one.
    const int nBlocks = (static_cast<int>(aExpected.size()) + PER_BLOCK - 1) / PER_BLOCK;
    EXPECT_EQ(a.GetBlockCount(), nBlocks) << c.pszName << ": an emptied block goes back";
    for (int i = 0; i < a.GetCount(); ++i)
      ASSERT_EQ(a[i].strName, CString(L"row ") + std::to_wstring(aExpected[static_cast<size_t>(i)])) << c.pszName;
  }
}

TEST(ChunkedArray, AFreedArraysBlocksServeTheNextOne)
{
  CBlockPool pool;
  // A set, because the order in which the pool hands its blocks out again is not part of the
  // check.
  std::set<const void*> aFirstBlocks;
  {
    CChunkedArray<TRow> a(pool);
    for (int i = 0; i < 3 * PER_BLOCK; ++i)
      a.Add(Row(static_cast<unsigned int>(i)));
    // The address of the first element of a block stands for the block.
    for (int b = 0; b < 3; ++b)
      aFirstBlocks.insert(&a[b * PER_BLOCK]);
    EXPECT_EQ(pool.GetSpareCount(), 0u);
  }
  // The inner scope has ended and the array with it. The pool is declared outside that scope, as
  // it has to outlive the arrays that give blocks back to it.
  EXPECT_EQ(pool.GetSpareCount(), 3u) << "the freed array's blocks are kept";
  CChunkedArray<TRow> b(pool);
  // Numbering from 100 tells these rows from those the blocks held before, which ran from 0.
  for (int i = 0; i < 3 * PER_BLOCK; ++i)
    b.Add(Row(static_cast<unsigned int>(100 + i)));
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(aFirstBlocks.count(&b[n * PER_BLOCK]), 1u) << "block " << n << " is fresh memory";
  EXPECT_EQ(pool.GetSpareCount(), 0u);
  EXPECT_EQ(b[2 * PER_BLOCK].nID, static_cast<unsigned int>(100 + 2 * PER_BLOCK)) << "a reused block holds new rows";
  b.RemoveAll();
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(pool.GetSpareCount(), 3u);
}

TEST(ChunkedArray, ThePoolKeepsNoMoreThanItsBound)
{
  CBlockPool pool;
  std::vector<void*> aTaken;
  // Seven blocks over the bound, so giving them all back must leave seven that the pool does not
  // keep.
  for (size_t i = 0; i < CBlockPool::MAX_SPARE_BLOCKS + 7; ++i)
    aTaken.push_back(pool.Take());
  for (void* pBlock : aTaken)
    pool.Give(pBlock);
  EXPECT_EQ(pool.GetSpareCount(), CBlockPool::MAX_SPARE_BLOCKS);
  // These pointers have been given back already; left in the vector, they would be given a second
  // time by the last loop.
  aTaken.clear();
  for (size_t i = 0; i < CBlockPool::MAX_SPARE_BLOCKS; ++i)
    aTaken.push_back(pool.Take());
  EXPECT_EQ(pool.GetSpareCount(), 0u);
  for (void* pBlock : aTaken)
    pool.Give(pBlock);
}

TEST(ChunkedArray, TakingFromAnArrayMovesItsElementsAndEmptiesIt)
{
  CBlockPool pool;
  CChunkedArray<TRow> a(pool);
  a.Add(Row(99));
  CArray<TRow> aSource;
  // Two elements more than a block holds, so the taken elements spread over a second block.
  for (unsigned int i = 0; i < static_cast<unsigned int>(PER_BLOCK) + 2; ++i)
    aSource.Add(Row(i));
  a.TakeFrom(aSource);
  EXPECT_EQ(aSource.GetCount(), 0);
  ASSERT_EQ(a.GetCount(), PER_BLOCK + 2) << "what the array held before goes";
  for (int i = 0; i < a.GetCount(); ++i)
    ASSERT_EQ(a[i].strName, CString(L"row ") + std::to_wstring(i));
}

// An element larger than a pooled block has a block of its own.
TEST(ChunkedArray, ElementsLargerThanABlockStandAlone)
{
  struct TLarge
  {
    // One byte over the block size, so not even one element fits a pooled block.
    char aBytes[CBlockPool::BLOCK_BYTES + 1];
    int nValue = 0;
  };
  static_assert(CChunkedArray<TLarge>::PER_BLOCK == 1);
  CBlockPool pool;
  CChunkedArray<TLarge> a(pool);
  for (int i = 0; i < 3; ++i)
    a.Append().nValue = i;
  EXPECT_EQ(a[2].nValue, 2);
  a.RemoveAll();
  EXPECT_EQ(pool.GetSpareCount(), 0u) << "a block of another size is not pooled";
}

} // namespace
