// The model's edge cases and its dump files: what each record holds, and
// the revision lists the model refuses.

#include "AnnotateTestModel.h"
#include "VWABadRevisionList.h"
#include "VWAFileData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace KOLVEX {
namespace {

using Runs = std::vector<std::vector<VCM::TLCSSequence>>;
using Lines = std::vector<std::string>;

// One text with its run lists, newest entry first, and the dump expected from it. Each string in
// aLines is the line number counted from 1, the text and the change index; nChanges is the number
// of records in the changes dump.
struct TEdgeCase
{
  const char* pszName;
  std::string strNewest;
  Runs aRuns;
  int nTabWidth;
  Lines aLines;
  size_t nChanges;
};

TEST(FileDataDumpTest, EdgeCasesOfTheModel)
{
  const TEdgeCase aCases[] = {
    {"the example",
     "X\nA\nB\nY\nC\n",
     {{{1, 0, 2}, {4, 2, 1}}, {}},
     0,
     {"1:X:0", "2:A:1", "3:B:1", "4:Y:0", "5:C:1"},
     2},
    {"an empty list", "a\nb\n", {}, 0, {"1:a:-1", "2:b:-1"}, 0},
    {"one entry, its runs never read", "a\nb\n", {{{5, 9, 100}}}, 0, {"1:a:0", "2:b:0"}, 1},
    {"tab width 4", "a\tb\n", {{}}, 4, {"1:a    b:0"}, 1},
    {"tab width 0 keeps the tab", "a\tb\n", {{}}, 0, {"1:a\tb:0"}, 1},
    {"an empty newest text", "", {{}, {}, {}}, 0, {}, 3},
    // Lines after the last run of an entry are that entry's without a
    // closing run.
    {"no closing run", "a\nb\nc\n", {{{0, 0, 1}}, {}}, 0, {"1:a:1", "2:b:0", "3:c:0"}, 2},
  };
  for (const TEdgeCase& edge : aCases)
  {
    TEST::CNamingSource source;
    const TEST::TDump dump = TEST::DumpModel(edge.strNewest, edge.aRuns, edge.nTabWidth, source);
    EXPECT_EQ(dump.aLines, edge.aLines) << edge.pszName;
    // Stops the test on a wrong count, because the loop below indexes aChanges up to nChanges.
    ASSERT_EQ(dump.aChanges.size(), edge.nChanges) << edge.pszName;
    // A change record starts with its own index counted from 0, which is the number the line
    // records refer to.
    for (size_t i = 0; i < edge.nChanges; ++i)
      EXPECT_EQ(dump.aChanges[i].substr(0, dump.aChanges[i].find(':')), std::to_string(i)) << edge.pszName;
  }
}

TEST(FileDataDumpTest, RunsThatCannotDescribeTwoTextsAreRefused)
{
  const std::vector<std::pair<const char*, Runs>> aCases = {
    {"second run before the first ends", {{{2, 0, 3}, {1, 5, 1}}, {}}},
    {"second run inside the first on the older side", {{{0, 0, 3}, {2, 3, 1}}, {}}},
    {"overlap on the older side only", {{{0, 4, 2}, {5, 5, 1}}, {}}},
    {"start plus length past the last line number", {{{-2, 0, 3}}, {}}},
    {"the second of three entries", {{}, {{3, 3, 1}, {3, 4, 1}}, {}}},
  };
  for (const auto& bad : aCases)
  {
    TEST::CNamingSource source;
    EXPECT_THROW(TEST::DumpModel("a\nb\nc\nd\ne\nf\n", bad.second, 0, source), VWA::EBadRevisionList) << bad.first;
  }
  // The oldest entry's runs are never read, so nothing is checked there;
  // runs that merely touch are apart.
  TEST::CNamingSource source;
  // {0, 0, 1} ends at 1 on both sides, just where {1, 1, 1} starts, and the closing run of length
  // 0 is accepted too. The last entry holds the same runs that the first case above has refused in
  // entry 0.
  EXPECT_NO_THROW(TEST::DumpModel("a\nb\n", {{{0, 0, 1}, {1, 1, 1}, {2, 2, 0}}, {{2, 0, 3}, {1, 5, 1}}}, 0, source));
}

TEST(FileDataDumpTest, TheEntryARefusalNames)
{
  TEST::CNamingSource source;
  try
  {
    // Entries count from 0, so the list in the middle is entry 1; its second run starts before its
    // first.
    TEST::DumpModel("a\n", {{}, {{1, 1, 2}, {0, 0, 1}}, {}}, 0, source);
    FAIL() << "no refusal";
  }
  catch (const VWA::EBadRevisionList& error)
  {
    EXPECT_EQ(error.GetEntry(), 1);
    EXPECT_NE(error.GetErrorMessage().Find(L"entry 1"), wxNOT_FOUND) << error.GetErrorMessage();
  }
}

// Answers one fixed change, whatever is asked.
class CFixedSource : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int, unsigned int, VCM::CStringPool& pool) override
  {
    VWA::TChange change;
    change.nChangeID = 1234;
    change.oName = pool.AddString(L"CS-1");
    change.oClient = pool.AddString(L"admin@host");
    change.oTimestamp = VCM::CTimestamp(1451910896); // 2016-01-04 12:34:56 UTC
    change.oDescription = pool.AddString(L"d1");
    change.oStream = pool.AddString(L"Dev");
    return change;
  }
};

TEST(FileDataDumpTest, AChangeRecordHoldsEveryFieldInOrderAndTheTimeInUTC)
{
  CFixedSource source;
  const TEST::TDump dump = TEST::DumpModel("x\n", {{}}, 0, source);
  // The fields are index, changeset, name, client, time, extra text, description and stream. The
  // empty one before d1 is the extra text, which CFixedSource does not set.
  EXPECT_EQ(dump.aChanges, Lines{"0:1234:CS-1:admin@host:2016-01-04 12:34:56::d1:Dev"});
  // An unset time leaves its field empty; the separators stay.
  TEST::CNamingSource naming;
  EXPECT_EQ(TEST::DumpModel("x\n", {{}}, 0, naming).aChanges, Lines{"0:100:c100/r0:::::"});
}

VWA::TChange At(const VCM::CTimestamp& when, const wchar_t* pszName, VCM::CStringPool& pool)
{
  VWA::TChange change;
  change.oTimestamp = when;
  change.oName = pool.AddString(pszName);
  return change;
}

// Times 130 years apart do not fit a 32-bit difference; an unset time is
// older than all.
TEST(FileDataDumpTest, ChangesSortNewestFirstFromEveryOrder)
{
  VCM::CStringPool pool;
  // Cut to 32 bits, the difference 4102444800 - 0 becomes -192522496, a changed sign that would
  // swap 2100 and 1970.
  std::array<VWA::TChange, 4> aChanges = {
    At(VCM::CTimestamp(0), L"1970", pool), At(VCM::CTimestamp(1717200000), L"2024", pool),
    At(VCM::CTimestamp(4102444800), L"2100", pool), At(VCM::CTimestamp(), L"unset", pool)};
  // Has to start in ascending order: next_permutation stops after the last ordering, so a later
  // start would skip some of the 24.
  std::array<int, 4> aOrder = {0, 1, 2, 3};
  int nOrders = 0;
  do
  {
    VCM::CArray<VWA::TChange> aSorted;
    for (int n : aOrder)
      aSorted.Add(aChanges[n]);
    aSorted.Sort(&VWA::CompareChanges);
    std::vector<std::string> aNames;
    for (int i = 0; i < aSorted.GetCount(); ++i)
      aNames.push_back(aSorted[i].oName.GetString().ToStdString());
    EXPECT_EQ(aNames, (Lines{"2100", "2024", "1970", "unset"}))
      << "from " << aOrder[0] << aOrder[1] << aOrder[2] << aOrder[3];
    ++nOrders;
  } while (std::next_permutation(aOrder.begin(), aOrder.end()));
  EXPECT_EQ(nOrders, 24);
}

} // namespace
} // namespace KOLVEX
