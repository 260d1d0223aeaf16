// Stepping through the merge view's changes and conflicts answers from
// runs found once; the answers must be those of walking the rows from the
// selection, row by row, as the reference below walks them. No window is
// needed: the runs are built from the rows' statuses.

#include "VWMMergeNavigation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace KOLVEX {
namespace {

using VWM::CMergeNavigation;
using namespace VWX;
typedef CMergeNavigation::TRun TRun;

// The walk over the rows. For changes, unchanged rows and rows modified in
// a chunk of file 2 reset the status being passed; for conflicts every row
// but a conflict does.
struct TReference
{
  const std::vector<TLineStatus>& aStatus;
  bool bConflicts;

  bool Stops(TLineStatus eStatus) const
  {
    return bConflicts ? eStatus == eLineConflict : eStatus != eLineSame && eStatus != eLineModifiedMerge;
  }
  long long Rows() const { return static_cast<long long>(aStatus.size()); }

  // The row found scanning from nFrom by nStep, passing the rows of
  // nCurrent; -1 when none.
  long long Scan(long long nFrom, long long nStep, int nCurrent) const
  {
    for (long long r = nFrom; r >= 0 && r < Rows(); r += nStep)
    {
      if (aStatus[r] == nCurrent)
        continue;
      if (!Stops(aStatus[r]))
      {
        nCurrent = 0;
        continue;
      }
      return r;
    }
    return -1;
  }
  bool Next(bool bSelected, long long nLast, TRun& tRun) const
  {
    const long long nStart = bSelected ? nLast : -1;
    if (nStart >= Rows() - 1)
      return false;
    const long long nFound = Scan(nStart + 1, 1, nStart < 0 ? 0 : aStatus[nStart]);
    if (nFound < 0)
      return false;
    long long nEnd = nFound;
    while (nEnd + 1 < Rows() && aStatus[nEnd + 1] == aStatus[nFound])
      ++nEnd;
    tRun = {static_cast<uint32_t>(nFound), static_cast<uint32_t>(nEnd)};
    return true;
  }
  bool Prev(bool bSelected, long long nFirst, TRun& tRun) const
  {
    if (!bSelected || nFirst == 0)
      return false;
    const long long nFound = Scan(nFirst - 1, -1, aStatus[nFirst]);
    if (nFound < 0)
      return false;
    long long nBegin = nFound;
    while (nBegin > 0 && aStatus[nBegin - 1] == aStatus[nFound])
      --nBegin;
    tRun = {static_cast<uint32_t>(nBegin), static_cast<uint32_t>(nFound)};
    return true;
  }
};

std::vector<TLineStatus> Rows(const char* pszDigits)
{
  std::vector<TLineStatus> aRows;
  for (const char* p = pszDigits; *p != '\0'; ++p)
    aRows.push_back(static_cast<TLineStatus>(*p - '0'));
  return aRows;
}

std::string Show(bool bFound, const TRun& tRun)
{
  return bFound ? std::to_string(tRun.nFirst) + "-" + std::to_string(tRun.nLast) : std::string("none");
}

TEST(MergeNavigationTest, TheEdgesOfStepping)
{
  enum TStep
  {
    eNextChange,
    ePrevChange,
    eNextConflict,
    ePrevConflict
  };
  const struct
  {
    const char* pszRows;
    TStep eStep;
    bool bSelected;
    unsigned int nFrom; // the last selected row forwards, the first backwards
    const char* pszWanted;
  } aCases[] = {
    // Nothing selected: the first changed block; stepping back does nothing.
    {"1114441", eNextChange, false, 0, "3-5"},
    {"1114441", ePrevChange, false, 0, "none"},
    // The last rows of the file form the block: exactly those rows.
    {"1111444", eNextChange, true, 1, "4-6"},
    // Row 0 matching above a block from row 1: row 0 is not part of it.
    {"1444111", ePrevChange, true, 5, "1-3"},
    // Stepping back from row 0 does nothing.
    {"4441111", ePrevChange, true, 0, "none"},
    // Only rows modified in a chunk of file 2 left below: no next change.
    {"1441177", eNextChange, true, 2, "none"},
    {"7711441", ePrevChange, true, 3, "none"},
    // Standing on a conflict, the very next block that is neither 1 nor 7,
    // adjacent or not.
    {"1555441", eNextChange, true, 3, "4-5"},
    {"5577444", eNextChange, true, 1, "4-6"},
    // From the middle of a block its rest is passed over.
    {"4444121", eNextChange, true, 1, "5-5"},
    // Conflicts pass over every other status, and do not wrap.
    {"5144155", eNextConflict, true, 0, "5-6"},
    {"5144155", eNextConflict, true, 5, "none"},
    {"5144155", ePrevConflict, true, 5, "0-0"},
    {"1445144", ePrevConflict, true, 3, "none"},
    {"1445144", eNextConflict, false, 0, "3-3"},
    // A selection at the last row has nothing after it.
    {"1414", eNextChange, true, 3, "none"},
  };
  for (const auto& tCase : aCases)
  {
    CMergeNavigation tNavigation;
    tNavigation.Build(Rows(tCase.pszRows));
    TRun tRun = {0, 0};
    bool bFound = false;
    switch (tCase.eStep)
    {
    case eNextChange:
      bFound = tNavigation.FindNextChange(tCase.bSelected, tCase.nFrom, tRun);
      break;
    case ePrevChange:
      bFound = tNavigation.FindPrevChange(tCase.bSelected, tCase.nFrom, tRun);
      break;
    case eNextConflict:
      bFound = tNavigation.FindNextConflict(tCase.bSelected, tCase.nFrom, tRun);
      break;
    case ePrevConflict:
      bFound = tNavigation.FindPrevConflict(tCase.bSelected, tCase.nFrom, tRun);
      break;
    }
    EXPECT_EQ(Show(bFound, tRun), tCase.pszWanted)
      << tCase.pszRows << " step " << tCase.eStep << " from " << tCase.nFrom;
  }
}

// 200 random row sets of every row status, every selection start: the runs
// answer as the walk does, both ways, for changes and for conflicts.
TEST(MergeNavigationTest, TheRunsAnswerAsTheRowWalkDoes)
{
  std::mt19937 tRandom(109);
  const TLineStatus aKinds[] = {eLineSame,     eLineLeftOnly, eLineRightOnly,
                                eLineModified, eLineConflict, eLineModifiedMerge};
  for (int nSet = 0; nSet < 200; ++nSet)
  {
    std::vector<TLineStatus> aRows(1 + tRandom() % 40);
    // Runs of one status, as chunks give them, with single rows between.
    for (size_t r = 0; r < aRows.size(); ++r)
      aRows[r] = r > 0 && tRandom() % 3 != 0 ? aRows[r - 1] : aKinds[tRandom() % 6];
    CMergeNavigation tNavigation;
    tNavigation.Build(aRows);
    for (bool bConflicts : {false, true})
    {
      const TReference tWalk{aRows, bConflicts};
      for (unsigned int nFrom = 0; nFrom <= aRows.size(); ++nFrom)
        for (bool bSelected : {false, true})
        {
          if (nFrom == aRows.size() && bSelected)
            continue;
          TRun tWanted = {0, 0};
          TRun tGot = {0, 0};
          bool bWanted = tWalk.Next(bSelected, nFrom, tWanted);
          bool bGot = bConflicts ? tNavigation.FindNextConflict(bSelected, nFrom, tGot)
                                 : tNavigation.FindNextChange(bSelected, nFrom, tGot);
          ASSERT_EQ(Show(bGot, tGot), Show(bWanted, tWanted))
            << "next, set " << nSet << " from " << nFrom << " conflicts " << bConflicts;
          bWanted = tWalk.Prev(bSelected, nFrom, tWanted);
          bGot = bConflicts ? tNavigation.FindPrevConflict(bSelected, nFrom, tGot)
                            : tNavigation.FindPrevChange(bSelected, nFrom, tGot);
          ASSERT_EQ(Show(bGot, tGot), Show(bWanted, tWanted))
            << "previous, set " << nSet << " from " << nFrom << " conflicts " << bConflicts;
        }
    }
  }
}

} // namespace
} // namespace KOLVEX
