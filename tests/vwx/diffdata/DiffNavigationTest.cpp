// Change navigation of the text diff, the gutter's largest number and the
// warning bar's text. Navigation answers from runs found once; the answers
// must be those of walking the rows from the selection, row by row, which
// the reference below does.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VWXDiffData.h"
#include "VWXDiffNavigation.h"
#include "VWXDiffRowWidths.h"
#include "VWXDiffWarning.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CString;
using namespace KOLVEX::VWX;

namespace {

// The walk over the rows, as the control's navigation is described.
struct TReference
{
  // Held by reference, so the vector must outlive the struct; nothing is copied.
  const std::vector<TLineStatus>& aStatus;

  // The next start from the reference row (-1: nothing selected).
  bool NextStart(long long nRef, long long& nStart) const
  {
    // Signed, so that -1 can stand for no selection and for an empty vector's last row; an
    // unsigned size minus one would wrap round.
    const long long nRows = static_cast<long long>(aStatus.size());
    // Also keeps the read of aStatus[nRef] below in range: a reference row at or past the last row
    // returns here. With no rows, nRows - 1 is -1 and even the unselected start finds nothing.
    if (nRef >= nRows - 1)
      return false;
    // nCurrent is the status of the run being left, and 0 means that no run is being left. A
    // change whose status were 0 would be skipped.
    int nCurrent = nRef < 0 ? 0 : aStatus[nRef];
    for (long long r = nRef + 1; r < nRows; ++r)
    {
      // Rows that carry on the run being left are not a new stop. In {M, M, S, M} from row 0, row
      // 1 is passed here, row 2 clears nCurrent and row 3 is the start.
      if (aStatus[r] == nCurrent)
        continue;
      if (aStatus[r] == eLineSame)
      {
        // Forgetting the run lets a later one with the same status count: without this, {M, S, M}
        // from row 0 would find nothing.
        nCurrent = 0;
        continue;
      }
      nStart = r;
      return true;
    }
    return false;
  }
  // Takes the selection's last row. NextStart stops at the first row of a run, even from the
  // middle of the one before, so just the end has to be searched for here.
  bool Next(bool bSelected, long long nLast, CDiffNavigation::TRun& tRun) const
  {
    long long nStart = 0;
    if (!NextStart(bSelected ? nLast : -1, nStart))
      return false;
    long long nEnd = nStart;
    // A run is rows of one status, so it also ends where another kind of change follows: {L, M} is
    // two runs of one row each.
    while (nEnd + 1 < static_cast<long long>(aStatus.size()) && aStatus[nEnd + 1] == aStatus[nStart])
      ++nEnd;
    tRun = {static_cast<uint32_t>(nStart), static_cast<uint32_t>(nEnd)};
    return true;
  }
  // Mirror of Next, from the selection's first row, which must lie inside aStatus because its
  // status is read without a bounds check. With nothing selected there is no previous change,
  // however many rows are changed.
  bool Prev(bool bSelected, long long nFirst, CDiffNavigation::TRun& tRun) const
  {
    if (!bSelected || nFirst == 0)
      return false;
    int nCurrent = aStatus[nFirst];
    // -1 means not found yet; the loop condition ends the walk at the first hit.
    long long nEnd = -1;
    for (long long r = nFirst - 1; r >= 0 && nEnd < 0; --r)
    {
      if (aStatus[r] == nCurrent)
        continue;
      if (aStatus[r] == eLineSame)
      {
        nCurrent = 0;
        continue;
      }
      nEnd = r;
    }
    if (nEnd < 0)
      return false;
    // Walking upwards meets a run at its last row, so here the start is searched for. In {M, M, S,
    // L} from row 3 the walk stops at row 1 and this moves the start to row 0.
    long long nStart = nEnd;
    while (nStart > 0 && aStatus[nStart - 1] == aStatus[nEnd])
      --nStart;
    tRun = {static_cast<uint32_t>(nStart), static_cast<uint32_t>(nEnd)};
    return true;
  }
};

// One status for each line pair, in pair order, so an index in the result is a row of the diff.
std::vector<TLineStatus> RightStatuses(const CDiffData& data)
{
  std::vector<TLineStatus> aStatus;
  for (int i = 0; i < data.m_arrLinePairs.GetCount(); ++i)
    aStatus.push_back(data.GetStatus1(static_cast<unsigned int>(i)));
  return aStatus;
}

// Every reference row, selected or not, both ways.
void ExpectSameAsWalk(const std::vector<TLineStatus>& aStatus, const std::string& strCase)
{
  CDiffNavigation tNavigation;
  tNavigation.Build(aStatus);
  const TReference tReference{aStatus};
  // Starts at -1 for nothing selected, so an empty vector still gets one query each way. Each row
  // serves as both ends of a one-row selection, which also asks from the middle of runs.
  for (long long nRow = -1; nRow < static_cast<long long>(aStatus.size()); ++nRow)
  {
    const bool bSelected = nRow >= 0;
    // The navigation takes an unsigned row, so -1 can't be handed on; bSelected carries that
    // meaning and the row is then 0.
    const unsigned int nAt = bSelected ? static_cast<unsigned int>(nRow) : 0;
    CDiffNavigation::TRun tGot{0, 0};
    CDiffNavigation::TRun tWant{0, 0};
    const bool bNext = tReference.Next(bSelected, nRow, tWant);
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next case.
    // The rows are compared just when a run was found, as tWant is left unchanged otherwise.
    ASSERT_EQ(tNavigation.FindNext(bSelected, nAt, tGot), bNext) << strCase << " next from " << nRow;
    if (bNext)
    {
      EXPECT_EQ(tGot.nFirst, tWant.nFirst) << strCase << " next from " << nRow;
      EXPECT_EQ(tGot.nLast, tWant.nLast) << strCase << " next from " << nRow;
    }
    const bool bPrev = tReference.Prev(bSelected, nRow, tWant);
    ASSERT_EQ(tNavigation.FindPrev(bSelected, nAt, tGot), bPrev) << strCase << " previous from " << nRow;
    if (bPrev)
    {
      EXPECT_EQ(tGot.nFirst, tWant.nFirst) << strCase << " previous from " << nRow;
      EXPECT_EQ(tGot.nLast, tWant.nLast) << strCase << " previous from " << nRow;
    }
  }
}

// Reads and hashes both texts, then pairs their lines into data. Members are destroyed in reverse
// order, so data goes before the two files it was made from.
class CPair
{
public:
  CPair(const std::wstring& strLeft, const std::wstring& strRight)
  {
    ReadText(left, strLeft);
    ReadText(right, strRight);
    left.GenerateHash(false, false);
    right.GenerateHash(false, false);
    data.GenerateLinePairs(left, right, false, 70, 4);
  }

  CDiffFile left;
  CDiffFile right;
  CDiffData data;
};

std::wstring Lines(int nCount, const wchar_t* pszPrefix = L"line ")
{
  std::wstring strText;
  for (int i = 0; i < nCount; ++i)
    strText += pszPrefix + std::to_wstring(i) + L"\n";
  return strText;
}

} // namespace

// The stops are written out by hand, so the expected answers don't rest on TReference alone. Rows
// count from 0 and both ends are included.
struct TNavigationCase
{
  const char* pszName;
  std::wstring strLeft;
  std::wstring strRight;
  // The stops of F7 from nothing selected, as first and last rows.
  std::vector<std::pair<uint32_t, uint32_t>> aStops;
};

TEST(DiffNavigationTest, StopsOfTheFixturesAndTheWalkAgree)
{
  // In "three blocks" the rows 1, 4 and 6 differ, with equal rows between them, which gives three
  // stops of one row. In "a block at row 0" two adjacent changed rows make the single stop {0, 1}.
  const std::vector<TNavigationCase> aCases = {
    {"identical", L"a\nb\nc\n", L"a\nb\nc\n", {}},
    {"only the last row changed", L"a\nb\nc\n", L"a\nb\nX\n", {{2, 2}}},
    {"a block at row 0", L"a\nb\nc\nd\n", L"X\nY\nc\nd\n", {{0, 1}}},
    {"no rows", L"", L"", {}},
    {"three blocks", L"a\nb\nc\nd\ne\nf\ng\n", L"a\nB\nc\nd\nE\nf\nG\n", {{1, 1}, {4, 4}, {6, 6}}},
  };
  for (const TNavigationCase& tCase : aCases)
  {
    CPair tPair(tCase.strLeft, tCase.strRight);
    const std::vector<TLineStatus> aStatus = RightStatuses(tPair.data);
    ExpectSameAsWalk(aStatus, tCase.pszName);
    CDiffNavigation tNavigation;
    // Built from the diff data here, while ExpectSameAsWalk builds from a status vector, so both
    // forms of Build are exercised.
    tNavigation.Build(tPair.data);
    std::vector<std::pair<uint32_t, uint32_t>> aStops;
    bool bSelected = false;
    unsigned int nLast = 0;
    CDiffNavigation::TRun tRun{0, 0};
    // The limit of 20 ends the loop should FindNext keep finding runs; the fixtures have three
    // stops at most.
    while (tNavigation.FindNext(bSelected, nLast, tRun) && aStops.size() < 20)
    {
      aStops.emplace_back(tRun.nFirst, tRun.nLast);
      bSelected = true;
      // The search goes on from the run's last row, as a selection of the whole run would.
      nLast = tRun.nLast;
    }
    EXPECT_EQ(aStops, tCase.aStops) << tCase.pszName;
    // back() on an empty vector is undefined, so cases without stops skip this check.
    if (!aStops.empty())
    {
      EXPECT_FALSE(tNavigation.FindNext(true, aStops.back().second, tRun)) << tCase.pszName << ": none after the last";
    }
  }
}

TEST(DiffNavigationTest, StatusPatternsAgreeWithTheWalk)
{
  const TLineStatus S = eLineSame, L = eLineMissing, R = eLineRightOnly, M = eLineModified;
  // Covers no rows, runs touching either end, different changes side by side and equal changes
  // parted by an unchanged row. {M, L, R, S, M} has four stops: rows 0, 1, 2 and 4.
  const std::vector<std::vector<TLineStatus>> aPatterns = {
    {}, {S}, {M}, {S, S, S}, {M, M, M}, {L, M}, {M, L, R, S, M}, {S, M, S, M, S}, {R, R, S, S, L, L, M, M},
    {M, S, S, S, M, M, R}, {L, S, L, S, L},
  };
  int nCase = 0;
  for (const std::vector<TLineStatus>& aStatus : aPatterns)
    ExpectSameAsWalk(aStatus, "pattern " + std::to_string(nCase++));
}

TEST(DiffNavigationTest, RandomPairsAgreeWithTheWalk)
{
  // The standard fixes this engine's output for a given seed, and plain remainders are taken from
  // it, so a failing pair number names the same texts on the next run.
  std::mt19937 tRandom(1);
  for (int nPair = 0; nPair < 60; ++nPair)
  {
    std::wstring strLeft;
    std::wstring strRight;
    const int nLines = 1 + static_cast<int>(tRandom() % 40);
    for (int i = 0; i < nLines; ++i)
    {
      // Of ten kinds, 0 leaves the line out of the left text, 1 leaves it out of the right, 2
      // changes it on the right and 3 adds a line after it on the right; 4 to 9 keep it equal. A
      // text can end up empty, as with one line of kind 0.
      const unsigned nKind = tRandom() % 10;
      const std::wstring strLine = L"l" + std::to_wstring(i) + L"\n";
      if (nKind != 0)
        strLeft += strLine;
      if (nKind != 1)
        strRight += nKind == 2 ? L"changed " + strLine : strLine;
      if (nKind == 3)
        strRight += L"inserted\n";
    }
    CPair tPair(strLeft, strRight);
    ExpectSameAsWalk(RightStatuses(tPair.data), "random pair " + std::to_string(nPair));
  }
}

// Rows only in the left file straight before changed rows (the right pane
// sees them missing): a stop each, forwards and backwards.
TEST(DiffNavigationTest, LeftOnlyRowsBeforeChangedRowsAreTwoStops)
{
  CDiffNavigation tNavigation;
  // The statuses are given directly, so the case doesn't depend on how line pairing orders such
  // rows.
  tNavigation.Build(std::vector<TLineStatus>{eLineSame, eLineMissing, eLineMissing, eLineModified, eLineSame});
  CDiffNavigation::TRun tRun{0, 0};
  ASSERT_TRUE(tNavigation.FindNext(false, 0, tRun));
  EXPECT_EQ(tRun.nFirst, 1u);
  EXPECT_EQ(tRun.nLast, 2u);
  ASSERT_TRUE(tNavigation.FindNext(true, 2, tRun));
  EXPECT_EQ(tRun.nFirst, 3u);
  EXPECT_EQ(tRun.nLast, 3u);
  EXPECT_FALSE(tNavigation.FindNext(true, 3, tRun));
  ASSERT_TRUE(tNavigation.FindPrev(true, 3, tRun));
  EXPECT_EQ(tRun.nFirst, 1u);
  EXPECT_EQ(tRun.nLast, 2u);
}

// A selection older than the rows (a recompare that left fewer) names no
// row: nothing after it, and the last change before it.
TEST(DiffNavigationTest, ASelectionPastTheRowsLooksBackFromTheEnd)
{
  // Expected values are written out because TReference::Prev can't be asked about row 10 of three:
  // it reads the status of the row it starts from. Looking back from the end passes row 2, which
  // is unchanged, and stops at row 1.
  CDiffNavigation tNavigation;
  tNavigation.Build(std::vector<TLineStatus>{eLineSame, eLineModified, eLineSame});
  CDiffNavigation::TRun tRun{0, 0};
  EXPECT_FALSE(tNavigation.FindNext(true, 10, tRun));
  ASSERT_TRUE(tNavigation.FindPrev(true, 10, tRun));
  EXPECT_EQ(tRun.nFirst, 1u);
  EXPECT_EQ(tRun.nLast, 1u);
}

TEST(DiffRowWidthsTest, TheLargestShownNumberIsTheLargerSidesLastLinePlusOne)
{
  struct TCase
  {
    const char* pszName;
    std::wstring strLeft;
    std::wstring strRight;
    int nLargest;
  };
  // Shown numbers start at 1, so ten lines, whose last index is 9, give 10. Without rows the
  // answer is 1, not 0.
  const std::vector<TCase> aCases = {
    {"no rows", L"", L"", 1},
    {"ten lines", Lines(10), Lines(10), 10},
    {"the last row only on the left", Lines(10) + L"extra\n", Lines(10), 11},
    {"the right side longer", Lines(9), Lines(100), 100},
    {"left empty", L"", Lines(3), 3},
  };
  for (const TCase& tCase : aCases)
  {
    CPair tPair(tCase.strLeft, tCase.strRight);
    EXPECT_EQ(CDiffRowWidths::LargestShownNumber(tPair.data), tCase.nLargest) << tCase.pszName;
  }
}

// The widest line from the bytes and a few measurements is the widest of
// measuring every line: cells for printable ASCII, anything else measured
// (here three cells a character, wider than its bytes tell).
TEST(DiffRowWidthsTest, TheWidestLineIsThatOfMeasuringEveryLine)
{
  const int CELL = 7;
  std::mt19937 tRandom(5);
  const std::vector<std::wstring> aPieces = {L"a", L"word ", L"\t", L"x\ty", L"\u00e9", L"\u4e2d\u6587", L"\x01",
                                             std::wstring(40, L'z'), L"  "};
  for (unsigned short nTabSize : {0, 1, 4, 8})
    for (int nFile = 0; nFile < 30; ++nFile)
    {
      std::wstring strText;
      // Can be 0, which leaves the file empty and the expected width at 0.
      const int nLines = static_cast<int>(tRandom() % 60);
      for (int i = 0; i < nLines; ++i)
      {
        const int nPieces = static_cast<int>(tRandom() % 8);
        for (int k = 0; k < nPieces; ++k)
          strText += aPieces[tRandom() % aPieces.size()];
        strText += L"\n";
      }
      CDiffFile file;
      ReadText(file, strText);
      // The same tab size goes to WidestLine below, so both answers are about the same expanded
      // text.
      file.ExpandTabs(nTabSize);
      // Shared by all calls of Measure, so a text pointer is used within one call and not kept for
      // the next, which hands the same string over again.
      std::wstring strScratch;
      auto Measure = [&](int nLine) {
        const wchar_t* pszText = file.GetLineText(nLine, true).GetText(strScratch);
        const size_t nLength = std::wcslen(pszText);
        return static_cast<int>(nLength) * CELL * (CDiffRowWidths::IsCellText(pszText, nLength) ? 1 : 3);
      };
      int nEvery = 0;
      for (int nLine = 0; nLine < file.GetLineCount(); ++nLine)
        nEvery = std::max(nEvery, Measure(nLine));
      EXPECT_EQ(CDiffRowWidths::WidestLine(file, nTabSize, CELL, 0, Measure), nEvery)
        << "tab size " << nTabSize << ", file " << nFile;
    }
  // Files long enough to be shared out among threads: the same answer, the
  // widest line anywhere among the shares, the ties and the lines that
  // must be measured included.
  for (int nFile = 0; nFile < 3; ++nFile)
  {
    std::wstring strText;
    for (int i = 0; i < 140000; ++i)
    {
      const int nPieces = static_cast<int>(tRandom() % 4);
      // File 0 draws from the first two pieces, which are printable ASCII; the other files draw
      // from all of them, so they also hold lines that are not cell text.
      for (int k = 0; k < nPieces; ++k)
        strText += aPieces[tRandom() % (nFile == 0 ? 2 : aPieces.size())];
      // Puts a long line at index 139990, 79990 or 19990, a different part of each file. In file 0
      // the other lines have at most 3 * 5 = 15 characters, so these 90 or more decide the width.
      // File 2 uses a character outside ASCII, at three cells each.
      if (i == 139990 - nFile * 60000)
        strText += std::wstring(90, nFile == 2 ? L'\u00e9' : L'w');
      strText += L"\n";
    }
    CDiffFile file;
    ReadText(file, strText);
    file.ExpandTabs(4);
    std::wstring strScratch;
    auto Measure = [&](int nLine) {
      const wchar_t* pszText = file.GetLineText(nLine, true).GetText(strScratch);
      const size_t nLength = std::wcslen(pszText);
      return static_cast<int>(nLength) * CELL * (CDiffRowWidths::IsCellText(pszText, nLength) ? 1 : 3);
    };
    int nEvery = 0;
    for (int nLine = 0; nLine < file.GetLineCount(); ++nLine)
      nEvery = std::max(nEvery, Measure(nLine));
    EXPECT_EQ(CDiffRowWidths::WidestLine(file, 4, CELL, 0, Measure), nEvery) << "long file " << nFile;
  }
  // Plain lines: the longest is measured, and no other.
  CDiffFile file;
  ReadText(file, Lines(5000) + std::wstring(300, L'q') + L"\n" + Lines(5000));
  int nAsked = 0;
  // The callback counts its calls and gives 2100 for whichever line it is asked about, so the
  // count below is what shows that the other lines were left unmeasured.
  EXPECT_EQ(CDiffRowWidths::WidestLine(file, 4, CELL, 0, [&](int) { return ++nAsked, 300 * CELL; }), 300 * CELL);
  EXPECT_EQ(nAsked, 1);
}

TEST(DiffRowWidthsTest, OnlyPrintableAsciiIsLaidOutInCells)
{
  // Includes the space and the tilde, the first and last printable ASCII characters.
  const std::wstring strAscii = L"int count = 0; // ~";
  EXPECT_TRUE(CDiffRowWidths::IsCellText(strAscii.c_str(), strAscii.size()));
  // One character outside the range is enough to fail a text. \x7f is the code straight after the
  // tilde, so it checks the upper bound.
  for (const wchar_t* pszText : {L"a\tb", L"caf\u00e9", L"\u4e2d", L"x\x7f"})
    EXPECT_FALSE(CDiffRowWidths::IsCellText(pszText, std::wcslen(pszText))) << "one of the cases";
}

TEST(DiffWarningTest, TheBarJoinsWhatAppliesBehindOneWarning)
{
  struct TCase
  {
    bool bLong;
    bool bTooMany;
    std::vector<CString> aFailed;
    const wchar_t* pszText;
  };
  // The parts come in a fixed order: long lines, too many lines, then the failed names in list
  // order. Each keeps its full stop before the "; " that joins them, and with no parts the prefix
  // goes too. The name "left %s %d" must come out unchanged, so names can't be used as format
  // strings.
  const std::vector<TCase> aCases = {
    {false, false, {}, L""},
    {true, false, {}, L"Warning: The diff window has truncated lines because they are too long."},
    {false, true, {}, L"Warning: The diff window will not show all lines because there are too many lines."},
    {true, true, {},
     L"Warning: The diff window has truncated lines because they are too long.; The diff window will not show all "
     L"lines because there are too many lines."},
    {false, false, {L"Revision 3"}, L"Warning: Failed to preprocess 'Revision 3'."},
    {true, false, {L"left %s %d"}, L"Warning: The diff window has truncated lines because they are too long.; Failed "
                                   L"to preprocess 'left %s %d'."},
    {false, false, {L"a", L"b"}, L"Warning: Failed to preprocess 'a'.; Failed to preprocess 'b'."},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CDiffWarning::Compose(tCase.bLong, tCase.bTooMany, tCase.aFailed), CString(tCase.pszText));
}
