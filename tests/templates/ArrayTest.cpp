// The array template's own behaviour, independent of the element type.

#include "KVXArrayIndexOutOfRange.h"
#include "KVXMapIndexOutOfRange.h"
#include "VCMArray.h"
#include "VCMString.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

using KOLVEX::EArrayIndexOutOfRange;
using KOLVEX::EBaseException;
using KOLVEX::EMapIndexOutOfRange;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;

namespace {

std::vector<int> Elements(const CArray<int>& a)
{
  std::vector<int> v;
  for (int i = 0; i < a.GetCount(); ++i)
    v.push_back(a[i]);
  return v;
}

// Starts without storage, so the first Add takes a block of 16 and lists of up to 16 values end
// with that capacity. Add also leaves the array flagged for sorting; tests that watch the flag
// clear it first.
CArray<int> Make(std::initializer_list<int> values)
{
  CArray<int> a(0);
  for (int v : values)
    a.Add(v);
  return a;
}

// Counts the live values that differ from the default, so a test can see
// which elements an operation released.
struct TCounted
{
  static int s_nLive;
  int nValue = 0;

  TCounted() {}
  explicit TCounted(int n) : nValue(n) { Track(+1); }
  TCounted(const TCounted& other) : nValue(other.nValue) { Track(+1); }
  ~TCounted() { Track(-1); }
  TCounted& operator=(const TCounted& other)
  {
    // Track looks at the current value, so the old one must be taken off before it is overwritten.
    // Going from 5 to 0 subtracts one and then adds nothing; assigning an object to itself comes
    // out even.
    Track(-1);
    nValue = other.nValue;
    Track(+1);
    return *this;
  }
  bool operator==(const TCounted& other) const { return nValue == other.nValue; }

private:
  void Track(int nDelta)
  {
    // Zero is the default value and is not counted, so spare slots in an array's block do not
    // disturb the total.
    if (nValue != 0)
      s_nLive += nDelta;
  }
};
int TCounted::s_nLive = 0;

// An assignment that fails on its Nth call.
struct TFailing
{
  // Zero means disarmed. With 5, four assignments succeed and the fifth throws, which also brings
  // the count back to zero. Constructors do not use it up.
  static int s_nCallsLeft;
  static int s_nLive;
  int nValue = 0;

  // Unlike TCounted, default objects are counted here too, so the total covers spare slots and
  // shows any object that is never destroyed.
  TFailing() { ++s_nLive; }
  explicit TFailing(int n) : nValue(n) { ++s_nLive; }
  TFailing(const TFailing& other) : nValue(other.nValue) { ++s_nLive; }
  ~TFailing() { --s_nLive; }
  TFailing& operator=(const TFailing& other)
  {
    // The throw comes before the value is written, so the target of a failed assignment keeps its
    // old value.
    if (s_nCallsLeft > 0 && --s_nCallsLeft == 0)
      throw std::runtime_error("assignment failed");
    nValue = other.nValue;
    return *this;
  }
};
int TFailing::s_nCallsLeft = 0;
int TFailing::s_nLive = 0;

// A record whose default value is all zero bytes, said so to the array:
// its storage comes zeroed from the allocator, unwritten.
struct TZeroCell
{
  TZeroCell() : pName(nullptr), nValue(0) {}
  TZeroCell(const char* pText, int n) : pName(pText), nValue(n) {}

  const char* pName;
  int nValue;
};

// Shows whether Sort did any work: tests set it to zero, sort, and read it. Two elements or more
// are needed, since a single one gives nothing to compare.
int s_nCompareCalls = 0;
int CountingCompare(const int* a, const int* b)
{
  ++s_nCompareCalls;
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

} // namespace

namespace KOLVEX {
namespace VCM {
namespace ArrayElement {
// The specialization has to sit in the template's own namespace, which is why the unnamed
// namespace is closed before it and opened again after. It must also come before the first use of
// an array of TZeroCell.
template <>
struct TZeroDefault<TZeroCell> : std::true_type
{
};
} // namespace ArrayElement
} // namespace VCM
} // namespace KOLVEX

namespace {

bool IsDefault(const TZeroCell& cell)
{
  return cell.pName == nullptr && cell.nValue == 0;
}

} // namespace

TEST(ArrayIndexErrors, MessagesCarryTheOffendingIndex)
{
  CArray<int> a(0);
  // The upper bound is the count less one, so an empty array gives -1 and even index 0 is out of
  // range.
  EXPECT_EQ(a.GetUpperBound(), -1);

  struct TCase
  {
    int nIndex;
    const wchar_t* pszText;
  } cases[] = {{0, L"Array index (0) out of range"}, {-1, L"Array index (-1) out of range"}};
  for (const TCase& c : cases)
  {
    try
    {
      a[c.nIndex];
      ADD_FAILURE() << "no exception for index " << c.nIndex;
    }
    catch (const EBaseException& e)
    {
      EXPECT_EQ(e.GetErrorMessage(), CString(c.pszText));
    }
  }
  EXPECT_THROW(a.GetAt(0), EArrayIndexOutOfRange);
  EXPECT_THROW(a.ElementAt(0), EArrayIndexOutOfRange);
}

TEST(ArrayIndexErrors, SetAtPastTheEndAppendsNothing)
{
  CArray<int> a = Make({1, 2});
  try
  {
    // Index 2 equals the count. SetAt only replaces existing elements, so it refuses here, whereas
    // SetAtGrow would extend the array and InsertAt would append.
    a.SetAt(2, 9);
    FAIL() << "SetAt past the end did not throw";
  }
  catch (const EArrayIndexOutOfRange& thrown)
  {
    EArrayIndexOutOfRange e(thrown); // a copy must carry the same text
    EXPECT_EQ(e.GetIndex(), 2);
    EXPECT_EQ(e.GetErrorMessage(), CString(L"Array index (2) out of range"));
  }
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2}));
}

TEST(ArrayIndexErrors, MapExceptionText)
{
  EMapIndexOutOfRange e(5);
  const EBaseException& base = e;
  EXPECT_EQ(base.GetErrorMessage(), CString(L"Map index (5) out of range"));
  EXPECT_EQ(EMapIndexOutOfRange(-1).GetErrorMessage(), CString(L"Map index (-1) out of range"));
}

TEST(ArrayIndexErrors, InsertAndGrowRejectBadIndexes)
{
  CArray<int> a = Make({1, 2, 3});
  // With three elements, 3 is still a valid place to insert, at the end; 4 and -1 are the nearest
  // indexes outside the range.
  for (int nIndex : {4, -1})
  {
    try
    {
      a.InsertAt(nIndex, 7);
      ADD_FAILURE() << "InsertAt(" << nIndex << ") did not throw";
    }
    catch (const EArrayIndexOutOfRange& e)
    {
      EXPECT_EQ(e.GetIndex(), nIndex);
    }
  }
  EXPECT_THROW(a.SetAtGrow(-1, 7), EArrayIndexOutOfRange);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3}));
  // The refused calls must not have grown the block either.
  EXPECT_EQ(a.GetCapacity(), 16);
}

TEST(ArrayGrowth, AddDoublesFromSixteen)
{
  CArray<int> a(0);
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.Add(100), 0);
  EXPECT_EQ(a.GetCapacity(), 16);
  for (int i = 1; i < 16; ++i)
    a.Add(100 + i);
  // Add returns the index of the new element. The 17th element finds all 16 slots taken and
  // doubles the block to 32; the 33rd doubles it to 64.
  EXPECT_EQ(a.Add(116), 16);
  EXPECT_EQ(a.GetCapacity(), 32);
  for (int i = 17; i < 32; ++i)
    a.Add(100 + i);
  EXPECT_EQ(a.Add(132), 32);
  EXPECT_EQ(a.GetCapacity(), 64);
  for (int i = 0; i <= 32; ++i)
    ASSERT_EQ(a[i], 100 + i);
}

TEST(ArrayGrowth, SetAtGrow)
{
  CArray<int> a(0);
  // Index 5 needs six elements, so slots 0 to 4 are filled with zeros ahead of the 9.
  a.SetAtGrow(5, 9);
  EXPECT_EQ(a.GetCapacity(), 16);
  EXPECT_EQ(Elements(a), (std::vector<int>{0, 0, 0, 0, 0, 9}));

  CArray<int> b(16);
  // Index 100 needs 101 slots, and doubling goes from 16 over 32 and 64 to 128.
  b.SetAtGrow(100, 1);
  EXPECT_EQ(b.GetCapacity(), 128);
  EXPECT_EQ(b.GetCount(), 101);

  CArray<int> c = Make({1, 2, 3});
  c.SetAtGrow(1, 7);
  EXPECT_EQ(Elements(c), (std::vector<int>{1, 7, 3}));
}

TEST(ArrayGrowth, ReserveKeepsTheElements)
{
  CArray<int> a = Make({1, 2, 3});
  a.FlagSortRequired(false);
  a.Reserve(1000);
  // Reserve takes the exact number asked for and does not round it up to 1024 as doubling would.
  EXPECT_EQ(a.GetCapacity(), 1000);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3}));
  a.Reserve(20);
  EXPECT_EQ(a.GetCapacity(), 1000) << "a smaller reserve never shrinks";
  // The address of the first element tells whether the block was replaced while the other 997
  // elements are added.
  const int* pBlock = &a[0];
  for (int i = 3; i < 1000; ++i)
    a.Add(i + 1);
  EXPECT_EQ(&a[0], pBlock) << "reserved slots are filled without a new block";
  EXPECT_EQ(a.GetCapacity(), 1000);
  EXPECT_EQ(a[999], 1000);
  // The Adds above set the flag. It is cleared once more so that a comparison in the Sort below
  // could only come from Reserve having set it.
  a.FlagSortRequired(false);
  a.Reserve(2000);
  s_nCompareCalls = 0;
  a.Sort(CountingCompare);
  EXPECT_EQ(s_nCompareCalls, 0) << "Reserve must leave the flag alone";
}

// An element that holds an array moves into the grown block with that
// array's own block, not a copy of it; so do the records of a list.
TEST(ArrayGrowth, ElementsHoldingArraysMoveTheirBlocksWhenTheArrayGrows)
{
  struct TRow
  {
    int nID = 0;
    CString strName;
    CArray<int> aValues;
  };
  CArray<TRow> rows;
  rows.Extend(1)->aValues.Add(7);
  rows[0].strName = L"first row";
  // Remembers where the inner array keeps its values. Growing the outer array by 16 rows makes 17,
  // one more than its block holds, so the rows must move; the inner address has to survive that,
  // which a copy of the inner array would not allow.
  const int* pInner = &rows[0].aValues[0];
  ASSERT_EQ(rows.GetCapacity(), 16);
  rows.Extend(16);
  ASSERT_GT(rows.GetCapacity(), 16);
  EXPECT_EQ(&rows[0].aValues[0], pInner);
  EXPECT_EQ(rows[0].aValues[0], 7);
  EXPECT_EQ(rows[0].strName, CString(L"first row"));
}

// A move takes the block as it stands and leaves the source empty; what
// the target held goes.
TEST(ArrayGrowth, AMoveTakesTheBlockAndEmptiesTheSource)
{
  CArray<int> source = Make({1, 2, 3});
  const int* pBlock = &source[0];
  CArray<int> taken(std::move(source));
  EXPECT_EQ(&taken[0], pBlock);
  EXPECT_EQ(source.GetCount(), 0);
  // The source gives up its block entirely, unlike RemoveAll(false), which would leave the
  // capacity at 16.
  EXPECT_EQ(source.GetCapacity(), 0);
  CArray<int> target = Make({9});
  target = std::move(taken);
  EXPECT_EQ(Elements(target), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(&target[0], pBlock);
  EXPECT_EQ(taken.GetCount(), 0);
  // The reference makes this a move of an array onto itself, which must not release the block it
  // is about to take.
  CArray<int>& same = target;
  target = std::move(same);
  EXPECT_EQ(Elements(target), (std::vector<int>{1, 2, 3}));
}

// A block large enough for large pages is built and ended like any other:
// every slot a default element, every value released with the array.
TEST(ArrayGrowth, ALargeBlockOfElementsBuildsAndEndsEverySlot)
{
  TCounted::s_nLive = 0;
  {
    CArray<TCounted> a;
    // Eight megabytes of four-byte elements make 2097152 of them. That is 16 doubled 17 times, so
    // the block is exactly full and the Add further down has to move everything into a larger one.
    const int nCount = static_cast<int>((8u << 20) / sizeof(TCounted));
    TCounted* pFirst = a.Extend(nCount);
    EXPECT_EQ(pFirst[nCount - 1].nValue, 0);
    // Sets 512 scattered elements, the last of them at nCount - 4096, so the final slot of the
    // extension keeps its default value for the check after the Add.
    for (int i = 0; i < nCount; i += 4096)
      a[i] = TCounted(i + 1);
    a.Add(TCounted(-1));
    EXPECT_EQ(a[a.GetCount() - 1].nValue, -1);
    EXPECT_EQ(a[a.GetCount() - 2].nValue, 0);
    EXPECT_GT(TCounted::s_nLive, 0);
  }
  EXPECT_EQ(TCounted::s_nLive, 0);
}

// Extending grows the storage as a series of Adds would and hands out
// default elements, also in slots that held removed ones.
TEST(ArrayGrowth, ExtendHandsOutDefaultElements)
{
  struct TCase
  {
    int nCount;
    int nExtend;
    // The capacity follows from the total: 3 + 13 fills the first 16 slots exactly, 3 + 14 needs a
    // 17th and so 32, and 16 + 100 makes 116, which needs 128. Extending an empty array by nothing
    // takes no block.
    int nCapacity;
  } cases[] = {{0, 0, 0}, {0, 1, 16}, {0, 16, 16}, {0, 17, 32}, {3, 13, 16}, {3, 14, 32}, {16, 100, 128}};
  for (const TCase& c : cases)
  {
    CArray<int> a(0);
    for (int i = 0; i < c.nCount; ++i)
      a.Add(i + 1);
    a.FlagSortRequired(false);
    int* pFirst = a.Extend(c.nExtend);
    ASSERT_EQ(a.GetCount(), c.nCount + c.nExtend) << c.nCount << "+" << c.nExtend;
    EXPECT_EQ(a.GetCapacity(), c.nCapacity) << c.nCount << "+" << c.nExtend;
    for (int i = 0; i < c.nCount; ++i)
      ASSERT_EQ(a[i], i + 1) << c.nCount << "+" << c.nExtend;
    // Without new elements there is no first one for the returned pointer to refer to.
    if (c.nExtend == 0)
      continue;
    EXPECT_EQ(pFirst, &a[c.nCount]);
    for (int i = c.nCount; i < a.GetCount(); ++i)
      ASSERT_EQ(a[i], 0) << c.nCount << "+" << c.nExtend;
    // A single element is sorted without a comparison, so the flag could not be seen through the
    // counter.
    if (a.GetCount() < 2)
      continue;
    s_nCompareCalls = 0;
    a.Sort(CountingCompare);
    EXPECT_GT(s_nCompareCalls, 0) << "Extend must flag the array for sorting";
  }

  TCounted::s_nLive = 0;
  CArray<TCounted> b(0);
  for (int v : {1, 2, 3})
    b.Add(TCounted(v));
  b.RemoveAll(false);
  // These three slots held 1, 2 and 3 before the removal; they must come back as defaults, not
  // with the old values.
  TCounted* pRows = b.Extend(3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pRows[i].nValue, 0) << i;
  pRows[1] = TCounted(7);
  EXPECT_EQ(b[1].nValue, 7) << "a new element is filled in place";
  EXPECT_EQ(TCounted::s_nLive, 1);
}

TEST(ArrayGrowth, ExtendRejectsANegativeCount)
{
  CArray<int> a = Make({1, 2});
  EXPECT_THROW(a.Extend(-1), EArrayIndexOutOfRange);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2}));
  // Two existing elements plus 0x7fffffff exceed the range of int. The request must fail as an
  // allocation error, not wrap round to a negative count, and must leave the array as it was.
  EXPECT_THROW(a.Extend(0x7fffffff), std::bad_alloc);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2}));
}

// Every way of growing, copying and emptying an array of zeroed storage
// keeps its elements and hands out default ones; the sanitizer checks that
// each block is released as it was taken.
TEST(ArrayGrowth, ZeroedStorageGivesDefaultElements)
{
  const char* pText = "x";
  CArray<TZeroCell> a(0);
  for (int i = 0; i < 40; ++i)
    a.Add(TZeroCell(pText, i + 1));
  EXPECT_EQ(a.GetCapacity(), 64);
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(a[i].nValue, i + 1) << i;

  // Index 70 lies beyond the 64 slots, so the block doubles to 128 and slots 40 to 69 become
  // default cells.
  a.SetAtGrow(70, TZeroCell(pText, 99));
  for (int i = 40; i < 70; ++i)
    ASSERT_TRUE(IsDefault(a[i])) << i;
  // Dropping the first 60 moves slot 60, a default cell, to 0 and slot 70, the one with 99, to 10.
  // Eleven elements remain.
  a.RemoveAt(0, 60);
  EXPECT_EQ(a[0].nValue, 0);
  EXPECT_EQ(a[10].nValue, 99);
  // The 111 elements fit in the present 128 slots, so the new ones reuse places that held cells
  // before the removal. Fresh zeroed memory does not help there; the old contents have to be
  // cleared.
  TZeroCell* pNew = a.Extend(100);
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(IsDefault(pNew[i])) << "a slot that held a removed element is default again";

  CArray<TZeroCell> b;
  b = a;
  EXPECT_EQ(b.GetCount(), a.GetCount());
  EXPECT_EQ(b[10].nValue, 99);
  b.Reserve(5000);
  EXPECT_EQ(b[10].nValue, 99);
  // Starts at 111 elements and adds 97 at a time, ending at 5058, so the last round passes the
  // 5000 reserved slots and forces another block.
  for (int i = b.GetCount(); i < 5000; i += 97)
    EXPECT_TRUE(IsDefault(b.Extend(97)[0])) << i;
  // SetSize does not keep what was there: the 99 in slot 10 must be gone although the block is
  // large enough.
  b.SetSize(30);
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(IsDefault(b[i])) << i;
  b.RemoveAll(false);
  EXPECT_EQ(b.GetCount(), 0);
  b.RemoveAll(true);
  EXPECT_EQ(b.GetCapacity(), 0);
  a.RemoveAll(false);
  EXPECT_TRUE(IsDefault(a.Extend(1)[0]));
}

TEST(ArrayGrowth, InsertAtEnds)
{
  CArray<int> a = Make({1, 2});
  a.FlagSortRequired(false);
  a.InsertAt(0, 0);
  // The index equals the count of three after the first insertion, so this insertion appends.
  a.InsertAt(3, 3);
  EXPECT_EQ(Elements(a), (std::vector<int>{0, 1, 2, 3}));
  s_nCompareCalls = 0;
  a.Sort(CountingCompare);
  EXPECT_GT(s_nCompareCalls, 0) << "InsertAt must flag the array for sorting";
}

TEST(ArrayRemoval, RemoveAtReleasesRemovedElements)
{
  TCounted::s_nLive = 0;
  {
    CArray<TCounted> a(0);
    for (int v : {1, 2, 3, 4})
      a.Add(TCounted(v));
    ASSERT_EQ(TCounted::s_nLive, 4);
    // The arguments are the first index and a count: 2 and 3 go, and 4 moves down to slot 1. The
    // slots freed at the end must return to the default value, or the live count would stay above
    // 2.
    a.RemoveAt(1, 2);
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a[0].nValue, 1);
    EXPECT_EQ(a[1].nValue, 4);
    EXPECT_EQ(TCounted::s_nLive, 2) << "b and c must be released, not left in spare slots";
  }
  EXPECT_EQ(TCounted::s_nLive, 0);
}

TEST(ArrayRemoval, OutOfRangeRemovalsChangeNothing)
{
  struct TCase
  {
    int nIndex;
    // A removal that does not fit is refused as a whole: {3, 2} would start on the last of four
    // elements, yet not even that one goes. In {1, 0x7fffffff} index plus count is larger than an
    // int can hold, so a plain sum would overflow.
    int nCount;
  } cases[] = {{3, 2}, {-1, 1}, {0, 0}, {0, -1}, {4, 1}, {1, 0x7fffffff}};
  for (const TCase& c : cases)
  {
    CArray<int> a = Make({1, 2, 3, 4});
    a.RemoveAt(c.nIndex, c.nCount);
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3, 4})) << c.nIndex << "," << c.nCount;
  }
  CArray<int> empty(0);
  empty.RemoveAt(0, 1);
  EXPECT_EQ(empty.GetCapacity(), 0);
}

TEST(ArrayRemoval, RemoveAllAndSetSizeKeepTheFlag)
{
  TCounted::s_nLive = 0;
  CArray<TCounted> a(0);
  for (int v : {1, 2, 3})
    a.Add(TCounted(v));
  a.FlagSortRequired(false);
  a.RemoveAll(false);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetCapacity(), 16);
  EXPECT_EQ(TCounted::s_nLive, 0);

  a.RemoveAll(true);
  EXPECT_EQ(a.GetCapacity(), 0);
  a.Add(TCounted(5));
  EXPECT_EQ(a.GetCapacity(), 16);

  CArray<int> b = Make({1, 2, 3});
  b.FlagSortRequired(false);
  b.SetSize(0);
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(b.GetCapacity(), 16);
  // Growing to 17 passes the 16 slots kept from before and doubles them; 32 then fits exactly and
  // needs no new block.
  b.SetSize(17);
  EXPECT_EQ(b.GetCount(), 17);
  EXPECT_EQ(b.GetCapacity(), 32);
  b.SetSize(32);
  EXPECT_EQ(b.GetCapacity(), 32);
  s_nCompareCalls = 0;
  b.Sort(CountingCompare);
  EXPECT_EQ(s_nCompareCalls, 0) << "RemoveAll and SetSize must leave the flag alone";
}

TEST(ArraySortFlag, SortsOnlyWhenFlagged)
{
  CArray<int> a = Make({3, 1, 2});
  a.FlagSortRequired(false);
  s_nCompareCalls = 0;
  a.Sort(CountingCompare);
  EXPECT_EQ(s_nCompareCalls, 0);
  // Without the flag Sort trusts the present order, even though these elements are plainly out of
  // order.
  EXPECT_EQ(Elements(a), (std::vector<int>{3, 1, 2}));

  a.FlagSortRequired(true);
  a.Sort(CountingCompare);
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3}));
  s_nCompareCalls = 0;
  a.Sort(CountingCompare);
  EXPECT_EQ(s_nCompareCalls, 0) << "Sort must clear the flag";
}

TEST(ArraySortFlag, CopiesAreFlagged)
{
  CArray<int> a = Make({2, 1});
  a.FlagSortRequired(false);
  // The copy is flagged even though the flag of its source was just cleared.
  CArray<int> copy(a);
  s_nCompareCalls = 0;
  copy.Sort(CountingCompare);
  EXPECT_GT(s_nCompareCalls, 0);

  CArray<int> emptyWithStorage(16);
  CArray<int> target = Make({5, 6, 7});
  target.FlagSortRequired(false);
  target = emptyWithStorage;
  EXPECT_EQ(target.GetCapacity(), 16);
  EXPECT_EQ(target.GetCount(), 0);
  target.Add(2);
  target.Add(1);
  target.FlagSortRequired(false);
  // Self-assignment keeps the elements and flags; through a reference, as
  // a caller that does not know both sides are one array writes it.
  const CArray<int>& same = target;
  target = same;
  EXPECT_EQ(Elements(target), (std::vector<int>{2, 1}));
  // The flag was cleared just before the self-assignment, so this call can only turn {2, 1} into
  // {1, 2} because the assignment set it again.
  target.Sort(CountingCompare);
  EXPECT_EQ(Elements(target), (std::vector<int>{1, 2}));
}

// Every pairing of an array that never held a block, one emptied that
// keeps its block, and one with elements: the copy ends with the source's
// elements and none of the target's, and stays apart from the source.
TEST(ArraySortFlag, EmptyAndFullArraysCopyIntoEachOther)
{
  enum TShape
  {
    NEVER_ALLOCATED,
    EMPTIED,
    FULL
  };
  const auto make = [](TShape eShape) {
    CArray<int> array;
    if (eShape != NEVER_ALLOCATED)
      array = Make({4, 3, 9});
    // Keeps the block of 16 with no elements in it, which sets this shape apart from the one that
    // never allocated.
    if (eShape == EMPTIED)
      array.RemoveAll(false);
    array.FlagSortRequired(false);
    return array;
  };
  for (TShape eSource : {NEVER_ALLOCATED, EMPTIED, FULL})
  {
    for (TShape eTarget : {NEVER_ALLOCATED, EMPTIED, FULL})
    {
      SCOPED_TRACE(testing::Message() << "source " << eSource << ", target " << eTarget);
      const CArray<int> source = make(eSource);
      CArray<int> target = make(eTarget);
      target = source;
      EXPECT_EQ(Elements(target), Elements(source));
      target.Add(1);
      // Compares with a freshly made source, so a shared block would show up as soon as the 1
      // added to the target reached it.
      EXPECT_EQ(Elements(source), Elements(make(eSource))) << "the copy is a list of its own";
      EXPECT_EQ(target[target.GetCount() - 1], 1);
    }
  }
}

TEST(ArraySortFlag, RemoveValueTakesTheFirstMatchOnly)
{
  CArray<int> a = Make({1, 2, 1, 3});
  a.FlagSortRequired(false);
  // Only the 1 at index 0 goes; the one at index 2 stays. Removal keeps the order of the rest, so
  // it need not flag the array, as the Sort below confirms.
  EXPECT_TRUE(a.RemoveValue(1));
  EXPECT_EQ(Elements(a), (std::vector<int>{2, 1, 3}));
  EXPECT_FALSE(a.RemoveValue(9));
  s_nCompareCalls = 0;
  a.Sort(CountingCompare);
  EXPECT_EQ(s_nCompareCalls, 0);
}

namespace {
int s_nKeyFirst = 0;
int KeyFirstCompare(const int* a, const int* b)
{
  ++s_nCompareCalls;
  // Keeps the first argument of the first call only. Zero stands for nothing recorded yet, so the
  // key searched for must not be zero.
  if (s_nKeyFirst == 0)
    s_nKeyFirst = *a;
  return *a - *b;
}
} // namespace

TEST(ArraySortFlag, BSearch)
{
  CArray<int> none(0);
  s_nCompareCalls = 0;
  EXPECT_EQ(none.BSearchIdx(1, CountingCompare), -1);
  EXPECT_EQ(s_nCompareCalls, 0);

  CArray<int> a = Make({50, 10, 40, 20, 30});
  a.Sort(CountingCompare); // flagged by Add: sorts now
  EXPECT_EQ(Elements(a), (std::vector<int>{10, 20, 30, 40, 50}));
  s_nKeyFirst = 0;
  s_nCompareCalls = 0;
  // The array is already sorted and unflagged here, so the first comparison belongs to the search.
  // If a sort ran first, an element would be recorded instead of the key.
  EXPECT_EQ(a.BSearchIdx(777, KeyFirstCompare), -1);
  EXPECT_EQ(s_nKeyFirst, 777) << "the key is the comparison's first argument";

  // Lands at the end and flags the array. The search sorts before it looks, so 5 is found at index
  // 0, not 5.
  a.Add(5);
  EXPECT_EQ(a.BSearchIdx(5, CountingCompare), 0) << "a flagged array is sorted first";
  EXPECT_TRUE(a.BSearch(40, CountingCompare));
  EXPECT_FALSE(a.BSearch(41, CountingCompare));
}

TEST(ArrayEquality, CountsAndElementsDecide)
{
  CArray<int> a = Make({1, 2, 3});
  // This array has 64 slots and the other 16; equality must look at counts and elements, not at
  // capacity.
  CArray<int> b(64);
  for (int v : {1, 2, 3})
    b.Add(v);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  b.Add(4);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(CArray<int>(0) == CArray<int>(16));

  CArray<unsigned int> c;
  CArray<unsigned int> d;
  for (unsigned int v : {1u, 2u})
    c.Add(v);
  for (unsigned int v : {2u, 1u})
    d.Add(v);
  // Same count and same values, but in another order, which makes the arrays different.
  EXPECT_FALSE(c == d);
}

namespace {
// An inequality that always holds: the array must use it, not !(==).
struct TAlwaysDifferent
{
  int nValue = 0;
  bool operator==(const TAlwaysDifferent& other) const { return nValue == other.nValue; }
  bool operator!=(const TAlwaysDifferent&) const { return true; }
};

// Records which operand is on the left.
struct TProbe
{
  static std::vector<int> s_aLeft;
  int nValue = 0;
  bool operator==(const TProbe& other) const
  {
    s_aLeft.push_back(nValue);
    return nValue == other.nValue;
  }
};
std::vector<int> TProbe::s_aLeft;
} // namespace

TEST(ArrayEquality, UsesTheElementsOwnInequality)
{
  CArray<TAlwaysDifferent> a;
  a.Add(TAlwaysDifferent{1});
  // An array is not even equal to itself when its element says so, which shows there is no
  // shortcut for identical operands. The two empty arrays below are equal because no element is
  // asked.
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(CArray<TAlwaysDifferent>() == CArray<TAlwaysDifferent>());

  CArray<TProbe> mine;
  CArray<TProbe> other;
  mine.Add(TProbe{1});
  other.Add(TProbe{2});
  TProbe::s_aLeft.clear();
  EXPECT_FALSE(mine == other);
  // A single recorded 2 also shows that the arrays were compared with one call, ending at the
  // first difference.
  EXPECT_EQ(TProbe::s_aLeft, (std::vector<int>{2})) << "the other array's element is on the left";

  TProbe::s_aLeft.clear();
  EXPECT_EQ(mine.FindIdx(TProbe{9}), -1);
  EXPECT_EQ(TProbe::s_aLeft, (std::vector<int>{1})) << "searches put the stored element on the left";
}

TEST(ArrayAliasing, ValuesFromTheSameArrayAreCopiedFirst)
{
  CArray<CString> a;
  for (int i = 0; i < 16; ++i)
    a.Add(wxString::Format(L"a long enough text number %d", i));
  ASSERT_EQ(a.GetCapacity(), 16);

  // All 16 slots are taken, so this Add replaces the block while its argument still refers to an
  // element of the old one. The text must be copied before that block goes.
  a.Add(a[0]);
  EXPECT_EQ(a[16], CString(L"a long enough text number 0"));

  CArray<CString> b;
  for (int i = 0; i < 16; ++i)
    b.Add(wxString::Format(L"text %d of sixteen", i));
  // Here the argument is at risk twice: the block is replaced, and the elements shift up by one.
  // Old element 3 ends at index 4, and its copy stands at 0.
  b.InsertAt(0, b[3]);
  EXPECT_EQ(b[0], CString(L"text 3 of sixteen"));
  EXPECT_EQ(b[4], CString(L"text 3 of sixteen"));
  EXPECT_EQ(b[1], CString(L"text 0 of sixteen"));

  CArray<CString> c;
  for (int i = 0; i < 16; ++i)
    c.Add(wxString::Format(L"element %d of an array", i));
  c.SetAtGrow(40, c[1]);
  EXPECT_EQ(c[40], CString(L"element 1 of an array"));
  EXPECT_EQ(c[39], CString());
}

TEST(ArrayExceptions, FailedAssignmentKeepsThePreviousContents)
{
  TFailing::s_nLive = 0;
  {
    CArray<TFailing> a;
    for (int i = 1; i <= 16; ++i)
      a.Add(TFailing(i));
    // Growth to 32 copies 16 elements; the 5th copy fails.
    TFailing::s_nCallsLeft = 5;
    // The larger block must be filled completely before it replaces the old one. When the fifth
    // copy throws, the array still holds its 16 elements, in the old capacity.
    EXPECT_THROW(a.Add(TFailing(17)), std::runtime_error);
    TFailing::s_nCallsLeft = 0;
    ASSERT_EQ(a.GetCount(), 16);
    EXPECT_EQ(a.GetCapacity(), 16);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(a[i].nValue, i + 1);

    CArray<TFailing> b;
    b.Add(TFailing(99));
    TFailing::s_nCallsLeft = 3;
    // Two elements are copied and the third throws. The target may not have given up its 99 by
    // then, so the copy has to be built apart from it.
    EXPECT_THROW(b = a, std::runtime_error);
    TFailing::s_nCallsLeft = 0;
    ASSERT_EQ(b.GetCount(), 1);
    EXPECT_EQ(b[0].nValue, 99);

    // With the failure disarmed the same Add now succeeds, so the earlier throw left the array
    // usable.
    a.Add(TFailing(17));
    EXPECT_EQ(a.GetCount(), 17);
    EXPECT_EQ(a[16].nValue, 17);
  }
  // Read after the inner block has ended, when both arrays and the temporaries are gone, including
  // the partly filled blocks given up during the failures.
  EXPECT_EQ(TFailing::s_nLive, 0) << "no element may leak when an assignment throws";
}
