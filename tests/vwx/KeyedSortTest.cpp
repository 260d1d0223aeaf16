// The order a list takes from its rows' keys: stable, reversed on request,
// for keys of any width, and none at all when a row has no key.

#include "VWXKeyedSort.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace VWX {
namespace {

// Keys given by position; a key of NO_KEY is a row without one.
class CTableKeys : public IKeyedSort
{
public:
  static constexpr uint64_t NO_KEY = ~uint64_t(0);

  explicit CTableKeys(std::vector<uint64_t> aKeys) : m_aKeys(std::move(aKeys)) {}

  bool GetSortKey(CNodePtr child, char, uint64_t& nKey) const override
  {
    const size_t n = reinterpret_cast<size_t>(static_cast<CNode*>(child)) - 1;
    if (m_aKeys[n] == NO_KEY)
      return false;
    nKey = m_aKeys[n];
    return true;
  }

  std::vector<size_t> Order(bool bReverse) const
  {
    // A row's handle carries its position plus one, never null.
    return KeyedOrder(*this, m_aKeys.size(), 0, bReverse,
                      [](size_t n) { return CNodePtr(reinterpret_cast<CNode*>(n + 1)); });
  }

private:
  std::vector<uint64_t> m_aKeys;
};

TEST(KeyedSortTest, EqualKeysKeepTheirOrderBothWaysWhateverTheKeysWidth)
{
  const uint64_t WIDE = uint64_t(1) << 40;
  const struct
  {
    const char* pszCase;
    std::vector<uint64_t> aKeys;
    std::vector<size_t> aAscending;
    std::vector<size_t> aDescending;
  } aCases[] = {
    {"narrow keys", {5, 3, 5, 1, 3}, {3, 1, 4, 0, 2}, {0, 2, 1, 4, 3}},
    {"a key over 32 bits", {WIDE, 3, WIDE, 1, 3}, {3, 1, 4, 0, 2}, {0, 2, 1, 4, 3}},
    {"the largest narrow key", {0xFFFFFFFFu, 0, 0xFFFFFFFFu}, {1, 0, 2}, {0, 2, 1}},
    {"no rows", {}, {}, {}},
    {"one row", {7}, {0}, {0}},
    {"in order already", {1, 2, 2, 9}, {0, 1, 2, 3}, {3, 1, 2, 0}},
    {"strictly against the order", {9, 4, 2, 1}, {3, 2, 1, 0}, {0, 1, 2, 3}},
    {"against the order with equal keys", {9, 4, 4, 1}, {3, 1, 2, 0}, {0, 1, 2, 3}},
    {"all equal", {3, 3, 3}, {0, 1, 2}, {0, 1, 2}},
  };
  for (const auto& tCase : aCases)
  {
    const CTableKeys keys(tCase.aKeys);
    EXPECT_EQ(keys.Order(false), tCase.aAscending) << tCase.pszCase;
    EXPECT_EQ(keys.Order(true), tCase.aDescending) << tCase.pszCase << ", reversed";
  }
}

TEST(KeyedSortTest, ARowWithoutAKeyLeavesTheOrderToThePairs)
{
  const CTableKeys keys({4, CTableKeys::NO_KEY, 2});
  EXPECT_TRUE(keys.Order(false).empty());
  EXPECT_TRUE(keys.Order(true).empty());
}

} // namespace
} // namespace VWX
} // namespace KOLVEX
