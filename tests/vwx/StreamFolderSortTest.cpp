// The order of a stream folder's rows: the kind order, and two files by
// each column, with revisions and times far apart, which a comparison by
// difference would get wrong; a strict weak order that std::sort may rely on.

#include "VCMTimestamp.h"
#include "VROFile.h"
#include "VWXFolderItemNode.h"
#include "VWXStreamFolderSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CStreamFolderSort;

// Checks CStreamFolderSort against a pool of 90 files: five revisions, six times and three names
// in every combination, the name serving as lock holder and MIME type too. One test checks the
// laws of the order over all triples of the pool, since std::sort has undefined behaviour without
// them. The next sorts shuffled copies of that pool by each column, and the last covers the
// separate comparison of node kinds.
std::vector<VRO::TFile> Files()
{
  // Spread so that a 32-bit difference misleads: 0u - 0xFFFFFFFFu wraps to 1, which would put the
  // smallest revision after the largest.
  const uint32_t aRevisions[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  // The last two exceed a signed 32-bit integer: 0xFFFFFFFF - 0 cut to an int is -1, the wrong
  // sign.
  const int64_t aTimes[] = {0, 1, 1700000000, 0x7FFFFFFF, 0x80000000LL, 0xFFFFFFFFLL};
  const wchar_t* aNames[] = {L"a.txt", L"B.txt", L"b.txt"};
  std::vector<VRO::TFile> aFiles;
  for (uint32_t nRevision : aRevisions)
    for (int64_t nTime : aTimes)
      for (const wchar_t* pszName : aNames)
      {
        VRO::TFile file;
        file.strName = pszName;
        file.nRevision = nRevision;
        // A default-built timestamp takes part in the order as well.
        file.tModTime = nTime == 0 ? VCM::CTimestamp() : VCM::CTimestamp(nTime);
        file.strLockedBy = pszName;
        file.strMIMEType = pszName;
        aFiles.push_back(file);
      }
  return aFiles;
}

TEST(StreamFolderSortTest, EveryColumnIsAStrictWeakOrderOverRevisionsAndTimesFarApart)
{
  const std::vector<VRO::TFile> aFiles = Files();
  for (char nColumn = 0; nColumn < 6; ++nColumn)
  {
    SCOPED_TRACE(static_cast<int>(nColumn));
    auto cmp = [&](const VRO::TFile& a, const VRO::TFile& b) {
      return CStreamFolderSort::CompareFiles(a, b, nColumn);
    };
    for (const VRO::TFile& a : aFiles)
    {
      EXPECT_EQ(cmp(a, a), 0);
      for (const VRO::TFile& b : aFiles)
      {
        const int nAB = cmp(a, b);
        // The exact values matter, not just the sign, because antisymmetry is checked by negating
        // a result.
        ASSERT_TRUE(nAB == -1 || nAB == 0 || nAB == 1);
        ASSERT_EQ(nAB, -cmp(b, a)) << "antisymmetric";
        for (const VRO::TFile& c : aFiles)
        {
          const int nBC = cmp(b, c);
          if (nAB < 0 && nBC < 0)
          {
            ASSERT_LT(cmp(a, c), 0) << "transitive";
          }
          else if (nAB == 0 && nBC == 0)
          {
            ASSERT_EQ(cmp(a, c), 0) << "equivalence is transitive";
          }
        }
      }
    }
  }
  VRO::TFile low, high;
  low.nRevision = 1;
  high.nRevision = 0x80000001u;
  EXPECT_LT(CStreamFolderSort::CompareFiles(low, high, VWX::CFolderItemNode::N_REVN_COL), 0)
    << "a difference as a signed value would put it after";
  EXPECT_EQ(CStreamFolderSort::CompareFiles(low, high, 9), 0) << "no such column";
}

TEST(StreamFolderSortTest, TenThousandRowsSortInRangeByEveryColumn)
{
  std::vector<VRO::TFile> aBase = Files();
  std::vector<VRO::TFile> aRows;
  while (aRows.size() < 10000)
    aRows.insert(aRows.end(), aBase.begin(), aBase.end());
  // 112 copies of the 90 files make 10080 rows, cut to 10000, so each file occurs at least 111
  // times and the sort meets long runs of ties.
  aRows.resize(10000);
  std::mt19937 random(89);
  for (char nColumn = 0; nColumn < 6; ++nColumn)
  {
    // Shuffled again so that no column starts from the order the previous one left.
    std::shuffle(aRows.begin(), aRows.end(), random);
    std::sort(aRows.begin(), aRows.end(), [&](const VRO::TFile& a, const VRO::TFile& b) {
      return CStreamFolderSort::CompareFiles(a, b, nColumn) < 0;
    });
    // Repeated rows may tie; comparing neighbours is enough because the order is transitive.
    for (size_t n = 1; n < aRows.size(); ++n)
      ASSERT_LE(CStreamFolderSort::CompareFiles(aRows[n - 1], aRows[n], nColumn), 0) << static_cast<int>(nColumn);
  }
}

TEST(StreamFolderSortTest, KindsComeInTheirOrderAndUnknownKindsTie)
{
  using namespace VWX;
  const TNodeType aOrder[] = {NODE_TYPE_ARCHIVED_CHANGESETS, NODE_TYPE_SERVER_CURRENT_CHANGESETS,
                              NODE_TYPE_SHELVE_CHANGESETS,   NODE_TYPE_REVIEW_CHANGESETS,
                              NODE_TYPE_STREAM_FOLDER,       NODE_TYPE_STREAM_DEL_FOLDER,
                              NODE_TYPE_STREAM_FILE,         NODE_TYPE_STREAM_DEL_FILE};
  for (size_t i = 0; i < sizeof(aOrder) / sizeof(aOrder[0]); ++i)
    for (size_t j = i + 1; j < sizeof(aOrder) / sizeof(aOrder[0]); ++j)
    {
      // Both directions are asked, so a comparison that ignores its argument order fails.
      EXPECT_EQ(CStreamFolderSort::CompareKinds(aOrder[i], aOrder[j]), -1) << i << " " << j;
      EXPECT_EQ(CStreamFolderSort::CompareKinds(aOrder[j], aOrder[i]), 1) << i << " " << j;
    }
  EXPECT_EQ(CStreamFolderSort::CompareKinds(NODE_TYPE_STREAM_PENDING_MERGES, NODE_TYPE_STREAM), 0)
    << "the pending merges list is not in the order";
}

} // namespace
} // namespace KOLVEX
