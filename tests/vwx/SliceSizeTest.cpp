// The size of an idle slice after each turn: it grows while turns stay
// well inside their budget, shrinks after one past it, and never falls
// below the size a slicing starts with.

#include "VWXSliceSize.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using KOLVEX::VWX::CSliceSize;
using std::chrono::milliseconds;

namespace {

struct TTurns
{
  const char* pszName;
  std::vector<int> anTurnsMs;
  std::vector<size_t> anSizes;
};

TEST(SliceSize, FollowsEachTurnAgainstItsBudget)
{
  const std::vector<TTurns> aCases = {
    {"short turns double it", {1, 1, 14}, {1000, 2000, 4000}},
    {"a turn at half the budget or more keeps it", {15, 30}, {500, 500}},
    {"a long turn halves it, down to the start", {1, 1, 31, 100, 100}, {1000, 2000, 1000, 500, 500}},
    {"it grows again after a long turn", {200, 1, 29, 1}, {500, 1000, 1000, 2000}},
  };
  for (const TTurns& tCase : aCases)
  {
    CSliceSize tSize(500, milliseconds(30));
    ASSERT_EQ(tSize.Current(), 500u) << tCase.pszName;
    std::vector<size_t> anSizes;
    for (int nMs : tCase.anTurnsMs)
      anSizes.push_back(tSize.AfterTurn(milliseconds(nMs)));
    EXPECT_EQ(anSizes, tCase.anSizes) << tCase.pszName;
    EXPECT_EQ(tSize.Current(), anSizes.back()) << tCase.pszName;
  }
}

// However many short turns, the size stays a count it can hold.
TEST(SliceSize, NeverWrapsAround)
{
  CSliceSize tSize(1, milliseconds(30));
  size_t nLast = tSize.Current();
  for (int i = 0; i < 80; ++i)
  {
    const size_t nNext = tSize.AfterTurn(milliseconds(0));
    ASSERT_GE(nNext, nLast) << i;
    nLast = nNext;
  }
  EXPECT_GT(nLast, size_t(1) << 62);
}

} // namespace
