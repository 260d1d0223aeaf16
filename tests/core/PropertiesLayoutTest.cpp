// A property set kept as one run of entries: the set behaves as a map of
// keys to values whatever order they come in and however their lengths
// change, a copy is a set of its own, and a record's few short values take
// no heap block (a fetched list holds thousands of such records).

#include "AllocationProbe.h"
#include "VCMProperties.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VCM::CProperties;
typedef std::map<uint16_t, std::string> TExpected;

// The set's entries as a walk gives them, in the order it gives them.
std::vector<std::pair<uint16_t, std::string>> Walk(const CProperties& properties)
{
  std::vector<std::pair<uint16_t, std::string>> aEntries;
  for (const auto& entry : properties.GetValues())
    aEntries.emplace_back(entry.first, std::string(entry.second.begin(), entry.second.end()));
  return aEntries;
}

void ExpectHolds(const CProperties& properties, const TExpected& expected, const char* pszCase)
{
  const std::vector<std::pair<uint16_t, std::string>> aWanted(expected.begin(), expected.end());
  EXPECT_EQ(Walk(properties), aWanted) << pszCase;
  EXPECT_EQ(properties.GetCount(), static_cast<int>(expected.size())) << pszCase;
  for (uint16_t nKey : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3), uint16_t(7), uint16_t(9), uint16_t(0xFFFF)})
  {
    const auto it = expected.find(nKey);
    VCM::CString strValue = L"untouched";
    EXPECT_EQ(properties.GetString(nKey, strValue), it != expected.end()) << pszCase << ", key " << nKey;
    EXPECT_EQ(strValue.ToUTF8String(), it != expected.end() ? it->second : "untouched") << pszCase << ", key " << nKey;
  }
}

void Set(CProperties& properties, uint16_t nKey, const std::string& strValue)
{
  properties.SetString(nKey, VCM::CString::FromUTF8Strict(strValue));
}

TEST(PropertiesLayout, TheSetIsAMapOfKeysToValuesWhateverTheOrderAndLengthsOfItsChanges)
{
  const std::string strLong(200, 'L');
  struct TCase
  {
    const char* pszName;
    void (*pfnChange)(CProperties&, const std::string& strLong);
    TExpected expected;
  };
  const TCase aCases[] = {
    {"keys set in descending order walk ascending",
     [](CProperties& p, const std::string&) {
       Set(p, 9, "nine");
       Set(p, 3, "three");
       Set(p, 1, "one");
     },
     {{1, "one"}, {3, "three"}, {9, "nine"}}},
    {"a key set between two others",
     [](CProperties& p, const std::string&) {
       Set(p, 1, "one");
       Set(p, 9, "nine");
       Set(p, 3, "three");
     },
     {{1, "one"}, {3, "three"}, {9, "nine"}}},
    {"a value replaced by a longer and then a shorter one",
     [](CProperties& p, const std::string& strLong) {
       Set(p, 1, "one");
       Set(p, 3, "three");
       Set(p, 9, "nine");
       Set(p, 3, strLong);
       Set(p, 1, "");
       Set(p, 3, "3");
     },
     {{1, ""}, {3, "3"}, {9, "nine"}}},
    {"the largest key removed and then a key above and below the new largest",
     [](CProperties& p, const std::string&) {
       Set(p, 1, "one");
       Set(p, 7, "seven");
       Set(p, 9, "nine");
       p.Remove(9);
       Set(p, 3, "three");
       Set(p, 0xFFFF, "last");
     },
     {{1, "one"}, {3, "three"}, {7, "seven"}, {0xFFFF, "last"}}},
    {"every key removed, then the set filled again",
     [](CProperties& p, const std::string& strLong) {
       Set(p, 9, strLong);
       Set(p, 2, "two");
       p.Remove(9);
       p.Remove(2);
       Set(p, 1, "one");
     },
     {{1, "one"}}},
    {"cleared, then filled again from a low key",
     [](CProperties& p, const std::string& strLong) {
       Set(p, 9, strLong);
       p.Clear();
       Set(p, 0, "zero");
     },
     {{0, "zero"}}},
    // Thirty bytes fit the set's own room once, not twice.
    {"a value set from another value of the same set as it grows onto the heap",
     [](CProperties& p, const std::string& strLong) {
       Set(p, 1, strLong.substr(0, 30));
       p.SetRaw(2, *p.GetRaw(1));
     },
     {{1, strLong.substr(0, 30)}, {2, strLong.substr(0, 30)}}},
    {"a value set from the one it replaces",
     [](CProperties& p, const std::string&) {
       Set(p, 1, "one");
       Set(p, 2, "two");
       p.SetRaw(1, *p.GetRaw(1));
     },
     {{1, "one"}, {2, "two"}}},
  };
  for (const TCase& one : aCases)
  {
    CProperties properties;
    one.pfnChange(properties, strLong);
    ExpectHolds(properties, one.expected, one.pszName);
  }
}

TEST(PropertiesLayout, RemovingAnAbsentKeyChangesNothingAndSaysSo)
{
  CProperties properties;
  EXPECT_FALSE(properties.Remove(4));
  Set(properties, 2, "two");
  Set(properties, 6, "six");
  EXPECT_FALSE(properties.Remove(4));
  EXPECT_TRUE(properties.Remove(6));
  EXPECT_FALSE(properties.Remove(6));
  ExpectHolds(properties, {{2, "two"}}, "after the removals");
}

TEST(PropertiesLayout, SetsWithTheSameValuesAreEqualWhateverOrderTheyWereSetIn)
{
  CProperties one;
  Set(one, 1, "a");
  Set(one, 5, "b");
  one.SetInt(3, -2);
  CProperties other;
  other.SetInt(3, -2);
  Set(other, 5, "old");
  Set(other, 1, "a");
  EXPECT_NE(one, other);
  Set(other, 5, "b");
  EXPECT_EQ(one, other);
  other.SetU16(3, 1);
  EXPECT_NE(one, other) << "a value of another width";
}

TEST(PropertiesLayout, ACopyIsASetOfItsOwnInsideTheObjectAndOnTheHeap)
{
  for (size_t nLength : {size_t(4), size_t(400)})
  {
    const std::string strValue(nLength, 'v');
    CProperties original;
    Set(original, 1, strValue);
    Set(original, 2, "two");
    CProperties copy(original);
    CProperties assigned;
    Set(assigned, 7, "something else");
    assigned = original;
    Set(original, 1, "changed");
    original.Remove(2);
    const TExpected expected = {{1, strValue}, {2, "two"}};
    ExpectHolds(copy, expected, "the copy");
    ExpectHolds(assigned, expected, "the assigned set");
    CProperties moved(std::move(copy));
    ExpectHolds(moved, expected, "the moved set");
  }
}

TEST(PropertiesLayout, AFewShortValuesTakeNoHeapBlockFilledCopiedOrAssigned)
{
  // An issue of a fetched list: a summary and a severity. A node and a
  // value block each were heap blocks for every record held and for every
  // copy a walk handed out. The texts are made before the probe watches:
  // their conversions are not the set's.
  CProperties source;
  Set(source, 1, "Seeded issue 12340 needle");
  Set(source, 2, "Medium");
  std::size_t nRequests = 0;
  bool bSame = false;
  {
    WIRE::TEST::CAllocationProbe probe;
    CProperties fields;
    for (const auto& entry : source.GetValues())
      fields.SetRaw(entry.first, entry.second);
    CProperties copy(fields);
    CProperties assigned;
    assigned = copy;
    bSame = assigned == source;
    nRequests = probe.Requests();
  }
  EXPECT_TRUE(bSame);
  EXPECT_EQ(nRequests, 0u);
}

} // namespace
} // namespace KOLVEX
