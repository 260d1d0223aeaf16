// The handle table's values: rising from 1, one per object, wrapping after
// 65535 and skipping values in use; lookups and deletions of values it
// never issued or no longer holds.

#include "SDKHandleTable.h"
#include "kolvex_sdk_internal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <vector>

using KOLVEX::SDK::CHandleTable;
using KOLVEX::SDK::HANDLE_REPOS;
using KOLVEX::SDK::HANDLE_WORKSPACE;

namespace {

// Distinct objects at rising addresses.
struct TObjects
{
  explicit TObjects(size_t nCount) : aBytes(nCount) {}
  void* operator[](size_t n) { return &aBytes[n]; }
  std::vector<char> aBytes;
};

intptr_t ValueOf(void* pValue)
{
  return reinterpret_cast<intptr_t>(pValue);
}

void* Value(intptr_t nValue)
{
  return reinterpret_cast<void*>(nValue);
}

} // namespace

// A fresh process: the global table starts at 1.
TEST(HandleTableDeathTest, FirstValueOfAProcessIsOne)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
    {
      static int s_nObject = 0;
      const intptr_t nFirst = ValueOf(KOLVEX::SDK::SDKCreateOrLookupHandle(&s_nObject, HANDLE_REPOS));
      std::exit(nFirst == 1 ? 0 : 10 + static_cast<int>(nFirst));
    },
    ::testing::ExitedWithCode(0), "");
}

TEST(HandleTable, TheSameObjectKeepsItsValueAndAddsNoEntry)
{
  CHandleTable table;
  TObjects objects(2);
  void* pFirst = table.CreateOrLookup(objects[0], HANDLE_REPOS);
  EXPECT_EQ(ValueOf(pFirst), 1);
  EXPECT_EQ(table.CreateOrLookup(objects[0], HANDLE_REPOS), pFirst);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(ValueOf(table.CreateOrLookup(objects[1], HANDLE_REPOS)), 2);
  EXPECT_EQ(table.Lookup(pFirst, HANDLE_REPOS), objects[0]);
}

struct TValueCase
{
  const char* pszName;
  int nInUse;       // objects registered first, taking 1 to nInUse
  int32_t nCounter; // where the search then starts
  intptr_t nExpected;
};

class HandleTableValues : public ::testing::TestWithParam<TValueCase>
{
};

TEST_P(HandleTableValues, NextNewObjectGetsTheFirstFreeValueFromTheCounter)
{
  const TValueCase& row = GetParam();
  CHandleTable table;
  TObjects objects(static_cast<size_t>(row.nInUse) + 1);
  for (int i = 0; i < row.nInUse; ++i)
    ASSERT_EQ(ValueOf(table.CreateOrLookup(objects[static_cast<size_t>(i)], HANDLE_REPOS)), i + 1);
  table.SetNextValue(row.nCounter);
  EXPECT_EQ(ValueOf(table.CreateOrLookup(objects[static_cast<size_t>(row.nInUse)], HANDLE_REPOS)), row.nExpected);
}

INSTANTIATE_TEST_SUITE_P(Table, HandleTableValues,
                         ::testing::Values(TValueCase{"CounterInsideUsedValues", 3, 2, 4},
                                           TValueCase{"CounterOnAFreeValue", 3, 9, 9},
                                           TValueCase{"ZeroIsNeverAValue", 0, 0, 1}),
                         [](const ::testing::TestParamInfo<TValueCase>& info) { return info.param.pszName; });

TEST(HandleTable, AfterTheLastWrappingValueTheLowestFreeValueFromOneIsNext)
{
  CHandleTable table;
  TObjects objects(CHandleTable::LAST_WRAPPING_VALUE + 2);
  for (size_t i = 0; i < CHandleTable::LAST_WRAPPING_VALUE; ++i)
    table.CreateOrLookup(objects[i], HANDLE_REPOS);
  EXPECT_EQ(table.GetNextValue(), 1);
  // 1 and 3 are still in use; 2 and 4 are free again.
  table.Delete(Value(2));
  table.Delete(Value(4));
  EXPECT_EQ(ValueOf(table.CreateOrLookup(objects[CHandleTable::LAST_WRAPPING_VALUE], HANDLE_REPOS)), 2);
  EXPECT_EQ(ValueOf(table.CreateOrLookup(objects[CHandleTable::LAST_WRAPPING_VALUE + 1], HANDLE_REPOS)), 4);
}

TEST(HandleTable, DeletedAndNeverIssuedValuesLookUpNullAndDeleteNothing)
{
  CHandleTable table;
  TObjects objects(2);
  void* pKept = table.CreateOrLookup(objects[0], HANDLE_REPOS);
  void* pDeleted = table.CreateOrLookup(objects[1], HANDLE_REPOS);
  table.Delete(pDeleted);
  for (void* pValue : {pDeleted, Value(77), Value(0), Value(-1)})
  {
    EXPECT_EQ(table.Lookup(pValue, HANDLE_REPOS), nullptr);
    table.Delete(pValue);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.Lookup(pKept, HANDLE_REPOS), objects[0]);
  }
  // The deleted object is new again: it takes the next value.
  EXPECT_EQ(ValueOf(table.CreateOrLookup(objects[1], HANDLE_REPOS)), 3);
}

TEST(HandleTable, NullRegisteredTwiceGivesOneNonZeroValueThatLooksUpNull)
{
  CHandleTable table;
  void* pNullValue = table.CreateOrLookup(nullptr, HANDLE_REPOS);
  EXPECT_NE(pNullValue, nullptr);
  EXPECT_EQ(table.CreateOrLookup(nullptr, HANDLE_WORKSPACE), pNullValue);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.Lookup(pNullValue, HANDLE_REPOS), nullptr);
}

namespace {

// The table's rules in their plainest form: look every candidate value up
// in turn.
class CReferenceTable
{
public:
  explicit CReferenceTable(int32_t nCounter) : m_nNext(nCounter) {}
  intptr_t CreateOrLookup(void* pObject)
  {
    auto found = m_aByObject.find(pObject);
    if (found != m_aByObject.end())
      return found->second;
    intptr_t nValue = m_nNext;
    while (nValue == 0 || m_aByValue.count(nValue) != 0)
      ++nValue;
    m_aByValue[nValue] = pObject;
    m_aByObject[pObject] = nValue;
    m_nNext = nValue + 1 >= 65536 ? 1 : static_cast<int32_t>(nValue + 1);
    return nValue;
  }
  void Delete(intptr_t nValue)
  {
    auto found = m_aByValue.find(nValue);
    if (found == m_aByValue.end())
      return;
    m_aByObject.erase(found->second);
    m_aByValue.erase(found);
  }
  size_t GetCount() const { return m_aByValue.size(); }
  intptr_t AnyValue(size_t nPick) const
  {
    auto it = m_aByValue.begin();
    std::advance(it, static_cast<long>(nPick % m_aByValue.size()));
    return it->first;
  }

private:
  std::map<intptr_t, void*> m_aByValue;
  std::map<void*, intptr_t> m_aByObject;
  int32_t m_nNext;
};

} // namespace

// Registrations and deletions at random around the wrap, with runs of used
// values and gaps in them, give the values the plain rules give.
TEST(HandleTable, ValuesAroundTheWrapFollowThePlainRules)
{
  const int32_t START = CHandleTable::LAST_WRAPPING_VALUE - 3000;
  CHandleTable table;
  table.SetNextValue(START);
  CReferenceTable reference(START);
  TObjects objects(12000);
  std::mt19937 rng(65535);
  for (int nStep = 0; nStep < 40000; ++nStep)
  {
    const unsigned nDice = rng() % 10;
    if (nDice < 6 || reference.GetCount() == 0)
    {
      void* pObject = objects[rng() % 12000];
      ASSERT_EQ(ValueOf(table.CreateOrLookup(pObject, HANDLE_REPOS)), reference.CreateOrLookup(pObject))
        << "step " << nStep;
    }
    else
    {
      const intptr_t nValue = reference.AnyValue(rng());
      table.Delete(Value(nValue));
      reference.Delete(nValue);
    }
  }
  EXPECT_EQ(static_cast<size_t>(table.GetCount()), reference.GetCount());
}
