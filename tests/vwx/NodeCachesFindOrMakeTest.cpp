// A node made for a cache whose insert throws is freed, not leaked, in
// both forms of FindOrMake: the cache itself and the entries held back
// while a listing runs. The exception goes on to the caller and the cache
// keeps nothing of the node.

#include "VCMMap.h"
#include "VWXNodeCaches.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace {

// A key whose copies fail while the switch is on, as an insert that runs
// out of memory would.
struct TKey
{
  static bool s_bFailCopies;
  int n = 0;
  TKey() = default;
  explicit TKey(int nValue) : n(nValue) {}
  TKey(const TKey& other) : n(other.n) { FailIfAsked(); }
  TKey& operator=(const TKey& other)
  {
    FailIfAsked();
    n = other.n;
    return *this;
  }
  bool operator==(const TKey& other) const { return n == other.n; }
  bool operator<(const TKey& other) const { return n < other.n; }
  static void FailIfAsked()
  {
    if (s_bFailCopies)
      throw std::length_error("no room for the entry");
  }
};
bool TKey::s_bFailCopies = false;

struct TCounted
{
  static int s_nAlive;
  TCounted() { ++s_nAlive; }
  ~TCounted() { --s_nAlive; }
};
int TCounted::s_nAlive = 0;

TEST(NodeCachesFindOrMake, ANodeWhoseEntryCannotBeStoredIsFreed)
{
  struct TCase
  {
    const char* pszName;
    bool bPending;
    bool bHold;
  } aCases[] = {{"the cache", false, false}, {"the cache through the held form", true, false},
                {"the held entries", true, true}};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    VCM::CMap<TKey, TCounted*> map;
    VWX::TPendingEntries<TKey, TCounted> pending;
    const TKey key(7);
    const auto make = [] { return new TCounted; };
    const auto hit = [](TCounted*) {};
    TKey::s_bFailCopies = true;
    if (tCase.bPending)
      EXPECT_THROW(VWX::FindOrMake(map, pending, tCase.bHold, key, make, hit), std::length_error);
    else
      EXPECT_THROW(VWX::FindOrMake(map, key, make, hit), std::length_error);
    TKey::s_bFailCopies = false;
    EXPECT_EQ(TCounted::s_nAlive, 0) << "the node made was freed";
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(pending.IsEmpty());
  }
}

// Asked from a hint, the cache answers as it does without one: the node it
// holds for a key (brought up to date), a new node stored for a key it does
// not hold or holds empty; in the keys' order, against it or at random, and
// from any hint a caller may keep.
TEST(NodeCachesFindOrMake, FromAHintTheCacheGivesWhatItGivesWithout)
{
  struct TCase
  {
    const char* pszName;
    std::vector<int> aAsked;
    int nFirstHint;
  } aCases[] = {
    {"in the keys' order", {10, 20, 30, 40, 50}, -1},
    {"against it", {50, 40, 30, 20, 10}, -1},
    {"at random, from a hint past the end", {30, 10, 50, 20, 40}, 99},
    {"keys not held between held ones", {10, 15, 20, 25, 50, 55}, 0},
    {"the empty entry, then its neighbours", {5, 20, 30, 5}, 2},
    {"one key twice", {40, 40, 10, 10}, -1},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // Held: 10 to 50 by tens, and 5 with no node.
    VCM::CMap<int, TCounted*> map;
    std::vector<std::unique_ptr<TCounted>> aOwned;
    for (int nKey = 10; nKey <= 50; nKey += 10)
    {
      aOwned.emplace_back(new TCounted);
      map.SetAt(nKey, aOwned.back().get());
    }
    map.SetAt(5, nullptr);
    std::map<int, TCounted*> mapExpected;
    for (int nKey = 10; nKey <= 50; nKey += 10)
      map.Lookup(nKey, mapExpected[nKey]);
    int nHint = tCase.nFirstHint;
    for (int nKey : tCase.aAsked)
    {
      SCOPED_TRACE(nKey);
      int nMade = 0;
      int nHits = 0;
      TCounted* pGot = VWX::FindOrMakeNear(
        map, nKey, nHint,
        [&] {
          ++nMade;
          aOwned.emplace_back(new TCounted);
          return aOwned.back().get();
        },
        [&](TCounted*) { ++nHits; });
      const auto it = mapExpected.find(nKey);
      if (it != mapExpected.end())
      {
        EXPECT_EQ(pGot, it->second) << "the held node";
        EXPECT_EQ(nHits, 1) << "brought up to date";
        EXPECT_EQ(nMade, 0);
      }
      else
      {
        EXPECT_EQ(nMade, 1) << "a new node";
        EXPECT_EQ(nHits, 0);
        mapExpected[nKey] = pGot;
      }
      TCounted* pStored = nullptr;
      EXPECT_TRUE(map.Lookup(nKey, pStored));
      EXPECT_EQ(pStored, pGot) << "the cache holds what it gave";
    }
    EXPECT_EQ(map.GetCount(), static_cast<int>(mapExpected.size()) + (mapExpected.count(5) != 0 ? 0 : 1));
    aOwned.clear();
  }
}

} // namespace
} // namespace KOLVEX
