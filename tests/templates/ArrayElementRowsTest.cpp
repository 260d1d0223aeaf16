// Element rows: how texts, text references and pointers behave as elements.

#include "VCMArray.h"
#include "VCMString.h"
#include "VCMStringPool.h"
#include "VCMStringRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VCM::CStringPool;
using KOLVEX::VCM::CStringRef;

TEST(ArrayTextRows, WxStringSearchIsCaseSensitive)
{
  CArray<wxString> a;
  a.Add(wxString("Abc"));
  EXPECT_EQ(a.FindIdx(wxString("abc")), -1);
  EXPECT_EQ(a.FindIdx(wxString("Abc")), 0);
  a.RemoveAll(false);
  // One Add took a block of 16 slots, and RemoveAll(false) empties the array without giving that
  // block back.
  EXPECT_EQ(a.GetCapacity(), 16);
}

TEST(ArrayTextRows, ReferenceToNothingEqualsAnEmptyTail)
{
  CStringPool pool;
  CStringRef whole = pool.AddString(L"abc");
  // This reference has no holder at all, while emptyTail points into the pool's text. They must
  // still compare equal, because both stand for a text of no characters.
  CStringRef tail(nullptr, 0);
  // Three characters into "abc" is its empty remainder.
  CStringRef emptyTail(whole.GetHolder(), whole.GetOffset() + 3);

  CArray<CStringRef> a;
  a.Add(whole);
  a.Add(emptyTail);
  EXPECT_EQ(a.FindIdx(tail), 1);
  EXPECT_TRUE(tail == emptyTail);
  EXPECT_FALSE(whole == emptyTail);
  EXPECT_EQ(a.FindIdx(pool.AddString(L"abc")), 0) << "references compare their texts";
}

TEST(ArrayPointerRows, IdentityNotContents)
{
  int p = 1, q = 2;
  CArray<int*> a;
  for (int* x : {&p, &q, &p})
    a.Add(x);
  EXPECT_EQ(a.FindIdx(&p), 0);
  // Of {p, q, p} only the first p goes, which leaves {q, p}.
  EXPECT_TRUE(a.RemoveValue(&p));
  ASSERT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a[0], &q);
  EXPECT_EQ(a[1], &p);
  EXPECT_FALSE(a.Find(nullptr));
  a.Add(nullptr);
  EXPECT_TRUE(a.Find(nullptr));

  char buffer1[] = "same";
  char buffer2[] = "same";
  CArray<char*> texts;
  texts.Add(buffer1);
  // Both buffers spell the same word at different addresses, so a search that compared texts would
  // wrongly find a match here.
  EXPECT_EQ(texts.FindIdx(buffer2), -1);

  CArray<int*> grown;
  // Setting slot 3 of an empty array creates slots 0 to 2 as well, and these must be null rather
  // than left unset.
  grown.SetAtGrow(3, &p);
  ASSERT_EQ(grown.GetCount(), 4);
  EXPECT_EQ(grown[0], nullptr);
  EXPECT_EQ(grown[1], nullptr);
  EXPECT_EQ(grown[2], nullptr);
  EXPECT_EQ(grown[3], &p);
}

TEST(ArrayPointerRows, ComparatorGetsSlotAddresses)
{
  int values[] = {30, 10, 20};
  CArray<int*> a;
  for (int& v : values)
    a.Add(&v);
  // The comparator receives the address of each slot, and the slot itself holds a pointer, hence
  // two dereferences to reach the number.
  a.Sort([](int* const* x, int* const* y) { return **x - **y; });
  EXPECT_EQ(*a[0], 10);
  EXPECT_EQ(*a[1], 20);
  EXPECT_EQ(*a[2], 30);
  EXPECT_EQ(values[0], 30) << "sorting must not touch the pointed objects";
}

TEST(ArrayScalarRows, LongKeepsSixtyFourBitValues)
{
  CArray<long> a;
  a.Add(0x7f0012345678L);
  EXPECT_EQ(a[0], 0x7f0012345678L);
  EXPECT_TRUE(a.Find(0x7f0012345678L));
  // 0x12345678 is the lower 32 bits of the stored value, so it would be found if elements were cut
  // to 32 bits.
  EXPECT_FALSE(a.Find(0x12345678L));
}

namespace {

int CompareTexts(const CString* a, const CString* b)
{
  return a->compare(*b);
}

// Claims that each element belongs after the other, whichever way round they are passed, so no
// order can satisfy it.
int AlwaysAfter(const CString*, const CString*)
{
  return 1;
}

// Counts how often each text occurs and ignores positions, so a text lost or doubled by a sort
// shows up while a mere reordering does not.
std::map<std::wstring, int> Multiset(const CArray<CString>& a)
{
  std::map<std::wstring, int> counts;
  for (int i = 0; i < a.GetCount(); ++i)
    ++counts[a[i].ToStdWstring()];
  return counts;
}

// Short texts live inside the string object itself: a raw-byte move would
// leave them pointing into another slot.
CArray<CString> ShortTexts(int nCount)
{
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(1, 3);
  std::uniform_int_distribution<int> letter('a', 'z');
  CArray<CString> a;
  for (int i = 0; i < nCount; ++i)
  {
    CString text;
    for (int k = length(rng); k > 0; --k)
      text += static_cast<wchar_t>(letter(rng));
    a.Add(text);
  }
  return a;
}

} // namespace

TEST(ArraySort, ShortStringsSortCleanly)
{
  for (int nCount : {2, 17, 300, 5000})
  {
    CArray<CString> a = ShortTexts(nCount);
    auto before = Multiset(a);
    a.Sort(CompareTexts);
    EXPECT_EQ(Multiset(a), before);
    // Equal neighbours are allowed, since there are just 26 one-letter texts and a long list
    // repeats them.
    for (int i = 1; i < a.GetCount(); ++i)
      ASSERT_LE(a[i - 1].compare(a[i]), 0) << "at " << i << " of " << nCount;
  }
}

TEST(ArraySort, InconsistentComparatorKeepsTheElements)
{
  for (int nCount : {3, 40, 1000})
  {
    CArray<CString> a = ShortTexts(nCount);
    auto before = Multiset(a);
    a.Sort(AlwaysAfter);
    // The resulting order is left unchecked, as none would be right; what counts is that no text
    // is lost, doubled or damaged.
    EXPECT_EQ(Multiset(a), before) << nCount;
    EXPECT_EQ(a.GetCount(), nCount);
  }
}

TEST(ArraySort, ManyEqualKeysAndSortedInput)
{
  CArray<int> a;
  // Gives 3334 zeros and 3333 each of ones and twos, so nearly every comparison meets long runs of
  // equal keys.
  for (int i = 0; i < 10000; ++i)
    a.Add(i % 3);
  a.Sort([](const int* x, const int* y) { return *x - *y; });
  for (int i = 1; i < a.GetCount(); ++i)
    ASSERT_LE(a[i - 1], a[i]);

  CArray<int> b;
  // Fills the array in descending order from 10000 to 1, so after sorting slot i must hold i + 1.
  for (int i = 10000; i > 0; --i)
    b.Add(i);
  b.Sort([](const int* x, const int* y) { return *x - *y; });
  for (int i = 0; i < b.GetCount(); ++i)
    ASSERT_EQ(b[i], i + 1);
}
