/*
 * Merges two changed texts with their common base, line by line. Each text is cut into lines, the
 * lines become numbers from one shared table, and the numbers give the changes from the base to
 * either side. Those two lists of changes are combined into blocks, and the output is put together
 * from the blocks in order, or dropped at the first block of a kind that names no text to take.
 */
#include "VRWUpdateMerge.h"

#include "VCMArray.h"
#include "VCMChangeSlide.h"
#include "VCMDiffManager.h"
#include "VCMLCSSequence.h"
#include "VCMLineIdTable.h"
#include "VCMThreeWayMerge.h"

#include <functional>
#include <string_view>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

// A text cut after each line feed; a last line without one is a line too.
struct TLines
{
  // The lines are views into strText and copy nothing, so the text must outlive this object and
  // stay unchanged.
  explicit TLines(const std::string& strText)
  {
    size_t nStart = 0;
    while (nStart < strText.size())
    {
      const size_t nFeed = strText.find('\n', nStart);
      // "a\nb" is cut into "a\n" and "b", and "a\n" into one line, with no empty line after it. A
      // last line that gained or lost its line feed therefore counts as changed.
      const size_t nEnd = nFeed == std::string::npos ? strText.size() : nFeed + 1;
      aLines.emplace_back(strText.data() + nStart, nEnd - nStart);
      nStart = nEnd;
    }
  }

  std::vector<std::string_view> aLines;
  std::vector<int32_t> aIds;
};

// One table has to serve all three texts, since a number means the same line only within its
// table. aIds runs parallel to aLines.
void Intern(TLines& lines, VCM::CLineIdTable& table)
{
  for (const std::string_view& line : lines.aLines)
    lines.aIds.push_back(table.Intern(std::hash<std::string_view>()(line), line.data(), line.size()));
}

// The changes from the base to the file.
void ChangesOf(const TLines& base, const TLines& file, int32_t nIdCount, std::vector<VCM::TEditHunk>& aHunks)
{
  VCM::CArray<VCM::TLCSSequence> arrRuns;
  VCM::CDiffManager::MatchLines(base.aIds, file.aIds, nIdCount, arrRuns);
  std::vector<VCM::TMatchRun> aRuns;
  for (int i = 0; i < arrRuns.GetCount(); ++i)
    aRuns.push_back(VCM::TMatchRun{arrRuns[i].nLeftStart, arrRuns[i].nRightStart, arrRuns[i].nCount});
  VCM::CChangeSlide::HunksOf(aRuns, aHunks);
}

void Append(std::string& strOut, const TLines& lines, int32_t nStart, int32_t nCount)
{
  for (int32_t i = nStart; i < nStart + nCount; ++i)
    strOut.append(lines.aLines[static_cast<size_t>(i)]);
}

} // namespace

bool CUpdateMerge::Merge(const std::string& strBase, const std::string& strMine, const std::string& strTheirs,
                         std::string& strMerged)
{
  strMerged.clear();
  TLines base(strBase);
  TLines mine(strMine);
  TLines theirs(strTheirs);
  VCM::CLineIdTable table(base.aLines.size() + base.aLines.size() / 8);
  Intern(base, table);
  Intern(mine, table);
  Intern(theirs, table);
  std::vector<VCM::TEditHunk> aMine;
  std::vector<VCM::TEditHunk> aTheirs;
  ChangesOf(base, mine, table.GetCount(), aMine);
  ChangesOf(base, theirs, table.GetCount(), aTheirs);
  std::vector<VCM::TMergeBlock> aBlocks;
  VCM::CThreeWayMerge::Combine(static_cast<int32_t>(base.aIds.size()), aMine, mine.aIds.data(), aTheirs,
                               theirs.aIds.data(), aBlocks);
  // Built apart from strMerged, so that a conflict halfway leaves the caller the empty text and
  // not a part of the merge.
  std::string strOut;
  for (const VCM::TMergeBlock& block : aBlocks)
  {
    switch (block.eKind)
    {
    case VCM::TMergeBlock::KIND_SAME: Append(strOut, base, block.nBaseStart, block.nBaseCount); break;
    case VCM::TMergeBlock::KIND_FILE1:
    // Both sides made the same change, so either text would do.
    case VCM::TMergeBlock::KIND_BOTH_ALIKE: Append(strOut, mine, block.nFile1Start, block.nFile1Count); break;
    case VCM::TMergeBlock::KIND_FILE2: Append(strOut, theirs, block.nFile2Start, block.nFile2Count); break;
    default: return false;
    }
  }
  strMerged.swap(strOut);
  return true;
}

} // namespace VRW
} // namespace KOLVEX
