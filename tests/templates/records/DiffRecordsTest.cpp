// Diff, merge and annotate records: the annotate tool's line and change,
// the diff rows and blocks, the merge tool's edited runs.

#include "VCMArray.h"
#include "VCMStringPool.h"
#include "VCMTimestamp.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWMModifiedLines.h"
#include "VWXDiffData.h"
#include "VWXLineStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CString;
using VCM::CStringPool;
using VCM::CStringRef;

namespace {

class AnnotateRecords : public ::testing::Test
{
protected:
  VWA::TLine Line(const wchar_t* pszText, int nIndex)
  {
    VWA::TLine line;
    line.oText = m_pool.AddString(pszText);
    line.nChangeIndex = nIndex;
    return line;
  }

  VWA::TChange Change(uint32_t nID, int64_t nUTC)
  {
    VWA::TChange change;
    change.nChangeID = nID;
    change.oName = m_pool.AddString(wxString::Format(L"%u", nID));
    change.oClient = m_pool.AddString(L"me@host");
    change.oTimestamp = VCM::CTimestamp(nUTC);
    change.oDescription = m_pool.AddString(L"fix");
    change.oStream = m_pool.AddString(L"main");
    return change;
  }

  CStringPool m_pool;
};

} // namespace

TEST_F(AnnotateRecords, LineMatchesTextAndIndexTogether)
{
  CArray<VWA::TLine> a;
  a.Add(Line(L"int x;", 1));
  a.Add(Line(L"int y;", 2));
  a.Add(Line(L"int x;", 2));

  struct TCase
  {
    const wchar_t* pszText;
    int nIndex;
    int nExpected;
  } cases[] = {
    {L"int x;", 2, 2}, {L"int x;", 1, 0}, {L"int y;", 2, 1}, {L"int y;", 1, -1}, {L"INT X;", 1, -1}, {L"int x;", 3, -1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(a.FindIdx(Line(c.pszText, c.nIndex)), c.nExpected) << c.pszText << " " << c.nIndex;
}

TEST_F(AnnotateRecords, LineWithoutTextMatchesEmptyText)
{
  VWA::TLine unset;
  unset.nChangeIndex = 4;
  CArray<VWA::TLine> a;
  a.Add(Line(L"x", 4));
  a.Add(Line(L"", 4));
  EXPECT_EQ(a.FindIdx(unset), 1);
  unset.nChangeIndex = 5;
  EXPECT_EQ(a.FindIdx(unset), -1);

  // The gap and the vacated slots name change 0, never "no change".
  CArray<VWA::TLine> grown;
  grown.SetAtGrow(2, Line(L"z", -1));
  ASSERT_EQ(grown.GetCount(), 3);
  EXPECT_EQ(grown[0].nChangeIndex, 0);
  EXPECT_EQ(grown[1].nChangeIndex, 0);
  EXPECT_TRUE(grown[1].oText.IsNull());
  EXPECT_EQ(grown[2].nChangeIndex, -1);
  grown.RemoveAll(false);
  grown.SetAtGrow(2, Line(L"z", -1));
  EXPECT_EQ(grown[2].nChangeIndex, -1);
  EXPECT_EQ(grown[0].nChangeIndex, 0);
}

TEST_F(AnnotateRecords, ChangeDiffersInAnyOneMember)
{
  const VWA::TChange base = Change(12, 1700000000);
  VWA::TChange copy;
  copy = base;
  EXPECT_TRUE(copy == base);

  struct TCase
  {
    const char* pszMember;
    std::function<void(VWA::TChange&)> change;
  } cases[] = {
    {"id", [](VWA::TChange& c) { c.nChangeID = 13; }},
    {"name", [this](VWA::TChange& c) { c.oName = m_pool.AddString(L"13"); }},
    {"client", [this](VWA::TChange& c) { c.oClient = m_pool.AddString(L"Me@host"); }},
    {"time", [](VWA::TChange& c) { c.oTimestamp = VCM::CTimestamp(1700000001); }},
    {"time unset", [](VWA::TChange& c) { c.oTimestamp = VCM::CTimestamp(); }},
    {"extra text", [this](VWA::TChange& c) { c.oExtraText = m_pool.AddString(L" "); }},
    {"description", [](VWA::TChange& c) { c.oDescription = CStringRef(); }},
    {"stream", [this](VWA::TChange& c) { c.oStream = m_pool.AddString(L"main2"); }},
  };
  CArray<VWA::TChange> a;
  a.Add(base);
  for (const TCase& c : cases)
  {
    VWA::TChange probe = base;
    c.change(probe);
    EXPECT_FALSE(probe == base) << c.pszMember;
    EXPECT_FALSE(a.Find(probe)) << c.pszMember;
    CArray<VWA::TChange> b;
    b.Add(probe);
    EXPECT_FALSE(a == b) << c.pszMember;
  }
}

namespace {

int NewestFirst(const VWA::TChange* a, const VWA::TChange* b)
{
  if (a->oTimestamp.GetUTC() == b->oTimestamp.GetUTC())
    return 0;
  return a->oTimestamp.GetUTC() > b->oTimestamp.GetUTC() ? -1 : 1;
}

} // namespace

// Every change holds five text references and a time stamp; the sort must
// keep each change whole while it moves them (run under the sanitizer).
TEST_F(AnnotateRecords, SortNewestFirst)
{
  std::mt19937 rng(11);
  std::uniform_int_distribution<int64_t> when(1000000000, 1900000000);
  CArray<VWA::TChange> a;
  int64_t nLatest = 0;
  for (uint32_t id = 1; id <= 200; ++id)
  {
    int64_t nUTC = when(rng);
    nLatest = std::max(nLatest, nUTC);
    a.Add(Change(id, nUTC));
  }
  a.Sort(NewestFirst);
  EXPECT_EQ(a[0].oTimestamp.GetUTC(), nLatest);
  for (int i = 1; i < a.GetCount(); ++i)
    ASSERT_GE(a[i - 1].oTimestamp.GetUTC(), a[i].oTimestamp.GetUTC()) << i;
  for (int i = 0; i < a.GetCount(); ++i)
  {
    // Each change kept its own name with its own id.
    ASSERT_EQ(a[i].oName.GetString(), CString(wxString::Format(L"%u", a[i].nChangeID))) << i;
    ASSERT_EQ(a[i].oStream.GetString(), CString(L"main")) << i;
  }
}

TEST(DiffRecords, DefaultsAndResets)
{
  CStringPool pool;
  CArray<VWX::CDiffData::TLinePair> rows;
  rows.Add(VWX::CDiffData::TLinePair(VWX::eLineModified, pool.AddString(L"a"), 3, pool.AddString(L"b"), 4));
  rows[0].m_refEdits = pool.AddString(L"S1L1");
  rows.Add(VWX::CDiffData::TLinePair(VWX::eLineLeftOnly, pool.AddString(L"c"), 5, CStringRef(), -1));
  EXPECT_EQ(rows[1].m_nLine2, -1);
  rows.RemoveAll(false);
  ASSERT_EQ(rows.GetCapacity(), 16);
  // The storage stays, and every formerly used row is a default row again.
  rows.SetAtGrow(1, VWX::CDiffData::TLinePair());
  for (int i = 0; i < 2; ++i)
  {
    const VWX::CDiffData::TLinePair& row = rows[i];
    EXPECT_EQ(row.m_eStatus, 0) << i;
    EXPECT_TRUE(row.m_refText1.GetString().empty()) << i;
    EXPECT_TRUE(row.m_refText2.GetString().empty()) << i;
    EXPECT_TRUE(row.m_refEdits.GetString().empty()) << i;
    EXPECT_EQ(row.m_nLine1, 0) << i;
    EXPECT_EQ(row.m_nLine2, 0) << i;
  }

  CArray<VWX::CDiffData::TLineBlock> blocks;
  blocks.Add(VWX::CDiffData::TLineBlock(4, 9));
  blocks.RemoveAll(false);
  blocks.SetAtGrow(1, VWX::CDiffData::TLineBlock(1, 1));
  EXPECT_EQ(blocks[0].m_nFirst, 0u);
  EXPECT_EQ(blocks[0].m_nLast, 0u);

  CArray<VWM::TModifiedLines> runs;
  runs.Add(VWM::TModifiedLines(2, 3));
  runs.Add(VWM::TModifiedLines(7, 1));
  CArray<VWM::TModifiedLines> copy;
  copy = runs;
  copy.SetAt(0, VWM::TModifiedLines(2, 4));
  EXPECT_EQ(runs[0].nCount, 3u);
  runs.RemoveAll(false);
  runs.SetAtGrow(1, VWM::TModifiedLines(9, 9));
  EXPECT_EQ(runs[0].nStart, 0u);
  EXPECT_EQ(runs[0].nCount, 0u);

  // Fresh records, not only reset ones, start at zero.
  VWX::CDiffData::TLineBlock block;
  VWM::TModifiedLines edited;
  EXPECT_EQ(block.m_nFirst + block.m_nLast + edited.nStart + edited.nCount, 0u);

  CArray<VWX::TLineStatus> statuses;
  statuses.Add(VWX::eLineConflict);
  statuses.RemoveAll(false);
  statuses.SetAtGrow(1, VWX::eLineSame);
  EXPECT_EQ(statuses[0], 0);
}
