// A node made for a cache whose insert throws is freed, not leaked, in
// both forms of FindOrMake: the cache itself and the entries held back
// while a listing runs. The exception goes on to the caller and the cache
// keeps nothing of the node.

#include "VCMMap.h"
#include "VWXNodeCaches.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
} // namespace KOLVEX
