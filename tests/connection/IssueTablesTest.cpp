// Issue records and tables: the reference generator and its format codes,
// index choice, the expression property bag, and the copy rules that the
// table's member-by-member transfer must not follow.

#include "TempDir.h"
#include "VCMLocalTime.h"
#include "VDBDatabase.h"
#include "VDBIssueFieldRecord.h"
#include "VDBIssueFieldTable.h"
#include "VDBIssuePropBag.h"
#include "VDBIssueRecord.h"
#include "VDBIssueTypeRecord.h"
#include "VDBIssueTypeReposRecord.h"
#include "VDBIterator.h"

#include <gtest/gtest.h>

using namespace KOLVEX;
using VCM::CString;
using VDB::CIterator;
using VDB::TIssueFieldRecord;
using VDB::TIssueTypeRecord;
using VDB::TIssueTypeReposRecord;

namespace {

// Tests how issue references are built from format strings, how a property bag exposes an issue by
// number, and which members a copy leaves behind while the table stores them. Building a reference
// also advances the counters in the record it is called on, so repeated calls on one record give
// different results and their order matters. The day and the flag kept here feed a replaceable
// clock, which makes the daily counters predictable.
std::tm s_tmToday;
bool s_bClockWorks = true;

// The day is written even when the clock reports failure, so a caller has to go by the return
// value and not by the contents of tmNow.
bool FixedDay(std::tm& tmNow)
{
  tmNow = s_tmToday;
  return s_bClockWorks;
}

// Installs a clock that stands on one day.
class CFixedDay
{
public:
  CFixedDay(int nYear, int nMonth, int nDay)
  {
    s_tmToday = std::tm();
    // std::tm counts years from 1900 and months from 0, so 3 March 2016 is stored as 116, 2 and 3.
    s_tmToday.tm_year = nYear - 1900;
    s_tmToday.tm_mon = nMonth - 1;
    s_tmToday.tm_mday = nDay;
    // The flag is shared by the whole program and a test may have left it false.
    s_bClockWorks = true;
    VCM::CLocalTime::SetTimeSource(&FixedDay);
  }
  // Removing the source in the destructor keeps the fixed day from leaking into later tests, even
  // when an ASSERT leaves the test early.
  ~CFixedDay() { VCM::CLocalTime::SetTimeSource(nullptr); }
};

CString Ref(TIssueTypeReposRecord& counters, const wchar_t* pszFormat, unsigned int nUser = 7)
{
  TIssueTypeRecord type;
  type.ID = 3;
  type.IssueRefFormat = pszFormat;
  type.SetGlobalIssueNo(15);
  // This iterator is opened on no table. A $f code then prints the field name followed by "Value"
  // instead of looking anything up.
  CIterator<TIssueFieldRecord> closed;
  return counters.GetNewIssueRef(type, L"alice", L"desk", nUser, 9, VCM::CProperties(), closed);
}

TEST(IssueReference, FormatCodes)
{
  struct
  {
    // A digit pads with zeros to one place more than it says: "$4n" turns 5 into "00005", while
    // "$3n" leaves 1234 as it is. The characters @ and ^ introduce a code just as $ does. An
    // unknown code prints its own letter, a lone marker at the end vanishes, and a field name
    // without its closing bar is printed as plain text. The counter moves once per n code, so
    // "@n^n" starting at 1 gives "12" and leaves 3.
    const wchar_t* pszFormat;
    uint32_t nNext;
    const wchar_t* pszResult;
    uint32_t nNextAfter;
  } aCases[] = {
    {L"ISS-$n", 41, L"ISS-41", 42},
    {L"$4n", 5, L"00005", 6},
    {L"ISS-$3n", 7, L"ISS-0007", 8},
    {L"$3n", 1234, L"1234", 1235},
    {L"$2n", 12, L"012", 13},
    {L"$$n", 41, L"$41", 42},
    {L"$$x", 41, L"$x", 41},
    {L"$x", 41, L"x", 41},
    {L"A$", 41, L"A", 41},
    {L"n-$n", 41, L"n-41", 42},
    {L"$5$n", 41, L"41", 42},
    {L"@n^n", 1, L"12", 3},
    {L"A$fB", 41, L"AB", 41},
    {L"X$fAB", 41, L"XAB", 41},
    {L"$f|Prio", 41, L"|Prio", 41},
    {L"$f||", 41, L"Value", 41},
    {L"$f|Priority|", 41, L"PriorityValue", 41},
    {L"$u-$c", 41, L"alice-desk", 41},
    {L"$u@c", 41, L"alicedesk", 41},
    {L"$2g-$G", 41, L"009-15", 41},
    {L"", 41, L"", 41},
  };
  for (const auto& c : aCases)
  {
    // Each row gets fresh counters, so no row sees a number used up by another.
    TIssueTypeReposRecord counters;
    counters.NextIssueNo = c.nNext;
    EXPECT_EQ(Ref(counters, c.pszFormat), CString(c.pszResult)) << wxString(c.pszFormat);
    EXPECT_EQ(counters.NextIssueNo, c.nNextAfter) << wxString(c.pszFormat);
  }
}

TEST(IssueReference, UserAndDailyCounters)
{
  TIssueTypeReposRecord counters;
  // A user not seen before is appended to anNextIssueUser, with the next number at the same index
  // in anNextIssueNo. User 70 gets 1 and 2 is stored; user 71 then starts at 1 again.
  EXPECT_EQ(Ref(counters, L"$U", 70), CString(L"1"));
  ASSERT_EQ(counters.anNextIssueUser.GetCount(), 1);
  EXPECT_EQ(counters.anNextIssueNo[0], 2u);
  EXPECT_EQ(Ref(counters, L"$U", 70), CString(L"2"));
  EXPECT_EQ(Ref(counters, L"$U", 71), CString(L"1"));

  CFixedDay day(2016, 3, 3);
  // The stored day is one before the fixed day, so the count of 9 is out of date. $N restarts at
  // 1, stores 3 March as the new day and leaves 2 for the next call.
  counters.LastChangeYear = 2016;
  counters.LastChangeMonth = 3;
  counters.LastChangeDay = 2;
  counters.LastChangeNo = 9;
  EXPECT_EQ(Ref(counters, L"$y$m$d-$N"), CString(L"20160303-1"));
  EXPECT_EQ(counters.LastChangeYear, 2016);
  EXPECT_EQ(counters.LastChangeMonth, 3);
  EXPECT_EQ(counters.LastChangeDay, 3);
  EXPECT_EQ(counters.LastChangeNo, 2u);
  EXPECT_EQ(Ref(counters, L"$y$m$d-$N"), CString(L"20160303-2"));
  EXPECT_EQ(Ref(counters, L"$M"), CString(L"Mar"));

  counters.LastChangeNo = 0;
  EXPECT_EQ(Ref(counters, L"[$N]"), CString(L"[]")) << "a zero count on the same day prints nothing";
  // When the clock fails, the date codes and $N print nothing and the stored count is not touched;
  // only the final full stop is left.
  s_bClockWorks = false;
  counters.LastChangeNo = 5;
  EXPECT_EQ(Ref(counters, L"$d$m$y$M$N."), CString(L"."));
  EXPECT_EQ(counters.LastChangeNo, 5u);
}

TEST(IssueReference, FieldValueFromAnOpenIterator)
{
  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("issues.db"));
  VDB::CIssueFieldTable table(&db);
  CIterator<TIssueFieldRecord> fields(&table, 1, nullptr);
  struct
  {
    // The low 16 bits of a field's ID are its key in the values: 0x30007 is looked up as 0x0007.
    // The first "Severity" belongs to type 4 and must be passed over for the one of type 3, so the
    // result is "high" and not "low".
    uint32_t nID;
    uint32_t nType;
    const wchar_t* pszName;
  } aFields[] = {{0x10005, 4, L"Severity"}, {0x20006, 3, L"Other"}, {0x30007, 3, L"Severity"}};
  for (const auto& f : aFields)
  {
    TIssueFieldRecord field;
    field.ID = f.nID;
    field.Type = f.nType;
    field.Name = f.pszName;
    fields.Add(&field, false);
  }
  VCM::CProperties values;
  values.SetString(0x0005, L"low");
  values.SetString(0x0007, L"high");
  TIssueTypeRecord type;
  type.ID = 3;
  // With an open iterator, a field that is not found prints nothing, unlike the fallback text for
  // a closed one.
  type.IssueRefFormat = L"S:$f|Severity|:$f|Missing|.";
  TIssueTypeReposRecord counters;
  EXPECT_EQ(counters.GetNewIssueRef(type, L"", L"", 1, 1, values, fields), CString(L"S:high:."));

  CIterator<TIssueFieldRecord> byID(&table, 0, nullptr);
  EXPECT_EQ(counters.GetNewIssueRef(type, L"", L"", 1, 1, values, byID), CString(L"S:high:."))
    << "the lookup goes by type whatever the iterator's own index";
}

TEST(IssuePropBag, ValuesAndIndexChoice)
{
  VDB::TIssueRecord issue;
  issue.FieldValues.SetString(1, L"0");
  issue.FieldValues.SetString(2, L"00");
  issue.FieldValues.SetString(3, L"false");
  VDB::CIssuePropBag bag(&issue);
  // Among stored strings only "0" counts as false, so "00" and even "false" are true. A missing
  // value is false.
  EXPECT_FALSE(bag.GetBoolValue(1));
  EXPECT_TRUE(bag.GetBoolValue(2));
  EXPECT_TRUE(bag.GetBoolValue(3));
  EXPECT_FALSE(bag.GetBoolValue(4));
  EXPECT_FALSE(bag.GetBoolValue(0x10000));

  // Numbers from 0x10000 on address members of the issue itself, while small numbers address its
  // field values.
  const unsigned int anNumbers[] = {0x10000, 0x20000, 0x30000, 0x40000};
  for (unsigned int i = 0; i < 4; ++i)
    bag.SetIntValue(anNumbers[i], 100 + i);
  EXPECT_EQ(issue.ID, 100u);
  EXPECT_EQ(issue.Type, 101u);
  EXPECT_EQ(issue.State, 102u);
  EXPECT_EQ(issue.User, 103u);
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(bag.GetIntValue(anNumbers[i]), 100 + i);
  // An unknown member number is ignored on writing and reads as 0.
  bag.SetIntValue(0x50000, 1);
  EXPECT_EQ(bag.GetIntValue(0x50000), 0u);
  EXPECT_EQ(bag.GetStringValue(0x20000), CString());

  // Integers are stored as four bytes with the highest first, so 0x01020304 becomes 1, 2, 3, 4.
  bag.SetIntValue(9, 0x01020304);
  ASSERT_TRUE(issue.FieldValues.GetRaw(9).has_value());
  EXPECT_EQ(*issue.FieldValues.GetRaw(9), (VCM::CProperties::TValue{1, 2, 3, 4}));
  EXPECT_EQ(bag.GetIntValue(9), 0x01020304u);
  EXPECT_EQ(bag.GetIntValue(10), 0u);

  struct
  {
    // The order of the numbers asked for does not matter; the keys come back in index order. Type,
    // state and user together pick index 3, whose keys leave the state out. State alone has no
    // index.
    std::vector<int> aNumbers;
    bool bIndexed;
    int nIndex;
    std::vector<int> aKeys;
  } aCases[] = {
    {{0x30000, 0x20000, 0x40000}, true, 3, {0x20000, 0x40000}},
    {{0x20000, 0x30000}, true, 4, {0x20000, 0x30000}},
    {{0x20000}, true, 2, {0x20000}},
    {{0x10000}, true, 0, {0x10000}},
    {{0x30000}, false, -7, {42}},
  };
  for (const auto& c : aCases)
  {
    VCM::CArray<int> aNumbers, aKeys;
    for (int n : c.aNumbers)
      aNumbers.Add(n);
    // The 42 and the -7 are marks: success must replace both, and failure must leave both as they
    // were.
    aKeys.Add(42);
    int nIndex = -7;
    EXPECT_EQ(bag.CanIndex(aNumbers, nIndex, aKeys), c.bIndexed);
    EXPECT_EQ(nIndex, c.nIndex);
    std::vector<int> aGot;
    for (int i = 0; i < aKeys.GetCount(); ++i)
      aGot.push_back(aKeys[i]);
    EXPECT_EQ(aGot, c.aKeys);
  }
}

TEST(IssueRecords, CopyRules)
{
  TIssueFieldRecord field;
  field.ID = 1;
  field.Name = L"Severity";
  field.SetVisibilityFieldCondition(L"a = 1");
  field.SetModifyFieldCondition(L"b = 2");

  TIssueFieldRecord* pClone = field.Clone();
  EXPECT_TRUE(*pClone == field);
  EXPECT_EQ(pClone->GetVisibilityFieldCondition(), CString()) << "a copy leaves the conditions behind";
  TIssueFieldRecord target;
  target.SetModifyFieldCondition(L"kept");
  // CopyFrom does not clear the conditions either: the target keeps its own.
  target.CopyFrom(&field);
  EXPECT_EQ(target.Name, CString(L"Severity"));
  EXPECT_EQ(target.GetModifyFieldCondition(), CString(L"kept"));
  pClone->Delete();

  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("issues.db"));
  VDB::CIssueFieldTable table(&db);
  CIterator<TIssueFieldRecord> it(&table, 0, nullptr);
  it.Add(&field, false);
  TIssueFieldRecord read;
  // GetEqual takes its key from the record it then fills, so the ID must be set first.
  read.ID = 1;
  ASSERT_TRUE(it.GetEqual(&read, false));
  EXPECT_EQ(read.GetVisibilityFieldCondition(), CString(L"a = 1")) << "the table keeps them";
  EXPECT_EQ(read.GetModifyFieldCondition(), CString(L"b = 2"));

  TIssueTypeRecord type;
  EXPECT_EQ(type.GetGlobalIssueNo(), 1u);
  EXPECT_TRUE(type.GetXRCNeedsUpdate());
  EXPECT_EQ(type.GetDefaultSubmissionAction(), 0u);
  type.SetGlobalIssueNo(0x01000002);
  type.SetXRCNeedsUpdate(false);
  // This member is left out by the copy and also by the comparison: the copy has 0 and still
  // equals its source.
  type.xxxNextIssueNo = 5;
  type.ValidChildIssueUsers.Add(3);
  EXPECT_EQ(*type.Props.GetRaw(TIssueTypeRecord::propGlobalIssueNo), (VCM::CProperties::TValue{1, 0, 0, 2}));
  TIssueTypeRecord copy(type);
  EXPECT_EQ(copy.xxxNextIssueNo, 0u);
  EXPECT_TRUE(copy == type);
  EXPECT_FALSE(copy.GetXRCNeedsUpdate());

  TIssueTypeReposRecord counters;
  counters.ID = 2;
  counters.anNextIssueUser.Add(1);
  // Properties are not copied, and equality does not notice the difference, whereas the list of
  // users is carried over.
  counters.Properties.SetInt(1, 1);
  TIssueTypeReposRecord countersCopy(counters);
  EXPECT_EQ(countersCopy.Properties.GetCount(), 0);
  EXPECT_EQ(countersCopy.anNextIssueUser.GetCount(), 1);
  EXPECT_TRUE(countersCopy == counters);

  const VDB::TIssueRecord::TPlaceholder* pRow = VDB::TIssueRecord::s_aPlaceholders;
  int nRows = 0;
  // The placeholder list ends at a null code, so a new row must go before that entry to be found.
  for (; pRow->pszCode != nullptr; ++pRow)
    ++nRows;
  EXPECT_EQ(nRows, 12);
  EXPECT_EQ(CString(VDB::TIssueRecord::s_aPlaceholders[11].pszCode), CString(L"$f|field name|"));
}

} // namespace
