#include "VCMMergeManager.h"

#include "VCMChangeSlide.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VCMLineIdTable.h"
#include "VCMMergeBlock.h"
#include "VCMRunShares.h"
#include "VCMThreeWayMerge.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>

namespace KOLVEX {
namespace VCM {

namespace {

// Below this many lines in a pair both matches run on the caller's thread:
// a thread costs more than such a match.
const int PARALLEL_MATCH_LINES = 1 << 15;
// From this many base lines the freed tables of the matching are given back
// to the system: what follows (the merged text, the diff rows) takes blocks
// of its own, and the heap's kept pages would count in the peak beside them.
const size_t RELEASE_FROM_LINES = 1 << 16;

// The changes of one file against the base, placed where they read best.
// The file is matched against the base, file first: of the equally short
// alignments the search then takes the one diff takes when a version is
// compared with its base that way round, and the slide places the changes
// as it does. The hunks are then turned to go from the base to the file.
void ChangesOf(const std::vector<int32_t>& aBase, const std::vector<int32_t>& aFile, int32_t nIdCount,
               std::vector<TEditHunk>& aHunks)
{
  CArray<TLCSSequence> arrRuns;
  CDiffManager::MatchLines(aFile, aBase, nIdCount, arrRuns);
  std::vector<TMatchRun> aRuns;
  aRuns.reserve(static_cast<size_t>(arrRuns.GetCount()));
  for (int i = 0; i < arrRuns.GetCount(); ++i)
  {
    const TLCSSequence& run = arrRuns[i];
    aRuns.push_back(TMatchRun{run.nLeftStart, run.nRightStart, run.nCount});
  }
  CChangeSlide::HunksOf(aRuns, aHunks);
  CChangeSlide::Slide(aHunks, aFile.data(), static_cast<int32_t>(aFile.size()), aBase.data(),
                      static_cast<int32_t>(aBase.size()));
  for (TEditHunk& hunk : aHunks)
    hunk = TEditHunk{hunk.nFrom2, hunk.nTo2, hunk.nFrom1, hunk.nTo1};
}

} // namespace

CMergeManager::CMergeManager() {}

CMergeManager::~CMergeManager() {}

// A last line without a break gets an id of its own, shared only with the
// same text ending the same way in another of the three files.
void CMergeManager::SetEndIds(const CDiffFile* apFiles[3], std::vector<int32_t>* apIds[3], int32_t& nIdCount)
{
  std::vector<std::pair<int32_t, int32_t>> aSeen;
  for (int k = 0; k < 3; ++k)
  {
    std::vector<int32_t>& aIds = *apIds[k];
    if (aIds.empty() || apFiles[k]->LastLineEnded())
      continue;
    int32_t& nId = aIds.back();
    int32_t nOwn = -1;
    for (const std::pair<int32_t, int32_t>& seen : aSeen)
    {
      if (seen.first == nId)
        nOwn = seen.second;
    }
    if (nOwn < 0)
    {
      nOwn = nIdCount++;
      aSeen.push_back({nId, nOwn});
    }
    nId = nOwn;
  }
}

TMergeChunk CMergeManager::ChunkOf(const TMergeBlock& block)
{
  TMergeChunk chunk;
  chunk.tStatus = static_cast<TMergeStatus>(block.eKind);
  chunk.nBaseCount = block.nBaseCount;
  chunk.nBaseStart = block.nBaseCount > 0 ? block.nBaseStart : -1;
  chunk.nFile1Count = block.nFile1Count;
  chunk.nFile1Start = block.nFile1Count > 0 ? block.nFile1Start : -1;
  chunk.nFile2Count = block.nFile2Count;
  chunk.nFile2Start = block.nFile2Count > 0 ? block.nFile2Start : -1;
  return chunk;
}

bool CMergeManager::SameText(const CDiffFile& first, const CDiffFile& second)
{
  return first.HasSameLinesAs(second);
}

// Three equal texts are one unchanged chunk (none when empty), whatever the
// settings: nothing to match.
void CMergeManager::DoMerge(CDiffFile& base, CDiffFile& file1, CDiffFile& file2, bool /*bUnused*/)
{
  m_arrMergeChunks.RemoveAll(true);
  const bool bSameFiles = SameText(file1, file2);
  if (bSameFiles && SameText(base, file1))
  {
    if (base.GetLineCount() > 0)
    {
      const int32_t nLines = base.GetLineCount();
      m_arrMergeChunks.Add(ChunkOf(TMergeBlock{TMergeBlock::KIND_SAME, 0, nLines, 0, nLines, 0, nLines}));
    }
    return;
  }
  MergeLines(base, file1, file2, bSameFiles);
  if (static_cast<size_t>(base.GetLineCount()) >= RELEASE_FROM_LINES)
    ::malloc_trim(0);
}

// A side the same as the base has no changes and one of two texts without
// lines changes them whole: only the other sides' lines are interned and
// matched. The ids are read only by the matching and where both sides changed
// the same base lines; an empty side's none differ from a side with lines by
// their count alone.
void CMergeManager::MergeLines(CDiffFile& base, CDiffFile& file1, CDiffFile& file2, bool bSameFiles)
{
  CDiffFile* apSides[2] = {&file1, &file2};
  bool abChanged[2] = {false, false};
  bool abMatch[2] = {false, false};
  std::vector<TEditHunk> aHunks[2];
  for (int k = 0; k < 2; ++k)
  {
    const CDiffFile& side = *apSides[k];
    abChanged[k] = !SameText(base, side);
    if (!abChanged[k])
      continue;
    if (base.GetLineCount() == 0 || side.GetLineCount() == 0)
      aHunks[k].push_back(TEditHunk{0, base.GetLineCount(), 0, side.GetLineCount()});
    else
      abMatch[k] = k == 0 || !bSameFiles || !abMatch[0];
  }
  bool abIds[2];
  for (int k = 0; k < 2; ++k)
    abIds[k] = abMatch[k] || (abChanged[0] && abChanged[1] && apSides[k]->GetLineCount() > 0 &&
                              !(k == 1 && bSameFiles && abIds[0]));
  std::vector<int32_t> aBase;
  std::vector<int32_t> aFile1;
  std::vector<int32_t> aFile2;
  int32_t nIdCount = 0;
  if (abIds[0] || abIds[1])
  {
    // Most lines of the files are the base's: sized for the longest and a
    // little more, the table grows should they differ more.
    const size_t nLongest = static_cast<size_t>(
      std::max(base.GetLineCount(), std::max(file1.GetLineCount(), file2.GetLineCount())));
    CLineIdTable table(nLongest + nLongest / 8);
    // The ids are all the matching reads: each file's hashes go once it is
    // interned (the table keeps those of its classes).
    if (abMatch[0] || abMatch[1])
      CDiffManager::InternLines(base, table, aBase);
    base.DropExactHashes();
    if (abIds[0])
      CDiffManager::InternLines(file1, table, aFile1);
    file1.DropExactHashes();
    if (abIds[1])
      CDiffManager::InternLines(file2, table, aFile2);
    file2.DropExactHashes();
    nIdCount = table.GetCount();
  }
  // Two equal files are one: interned and matched once.
  if (bSameFiles)
    aFile2 = aFile1;
  const CDiffFile* apFiles[3] = {&base, &file1, &file2};
  std::vector<int32_t>* apIds[3] = {&aBase, &aFile1, &aFile2};
  SetEndIds(apFiles, apIds, nIdCount);

  const bool bLarge = aBase.size() + std::max(aFile1.size(), aFile2.size()) >= static_cast<size_t>(PARALLEL_MATCH_LINES);
  const bool bBoth = abMatch[0] && abMatch[1];
  RunShares(bLarge && bBoth ? 2u : 1u, [&](unsigned int nShare) {
    if (nShare == 0 && abMatch[0])
      ChangesOf(aBase, aFile1, nIdCount, aHunks[0]);
    if ((nShare == 1 || !bLarge || !bBoth) && abMatch[1])
      ChangesOf(aBase, aFile2, nIdCount, aHunks[1]);
  });
  if (bSameFiles)
    aHunks[1] = aHunks[0];

  std::vector<TMergeBlock> aBlocks;
  CThreeWayMerge::Combine(static_cast<int32_t>(base.GetLineCount()), aHunks[0], aFile1.data(), aHunks[1],
                          aFile2.data(), aBlocks);
  m_arrMergeChunks.Reserve(static_cast<int>(aBlocks.size()));
  for (const TMergeBlock& block : aBlocks)
    m_arrMergeChunks.Add(ChunkOf(block));
}

} // namespace VCM
} // namespace KOLVEX
