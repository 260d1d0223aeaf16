// The sorted map: order, positions, growth, copies, absent keys and the
// release of what its slots hold.

#include "KVXMapIndexOutOfRange.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using KOLVEX::EMapIndexOutOfRange;
using KOLVEX::__POSITION;
using KOLVEX::VCM::CMap;
using KOLVEX::VCM::CString;
using KOLVEX::VRM::CMsgTarget;
using KOLVEX::VRW::TObjectInvokeRef;

namespace {

// A map position is a number carried in a pointer type, so it is compared as a number and must not
// be dereferenced.
uintptr_t PositionValue(__POSITION* pPosition)
{
  return reinterpret_cast<uintptr_t>(pPosition);
}

// GetNextAssoc writes the pair into key and value and moves pos on, to null after the last pair.
// Key and value types need a default constructor here, since both variables exist before the first
// pair is read.
template <class K, class V>
std::vector<K> Keys(const CMap<K, V>& m)
{
  std::vector<K> keys;
  K key;
  V value;
  for (__POSITION* pos = m.GetStartPosition(); pos != nullptr;)
  {
    m.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

// The same walk as in Keys, keeping the values too. The result can be compared directly with the
// contents of a std::map, which also come in key order.
template <class K, class V>
std::vector<std::pair<K, V>> Pairs(const CMap<K, V>& m)
{
  std::vector<std::pair<K, V>> pairs;
  K key;
  V value;
  for (__POSITION* pos = m.GetStartPosition(); pos != nullptr;)
  {
    m.GetNextAssoc(pos, key, value);
    pairs.emplace_back(key, value);
  }
  return pairs;
}

// Counts its live instances: every allocated slot holds one, so the count
// shows how many slots the map has allocated.
struct TSlotProbe
{
  static int s_nLive;
  int nValue;

  TSlotProbe() : nValue(0) { ++s_nLive; }
  explicit TSlotProbe(int n) : nValue(n) { ++s_nLive; }
  TSlotProbe(const TSlotProbe& other) : nValue(other.nValue) { ++s_nLive; }
  // Assignment creates no instance, so it leaves the count alone; pairs shifted by assignment
  // between slots do not disturb it.
  TSlotProbe& operator=(const TSlotProbe& other) = default;
  ~TSlotProbe() { --s_nLive; }
};
int TSlotProbe::s_nLive = 0;

typedef CMap<unsigned int, TSlotProbe> TProbeMap;

// The count is static and shared by all the tests, so it starts from zero for each. TearDown runs
// after the test body has returned and its local maps are destroyed; a probe still alive then was
// leaked.
class MapSlots : public ::testing::Test
{
protected:
  void SetUp() override { TSlotProbe::s_nLive = 0; }
  void TearDown() override { EXPECT_EQ(TSlotProbe::s_nLive, 0) << "every slot is destroyed with its map"; }

  // Key nFirst + i gets the value i. The probe passed in is a temporary that dies at the end of
  // the statement, so afterwards the live count shows the slots alone.
  static void Fill(TProbeMap& m, unsigned int nFirst, int nCount)
  {
    for (int i = 0; i < nCount; ++i)
      m.SetAt(nFirst + i, TSlotProbe(i));
  }
};

} // namespace

TEST(Map, WalksInKeyOrderWithOneBasedPositions)
{
  CMap<unsigned int, int> m;
  m.SetAt(5, 50);
  m.SetAt(1, 10);
  m.SetAt(3, 30);
  ASSERT_EQ(m.GetCount(), 3);

  __POSITION* pos = m.GetStartPosition();
  std::vector<uintptr_t> positions;
  std::vector<std::pair<unsigned int, int>> seen;
  while (pos != nullptr)
  {
    positions.push_back(PositionValue(pos));
    unsigned int key = 0;
    int value = 0;
    m.GetNextAssoc(pos, key, value);
    seen.emplace_back(key, value);
  }
  // The first pair is at position 1, because 0 would be the null pointer that marks the end of the
  // walk.
  EXPECT_EQ(positions, (std::vector<uintptr_t>{1, 2, 3}));
  EXPECT_EQ(seen, (std::vector<std::pair<unsigned int, int>>{{1, 10}, {3, 30}, {5, 50}}));
}

TEST(Map, SetAtOfAPresentKeyReplacesOnlyTheValue)
{
  CMap<CString, int> m;
  m.SetAt(L"b", 1);
  m.SetAt(L"a", 2);
  // The second "b" finds its key present: the count stays 2 and the value goes from 1 to 3.
  m.SetAt(L"b", 3);
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_EQ(Pairs(m), (std::vector<std::pair<CString, int>>{{L"a", 2}, {L"b", 3}}));
}

// Random insertions and removals against a reference map: shifting in both
// directions, growth, and search at every size.
TEST(Map, AgreesWithAReferenceMapUnderRandomChanges)
{
  // The fixed seed repeats the same sequence of changes, so a failing step number can be reached
  // again.
  std::mt19937 rng(11);
  // 601 possible keys for 4000 steps, so many keys come up more than once and are replaced or
  // removed.
  std::uniform_int_distribution<int> key(-300, 300);
  std::uniform_int_distribution<int> action(0, 2);
  CMap<int, int> m;
  std::map<int, int> expected;
  for (int step = 0; step < 4000; ++step)
  {
    int k = key(rng);
    if (action(rng) == 0)
    {
      // erase gives the number of removed keys, 0 or 1, so RemoveAt must report whether the key
      // was there.
      EXPECT_EQ(m.RemoveAt(k), expected.erase(k) == 1) << "step " << step;
    }
    else
    {
      m.SetAt(k, step);
      expected[k] = step;
    }
    // The key just changed is looked up at once, which pins a mistake to its step; the full
    // comparison waits for the end.
    int found = -1;
    auto it = expected.find(k);
    ASSERT_EQ(m.Lookup(k, found), it != expected.end()) << "step " << step;
    if (it != expected.end())
    {
      ASSERT_EQ(found, it->second);
    }
  }
  EXPECT_EQ(m.GetCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(Pairs(m), (std::vector<std::pair<int, int>>(expected.begin(), expected.end())));
}

TEST(Map, SearchGivesTheIndexOrTheInsertionPoint)
{
  CMap<int, int> m;
  for (int k : {30, 10, 20})
    m.SetAt(k, 0);
  // The map holds 10, 20 and 30 at indexes 0 to 2. An absent key gives -1, or with true the index
  // where it would go in: 25 gives 2, and 35 gives 3, which is the count.
  struct TRow
  {
    int nKey;
    int nFound;
    int nInsertAt;
  } rows[] = {{10, 0, 0}, {20, 1, 1}, {30, 2, 2}, {5, -1, 0}, {15, -1, 1}, {25, -1, 2}, {35, -1, 3}};
  for (const TRow& row : rows)
  {
    EXPECT_EQ(m.Search(row.nKey, false), row.nFound) << row.nKey;
    EXPECT_EQ(m.Search(row.nKey, true), row.nFound >= 0 ? row.nFound : row.nInsertAt) << row.nKey;
  }
}

// Every key, there or not, from every hint, in and out of range, over maps
// of the sizes where the steps away from the hint meet the ends.
TEST(Map, SearchNearFindsWhatSearchFindsFromAnyHint)
{
  for (int nSize : {0, 1, 2, 3, 4, 7, 8, 9, 33, 100})
  {
    CMap<int, int> m;
    // Only even keys are stored, so every odd key between them is a gap where the search must
    // answer -1.
    for (int i = 0; i < nSize; ++i)
      m.SetAt(2 * i, i);
    // Runs from below the first key to above the last, which is 2 * nSize - 2. For the empty map
    // the keys are -3 to 2, all absent.
    for (int nKey = -3; nKey <= 2 * nSize + 2; ++nKey)
      for (int nHint = -2; nHint <= nSize + 2; ++nHint)
        ASSERT_EQ(m.SearchNear(nKey, nHint), m.Search(nKey, false))
          << "size " << nSize << ", key " << nKey << ", hint " << nHint;
  }
}

namespace {

// A key that counts the comparisons made of it, of order and of equality.
struct TCountedKey
{
  // The counters are static because keys are copied into the map, and comparisons made by any copy
  // have to add up in one place.
  int nValue = 0;
  static int s_nComparisons;
  static int s_nEqualities;
  bool operator<(const TCountedKey& other) const
  {
    ++s_nComparisons;
    return nValue < other.nValue;
  }
  bool operator==(const TCountedKey& other) const
  {
    ++s_nEqualities;
    return nValue == other.nValue;
  }
};
int TCountedKey::s_nComparisons = 0;
int TCountedKey::s_nEqualities = 0;

} // namespace

// A listing asks for its keys one after another: from the last one found,
// each next one, in either direction, takes a few comparisons, not a search
// of the whole map; texts of numbers walked from the highest down land on
// neighbours too.
TEST(Map, SearchNearFindsANeighbourOfTheHintInAFewComparisons)
{
  // 4096 is 2 to the power of 12, so halving the whole map takes about twelve comparisons a key,
  // far above the limits checked below.
  const int nCount = 4096;
  CMap<TCountedKey, int> m;
  for (int i = 0; i < nCount; ++i)
    m.SetAt(TCountedKey{i}, i);
  for (int nDirection : {1, -1})
  {
    // The first hint is the index of the first key asked for, at whichever end the walk begins.
    int nHint = nDirection > 0 ? 0 : nCount - 1;
    // Reset after the map was filled, so the comparisons made by SetAt do not count.
    TCountedKey::s_nComparisons = 0;
    TCountedKey::s_nEqualities = 0;
    for (int i = 0; i < nCount; ++i)
    {
      const TCountedKey key{nDirection > 0 ? i : nCount - 1 - i};
      // The index found becomes the next hint, so each later key lies one place away from it. Key
      // i is stored at index i, which the next line relies on.
      nHint = m.SearchNear(key, nHint);
      ASSERT_EQ(nHint, key.nValue);
    }
    // The limits are for the whole walk: 16384 order comparisons here, and 12288 for both kinds
    // together below, so a single dearer search is allowed.
    EXPECT_LE(TCountedKey::s_nComparisons, 4 * nCount) << "direction " << nDirection;
    // Each key compared with the hint and its neighbours, each touched once:
    // a key text read is a cache miss in a large map.
    EXPECT_LE(TCountedKey::s_nComparisons + TCountedKey::s_nEqualities, 3 * nCount) << "direction " << nDirection;
  }

  // Texts sort by character, so "2000" stands between "200" and "201" and going down by one is not
  // always a step of one place. The stored number tells whether the right text was found.
  CMap<CString, int> ids;
  for (int n = 1; n <= 2000; ++n)
    ids.SetAt(CString(std::to_wstring(n).c_str()), n);
  // No key has been found yet, so the first search starts from a hint out of range.
  int nHint = -1;
  for (int n = 2000; n >= 1; --n)
  {
    nHint = ids.SearchNear(CString(std::to_wstring(n).c_str()), nHint);
    // A miss gives -1, which must not go on to GetValueAt as an index.
    ASSERT_GE(nHint, 0) << n;
    ASSERT_EQ(ids.GetValueAt(nHint), n);
  }
}

TEST_F(MapSlots, StorageIsAllocatedBySetAtAndOnlyEverDoubled)
{
  TProbeMap m;
  // The capacity is the size the first allocation will have, not slots that exist already.
  EXPECT_EQ(m.GetCapacity(), 16);
  EXPECT_EQ(TSlotProbe::s_nLive, 0) << "construction allocates nothing";

  // The seventeenth pair is the first that does not fit 16 slots and doubles them, the
  // thirty-third doubles 32. A full map stays as it is until one more pair comes.
  struct TStep
  {
    int nPairs;
    int nCapacity;
  } steps[] = {{1, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 64}};
  int nFilled = 0;
  for (const TStep& step : steps)
  {
    // Adds just the pairs missing for this step, with keys behind the present ones: going from 17
    // to 32 adds fifteen, from key 17 on.
    Fill(m, nFilled, step.nPairs - nFilled);
    nFilled = step.nPairs;
    EXPECT_EQ(m.GetCount(), step.nPairs);
    EXPECT_EQ(m.GetCapacity(), step.nCapacity) << step.nPairs << " pairs";
    EXPECT_EQ(TSlotProbe::s_nLive, step.nCapacity) << step.nPairs << " pairs";
  }
}

TEST_F(MapSlots, CopiesAllocateForTheSourceCount)
{
  TProbeMap empty;
  TProbeMap emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetCount(), 0);
  EXPECT_EQ(emptyCopy.GetCapacity(), 16);
  EXPECT_EQ(TSlotProbe::s_nLive, 16) << "a copy allocates even when the source is empty";

  // Twenty pairs need more than 16 slots, so the copy doubles once to 32.
  TProbeMap twenty;
  Fill(twenty, 100, 20);
  TProbeMap twentyCopy(twenty);
  EXPECT_EQ(twentyCopy.GetCapacity(), 32);
  EXPECT_EQ(twentyCopy.GetCount(), 20);

  TProbeMap forty;
  Fill(forty, 0, 40);
  TProbeMap small;
  Fill(small, 7, 1);
  ASSERT_EQ(small.GetCapacity(), 16);
  // The target holds 16 slots and one pair. Assignment has to give it 64 slots for the forty pairs
  // and drop the old key 7 with its value.
  small = forty;
  EXPECT_EQ(small.GetCapacity(), 64);
  EXPECT_EQ(small.GetCount(), 40);
  EXPECT_EQ(Keys(small), Keys(forty));
}

TEST_F(MapSlots, SelfAssignmentChangesNothing)
{
  TProbeMap m;
  Fill(m, 10, 20);
  // Counted before the assignment, and compared before the local probe below is created, which
  // would itself add one.
  int nLive = TSlotProbe::s_nLive;
  TProbeMap& alias = m;
  m = alias;
  EXPECT_EQ(m.GetCount(), 20);
  EXPECT_EQ(m.GetCapacity(), 32);
  EXPECT_EQ(TSlotProbe::s_nLive, nLive);
  TSlotProbe value;
  // The keys run from 10 to 29, so the last one holds 19. A map that freed its slots before
  // copying from itself would have lost it.
  ASSERT_TRUE(m.GetAt(29, value));
  EXPECT_EQ(value.nValue, 19);
}

TEST_F(MapSlots, ReleasedStorageComesBackAtTheCapacityReached)
{
  TProbeMap m;
  Fill(m, 0, 40);
  ASSERT_EQ(m.GetCapacity(), 64);
  // With true the slots are freed, but the map remembers the capacity it had reached.
  m.RemoveAll(true);
  EXPECT_EQ(m.GetCount(), 0);
  EXPECT_EQ(TSlotProbe::s_nLive, 0) << "release frees every slot";
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  // A single pair would fit 16 slots; the 64 come from the remembered capacity.
  m.SetAt(1, TSlotProbe(1));
  EXPECT_EQ(m.GetCapacity(), 64);
  EXPECT_EQ(TSlotProbe::s_nLive, 64);

  m.RemoveAll(false);
  EXPECT_EQ(TSlotProbe::s_nLive, 64) << "keeping the storage keeps its slots";
  // The slots live on after RemoveAll(false), so the search has to go by the count and not by what
  // a slot may still hold.
  EXPECT_EQ(m.Search(1, false), -1);
  EXPECT_EQ(m.Search(1, true), 0);
}

TEST(Map, CopiesAreIndependent)
{
  CMap<int, CString> a;
  a.SetAt(1, L"one");
  CMap<int, CString> b(a);
  // The copy is changed and then the source, so shared storage would show in the final contents of
  // one or the other.
  b.SetAt(1, L"uno");
  b.SetAt(2, L"two");
  a.RemoveAt(1);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(Pairs(b), (std::vector<std::pair<int, CString>>{{1, L"uno"}, {2, L"two"}}));
}

TEST(Map, AbsentKeysAreNoErrorAndLeaveEverythingAlone)
{
  // No SetAt was made on this map, so the search has to cope with storage that is not allocated
  // yet.
  CMap<int, CString> never;
  EXPECT_EQ(never.Search(4, false), -1);
  EXPECT_EQ(never.Search(4, true), 0);

  CMap<int, CString> m;
  m.SetAt(1, L"one");
  m.SetAt(3, L"three");
  // 2 falls between the two keys; a removal that took the insertion point for a match would delete
  // 3.
  EXPECT_FALSE(m.RemoveAt(2));
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_EQ(Keys(m), (std::vector<int>{1, 3}));

  CString text = L"untouched";
  // Points at a known object, so a failed GetPtrAt that wrote null or a slot address would be
  // noticed.
  CString* pText = &text;
  EXPECT_FALSE(m.GetAt(2, text));
  EXPECT_FALSE(m.Lookup(2, text));
  EXPECT_FALSE(m.GetPtrAt(2, pText));
  EXPECT_EQ(text, L"untouched");
  EXPECT_EQ(pText, &text);

  // The pointer leads into the map's own slot, so what is written through it is what Lookup reads.
  // It is good until the pairs shift or the block is replaced.
  ASSERT_TRUE(m.GetPtrAt(3, pText));
  *pText = L"written in place";
  ASSERT_TRUE(m.Lookup(3, text));
  EXPECT_EQ(text, L"written in place");
}

TEST(Map, RemovingTheOnlyKeyKeepsTheStorage)
{
  CMap<int, int> m;
  m.SetAt(7, 70);
  EXPECT_TRUE(m.RemoveAt(7));
  EXPECT_EQ(m.GetCount(), 0);
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  // Removing the last pair does not shrink the map; the next SetAt can use the slots that are
  // there.
  EXPECT_EQ(m.GetCapacity(), 16);
  EXPECT_EQ(m.Search(7, false), -1);
  EXPECT_EQ(m.Search(7, true), 0);
  m.SetAt(8, 80);
  EXPECT_EQ(Keys(m), (std::vector<int>{8}));
}

TEST(Map, BadPositionsThrowAndChangeNothing)
{
  CMap<int, int> m;
  m.SetAt(1, 10);
  m.SetAt(2, 20);
  // The reported index is the position less one, so position 0 gives -1. With two pairs, 1 and 2
  // are the valid positions and 3 is the first one too high.
  struct TRow
  {
    uintptr_t nPosition;
    int nIndex;
  } rows[] = {{0, -1}, {3, 2}, {1000, 999}};
  for (const TRow& row : rows)
  {
    __POSITION* pos = reinterpret_cast<__POSITION*>(row.nPosition);
    // Values that are not in the map, so an output written before the throw would show.
    int key = -5, value = -6;
    try
    {
      m.GetNextAssoc(pos, key, value);
      // Reached only when the call returned normally; without this line a missing exception would
      // pass unnoticed.
      ADD_FAILURE() << "position " << row.nPosition << " must throw";
    }
    catch (const EMapIndexOutOfRange& e)
    {
      EXPECT_EQ(e.GetIndex(), row.nIndex);
      CString expected;
      expected.DoFormatUnicode(L"Map index (%d) out of range", row.nIndex);
      EXPECT_EQ(e.GetErrorMessage(), expected);
    }
    // The position must not have moved on, since a call that throws leaves all three arguments as
    // they were.
    EXPECT_EQ(PositionValue(pos), row.nPosition);
    EXPECT_EQ(key, -5);
    EXPECT_EQ(value, -6);
  }
}

// --- key order --------------------------------------------------------------------

TEST(MapKeyOrder, ScalarKeysOrderByTheirOwnSign)
{
  // Compared as unsigned numbers, -7 and -1 would come after 5.
  CMap<int, int> signedKeys;
  for (int k : {0, 5, -1, -7})
    signedKeys.SetAt(k, 0);
  EXPECT_EQ(Keys(signedKeys), (std::vector<int>{-7, -1, 0, 5}));

  // Compared as signed numbers, 0xFFFFFFFF would be -1 and 0x80000000 the lowest value, and both
  // would come before 0.
  CMap<unsigned int, int> unsignedKeys;
  for (unsigned int k : {0xFFFFFFFFu, 0u, 0x80000000u, 1u})
    unsignedKeys.SetAt(k, 0);
  EXPECT_EQ(Keys(unsignedKeys), (std::vector<unsigned int>{0u, 1u, 0x80000000u, 0xFFFFFFFFu}));

  CMap<long, int> longKeys;
  // These values need more than 32 bits, so the test counts on a long of 64 bits.
  for (long k : {0x7f0012345678L, -0x7f0012345678L, 0L})
    longKeys.SetAt(k, 0);
  EXPECT_EQ(Keys(longKeys), (std::vector<long>{-0x7f0012345678L, 0L, 0x7f0012345678L}));
}

TEST(MapKeyOrder, PointersOrderByAddressAsAnUnsignedNumber)
{
  void* pLow = reinterpret_cast<void*>(uintptr_t{0x10});
  void* pMiddle = reinterpret_cast<void*>(uintptr_t{0x7f0012345678});
  // The address has its top bit set; as a signed number it would be -16 and sort first. The
  // pointers serve as plain keys and are not dereferenced.
  void* pHigh = reinterpret_cast<void*>(~uintptr_t{0xF});
  CMap<void*, void*> m;
  for (void* p : {pHigh, pLow, pMiddle})
    m.SetAt(p, p);
  EXPECT_EQ(Keys(m), (std::vector<void*>{pLow, pMiddle, pHigh}));
  void* found = nullptr;
  EXPECT_TRUE(m.Lookup(pHigh, found));
  EXPECT_EQ(found, pHigh);
}

TEST(MapKeyOrder, TextsOrderByCharacterCodeAndCaseMatters)
{
  // Capital letters have lower codes than small ones, so "B" comes before "a". A text that begins
  // a longer one comes before it, as "ab" before "abc".
  CMap<CString, int> m;
  for (const wchar_t* text : {L"abc", L"B", L"a", L"ab", L"A"})
    m.SetAt(text, 0);
  EXPECT_EQ(Keys(m), (std::vector<CString>{L"A", L"B", L"a", L"ab", L"abc"}));

  CMap<CString, int> cases;
  cases.SetAt(L"x", 1);
  cases.SetAt(L"X", 2);
  EXPECT_EQ(cases.GetCount(), 2);
  int value = 0;
  ASSERT_TRUE(cases.Lookup(L"x", value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(cases.Lookup(L"X", value));
  EXPECT_EQ(value, 2);
  // A text that merely starts with a stored key is a different key.
  EXPECT_FALSE(cases.Lookup(L"xx", value));
}

// The map's text order is the texts' own compare, for texts that share a
// prefix, hold characters beyond one byte or beyond 16 bits, or hold a
// zero character; every text is found again under its own value.
TEST(MapKeyOrder, TextKeysFollowTheTextsOwnCompare)
{
  // The texts with a zero character are built with a length, because a plain literal would end at
  // the zero. Among the number texts "4/2/10000" comes before "4/2/999", as 1 is less than 9, and
  // "4/20/1" comes after both, as a slash has a lower code than 0.
  const std::vector<CString> aTexts = {L"",
                                       L"a",
                                       L"ab",
                                       L"abc",
                                       L"B",
                                       L"\u00e9",
                                       L"z",
                                       L"\U0001F600",
                                       L"\uFFFF",
                                       CString(L"a\0b", 3),
                                       CString(L"a\0", 2),
                                       L"4/2/10000",
                                       L"4/2/9999",
                                       L"4/2/999",
                                       L"4/20/1"};
  // Fifteen texts against fifteen, so two different texts are inserted in both orders and the
  // result must not depend on which came first.
  for (const CString& a : aTexts)
    for (const CString& b : aTexts)
    {
      CMap<CString, int> pair;
      pair.SetAt(a, 1);
      pair.SetAt(b, 2);
      // Zero comes up when a text meets itself; the second SetAt then replaces the value and one
      // key remains. The expected order is taken from compare, not written down, so it holds for
      // any width of wchar_t.
      const int nOrder = a.compare(b);
      const std::vector<CString> expected = nOrder == 0  ? std::vector<CString>{a}
                                            : nOrder < 0 ? std::vector<CString>{a, b}
                                                         : std::vector<CString>{b, a};
      EXPECT_EQ(Keys(pair), expected) << a << " | " << b;
    }
  CMap<CString, int> all;
  // The value is the text's index in the list, so a lookup that lands on a neighbouring text gives
  // a wrong number.
  for (size_t i = 0; i < aTexts.size(); ++i)
    all.SetAt(aTexts[i], static_cast<int>(i));
  std::vector<CString> sorted = aTexts;
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.compare(b) < 0; });
  EXPECT_EQ(Keys(all), sorted);
  for (size_t i = 0; i < aTexts.size(); ++i)
  {
    int nValue = -1;
    EXPECT_TRUE(all.Lookup(aTexts[i], nValue)) << aTexts[i];
    EXPECT_EQ(nValue, static_cast<int>(i)) << aTexts[i];
  }
}

// --- counted reference values -------------------------------------------------------

namespace {

// Reports its destruction through a counter that belongs to the test, so the count can be read
// after the object is gone. The counter has to outlive the target.
class CTrackedTarget : public CMsgTarget
{
public:
  explicit CTrackedTarget(int& nDestroyed) : CMsgTarget(nullptr, 1), m_nDestroyed(nDestroyed) {}
  ~CTrackedTarget() override { ++m_nDestroyed; }

private:
  int& m_nDestroyed;
};

typedef TObjectInvokeRef<CMsgTarget> TTargetRef;

} // namespace

TEST(MapOfTargets, RemoveAtReleasesAtOnceAndDestructionReleasesEachOnce)
{
  int nDestroyed = 0;
  CMsgTarget* pKept = new CTrackedTarget(nDestroyed);
  // This reference keeps the target alive through the whole test, so reading its count through the
  // bare pointer stays valid after the map is destroyed.
  TTargetRef keep(pKept);
  {
    CMap<unsigned short, TTargetRef> m;
    m.SetAt(1, TTargetRef(pKept));
    // The temporary reference ends with the statement, which leaves the map's slot as the sole
    // holder of this target.
    m.SetAt(2, TTargetRef(new CTrackedTarget(nDestroyed)));
    m.SetAt(3, TTargetRef(new CTrackedTarget(nDestroyed)));
    // One count for keep and one for the map's slot.
    EXPECT_EQ(pKept->GetRefCount(), 2);

    // The pair of key 3 moves down over the removed one. The slot left over at the end must not go
    // on holding a reference, or a target would live longer than its pair.
    EXPECT_TRUE(m.RemoveAt(2));
    EXPECT_EQ(nDestroyed, 1) << "the removed value's count goes with its slot";
    EXPECT_TRUE(m.RemoveAt(1));
    EXPECT_EQ(pKept->GetRefCount(), 1);
    m.SetAt(1, keep);
    EXPECT_EQ(pKept->GetRefCount(), 2);
  }
  // The targets of keys 2 and 3; the shared one is still held by keep.
  EXPECT_EQ(nDestroyed, 2) << "the map's own target goes with the map";
  EXPECT_EQ(pKept->GetRefCount(), 1) << "the map released its count on the shared target once";
}

// A value handed in from the map's own storage must be read before the pairs
// shift (insertion in place) or the block is freed (growth).
TEST(MapAliasing, ValueFromTheMapItselfIsCopiedFirst)
{
  const CString longText = L"a value long enough to live on the heap, well beyond any small buffer";
  // With 3 pairs there is room and the insertion shifts them in place; with 16 the map is full and
  // the insertion has to move to a larger block.
  for (int nPairs : {3, 16})
  {
    CMap<int, CString> m;
    for (int i = 0; i < nPairs; ++i)
    {
      CString text = longText;
      text << i;
      m.SetAt(10 * (i + 1), text);
    }
    CString* pLast = nullptr;
    ASSERT_TRUE(m.GetPtrAt(10 * nPairs, pLast));
    // Copied before SetAt, because pLast names a slot whose contents shift or whose block is freed
    // during the call.
    CString expected = *pLast;
    // Key 5 is lower than all the others, so it goes in at the front and every pair moves, the
    // source of the value included.
    m.SetAt(5, *pLast);
    CString stored;
    ASSERT_TRUE(m.Lookup(5, stored)) << nPairs;
    EXPECT_EQ(stored, expected) << nPairs;
    ASSERT_TRUE(m.Lookup(10 * nPairs, stored));
    EXPECT_EQ(stored, expected) << "the source pair keeps its value";
    EXPECT_EQ(m.GetCount(), nPairs + 1);
  }
}

TEST(MapAliasing, KeyAndValueFromTheMapItself)
{
  const CString source = L"a stored value that becomes a key of its own, long enough for the heap";
  CMap<CString, CString> m;
  // Sixteen pairs fill the first block, so the next new key forces growth. Only "k15" holds the
  // long text as its value.
  for (int i = 0; i < 16; ++i)
  {
    CString key;
    key << L"k" << i;
    m.SetAt(key, i == 15 ? source : key);
  }
  CString* pValue = nullptr;
  ASSERT_TRUE(m.GetPtrAt(L"k15", pValue));
  // Key and value are the same object in the map's old block; both must be read before it is
  // released. The new key begins with "a" and goes in front of the keys that begin with "k".
  m.SetAt(*pValue, *pValue);
  CString stored;
  ASSERT_TRUE(m.Lookup(source, stored));
  EXPECT_EQ(stored, source);
  EXPECT_EQ(m.GetCount(), 17);
}

TEST(MapAliasing, CountedValueFromTheMapItself)
{
  int nDestroyed = 0;
  CMsgTarget* pTarget = new CTrackedTarget(nDestroyed);
  {
    CMap<unsigned short, TTargetRef> m;
    m.SetAt(9, TTargetRef(pTarget));
    // Fifteen empty references beside key 9 make sixteen pairs, so inserting key 1 grows the map.
    for (unsigned short k = 20; k < 35; ++k)
      m.SetAt(k, TTargetRef());
    ASSERT_EQ(m.GetCount(), 16);
    TTargetRef* pStored = nullptr;
    ASSERT_TRUE(m.GetPtrAt(9, pStored));
    m.SetAt(1, *pStored);
    // One count each for keys 9 and 1. A reference left behind by the move to the new block would
    // make it more. The check stands before found is filled, which adds a count of its own.
    EXPECT_EQ(pTarget->GetRefCount(), 2);
    TTargetRef found;
    ASSERT_TRUE(m.Lookup(1, found));
    EXPECT_TRUE(found.GetObject() == pTarget);
  }
  // The map and found are gone, and the target must have been destroyed once, not once for each
  // slot that held it.
  EXPECT_EQ(nDestroyed, 1);
}

// --- many pairs at once ---

// Against std::map: the same pairs in the same order, whether the new keys
// fit in the map's room (merged in place) or not (a new block), whether
// they lie behind, among or before the old ones, given twice or already
// present.
template <class K>
void CheckSetAtMany(K (*keyOf)(int))
{
  // A fixed seed, so the round number in a failure message leads back to the same pairs.
  std::mt19937 random(7);
  for (int nRound = 0; nRound < 200; ++nRound)
  {
    CMap<K, int> m;
    std::map<K, int> expected;
    // Up to 39 insertions from 100 possible keys; repeats are likely, so the map may hold fewer
    // pairs than nOld.
    const int nOld = static_cast<int>(random() % 40);
    for (int i = 0; i < nOld; ++i)
    {
      const K key = keyOf(static_cast<int>(random() % 100));
      m.SetAt(key, i);
      expected[key] = i;
    }
    // The size can be 0, so some rounds may merge nothing at all.
    std::vector<typename CMap<K, int>::TPair> aNew(random() % 40);
    for (size_t i = 0; i < aNew.size(); ++i)
    {
      // In every third round the numbers run from 100 to 199, above all the old ones. For number
      // keys the new pairs then lie behind the old; as texts they can fall among them, as "k100"
      // comes before "k2".
      aNew[i].key = keyOf(static_cast<int>(random() % 100 + (nRound % 3 == 0 ? 100 : 0)));
      // Values start at 1000 while the old ones stay below 40, so an old value that was not
      // replaced is recognised.
      aNew[i].value = 1000 + static_cast<int>(i);
      // Filled in the order of the array, so of a key given twice the later value counts, and
      // SetAtMany must agree. This happens before the call, so the expectation does not depend on
      // what the call leaves in the array.
      expected[aNew[i].key] = aNew[i].value;
    }
    m.SetAtMany(aNew.data(), static_cast<int>(aNew.size()));
    const std::vector<std::pair<K, int>> aExpected(expected.begin(), expected.end());
    ASSERT_EQ(Pairs(m), aExpected) << "round " << nRound;
    // Looks up each key besides comparing the walk, so the search is shown to work on the merged
    // storage.
    for (const auto& entry : expected)
    {
      int nValue = -1;
      ASSERT_TRUE(m.GetAt(entry.first, nValue));
      EXPECT_EQ(nValue, entry.second);
    }
  }
}

TEST(MapTest, SetAtManyMergesLikeOneSetAtEach)
{
  // The key type is named because it cannot be deduced from a lambda; a lambda without captures
  // then converts to the function pointer.
  CheckSetAtMany<unsigned int>([](int n) { return static_cast<unsigned int>(n); });
  CheckSetAtMany<CString>([](int n) { return CString(wxString::Format(L"k%d", n)); });
}

TEST(MapTest, SetAtManyOfNothingLeavesTheMapAsItWas)
{
  CMap<unsigned int, int> m;
  // A null pointer is fine when the count is 0. It is tried on a map without pairs here and on one
  // with a pair below.
  m.SetAtMany(nullptr, 0);
  EXPECT_EQ(m.GetCount(), 0);
  m.SetAt(3, 3);
  m.SetAtMany(nullptr, 0);
  EXPECT_EQ(Pairs(m), (std::vector<std::pair<unsigned int, int>>{{3, 3}}));
}
