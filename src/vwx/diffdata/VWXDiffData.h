#pragma once
// The rows of a two-pane text comparison, built from the core's line diff of
// two files or from a three-way merge result (file 1 against file 2), with
// the difference and conflict blocks that drive change navigation and the
// "Diff %d of %d" counters. One thread at a time: m_strScript is the scratch
// text of the scripts built on the caller's thread; a producer's helper
// threads have texts of their own and end before it returns.

#include "VCMArray.h"
#include "VCMDiffManager.h"
#include "VCMString.h"
#include "VCMStringPool.h"
#include "VCMStringRef.h"
#include "VWXIntraLineScript.h"
#include "VWXLineStatus.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {
class CDiffFile;
struct TMergeChunk;
}
namespace VWM {
class CMergeData;
}
namespace VWX {


class CDiffData : public VCM::CDiffManager
{
public:
  // One row: at most one line of each file, with the row's intra-line edit
  // script when one was computed. A missing side has line number -1.
  struct TLinePair
  {
    TLinePair() : m_eStatus(TLineStatus()), m_nLine1(0), m_nLine2(0) {}
    TLinePair(TLineStatus eStatus, const VCM::CStringRef& refText1, int32_t nLine1, const VCM::CStringRef& refText2,
              int32_t nLine2)
      : m_eStatus(eStatus), m_refText1(refText1), m_nLine1(nLine1), m_refText2(refText2), m_nLine2(nLine2)
    {
    }
    // References own nothing, so copies stay plain: rows move as bytes.
    TLinePair(const TLinePair& other) = default;
    TLinePair& operator=(const TLinePair& other) = default;

    TLineStatus m_eStatus;
    VCM::CStringRef m_refText1;
    int32_t m_nLine1;
    VCM::CStringRef m_refText2;
    int32_t m_nLine2;
    VCM::CStringRef m_refEdits;
  };

  // One block of consecutive rows, first and last row inclusive.
  struct TLineBlock
  {
    TLineBlock() : m_nFirst(0), m_nLast(0) {}
    TLineBlock(uint32_t nFirst, uint32_t nLast) : m_nFirst(nFirst), m_nLast(nLast) {}

    uint32_t m_nFirst;
    uint32_t m_nLast;
  };

  // Longest lines, in characters plus one, that get an intra-line script, and
  // the longest script kept.
  enum
  {
    INTRA_LINE_TEXT_LIMIT = CIntraLineScript::TEXT_LIMIT,
    INTRA_LINE_SCRIPT_LIMIT = CIntraLineScript::SCRIPT_LIMIT
  };

  CDiffData();
  ~CDiffData() override;

  // The caller has read both files and built their hashes under its ignore
  // settings; bIgnoreCase only affects the intra-line scripts here.
  void GenerateLinePairs(VCM::CDiffFile& left, VCM::CDiffFile& right, bool bIgnoreCase, unsigned short nPercent,
                         unsigned short nTabSize);
  // File 1 against file 2 of a merge result, chunk by chunk; the flags stay.
  void GenerateLinePairs(VWM::CMergeData* pMergeData, bool bIgnoreCase, unsigned short nPercent,
                         unsigned short nTabSize);
  void ClearLinePairArray();

  bool HasLongLine() const { return m_bHasLongLine; }
  bool HasTooManyLines() const { return m_bHasTooManyLines; }
  int GetDiffTotal() const { return m_arrDiffBlocks.GetCount(); }
  int GetConflictTotal() const { return m_arrConflictBlocks.GetCount(); }
  int GetDiffCount(unsigned int nRow) const { return CountBlocksUpTo(m_arrDiffBlocks, nRow); }
  int GetConflictCount(unsigned int nRow) const { return CountBlocksUpTo(m_arrConflictBlocks, nRow); }
  bool GetDiffLineFromFile12(int nLine1, int nLine2, unsigned int& nRow);
  TLineStatus GetStatus1(unsigned int nRow) const;
  TLineStatus GetStatus2(unsigned int nRow) const;
  void GetLineInfo1(unsigned int nRow, int& nLine, VCM::CString& strText) const;
  void GetLineInfo2(unsigned int nRow, int& nLine, VCM::CString& strText) const;

  // The block emitters of the two producers; each appends rows at the end.
  void GenerateLinePairsSameBlock(VCM::CDiffFile& left, VCM::CDiffFile& right, int nStart1, int nStart2, int nCount);
  void GenerateLinePairsInsertBlock(VCM::CDiffFile& left, VCM::CDiffFile& right, int nFirst, int nLast);
  void GenerateLinePairsDeleteBlock(VCM::CDiffFile& left, VCM::CDiffFile& right, int nFirst, int nLast);
  void GenerateLinePairsModifyBlock(VCM::CDiffFile& left, VCM::CDiffFile& right, int nFirst1, int nLast1,
                                    int nFirst2, int nLast2, bool bIgnoreCase, unsigned short nPercent, bool bMerge);
  void GenerateLinePairsConflictBlock(VCM::CDiffFile& left, VCM::CDiffFile& right, int nFirst1, int nLast1,
                                      int nFirst2, int nLast2);
  void GenerateIntraLineEdits(TLinePair& row, bool bIgnoreCase, unsigned short nPercent);

  // A walk of two files' runs into this many rows or more is laid out first
  // and filled on several threads; tests lower it to compare small walks.
  void SetSharedWalkFrom(int nRows) { m_nSharedWalkFrom = nRows; }

  VCM::CArray<TLinePair> m_arrLinePairs;
  VCM::CStringPool m_poolEdits;
  VCM::CString m_strScript;
  VCM::CStringRef m_refEmpty;
  VCM::CArray<TLineBlock> m_arrDiffBlocks;
  VCM::CArray<TLineBlock> m_arrConflictBlocks;
  bool m_bHasLongLine;
  bool m_bHasTooManyLines;

private:
  class CScriptsAfterWalk;

  static int CountBlocksUpTo(const VCM::CArray<TLineBlock>& arrBlocks, unsigned int nRow);
  void WalkRuns(VCM::CDiffFile& left, VCM::CDiffFile& right, bool bIgnoreCase, unsigned short nPercent);
  bool WalkRunsInShares(VCM::CDiffFile& left, VCM::CDiffFile& right, unsigned short nPercent);
  void AddChunks(VCM::CDiffFile& file1, VCM::CDiffFile& file2, const VCM::CArray<VCM::TMergeChunk>& arrChunks,
                 bool bIgnoreCase, unsigned short nPercent);
  void ReserveRows(int nRows);
  void AppendRows(TLineStatus eStatus, const VCM::CDiffFile* pLeft, int nStart1, const VCM::CDiffFile* pRight,
                  int nStart2, int nCount);
  void AddBlock(int nFirstRow, bool bConflict);
  void AddPairedRows(VCM::CDiffFile& left, VCM::CDiffFile& right, TLineStatus eStatus, int nFirst1, int nLast1,
                     int nFirst2, int nLast2, bool bIgnoreCase, unsigned short nPercent, bool bScripts);
  void AddRowScript(TLinePair& row, bool bIgnoreCase, unsigned short nPercent);
  static bool IsOutOfReach(const VCM::CDiffFile& left, int nLine1, const VCM::CDiffFile& right, int nLine2,
                           unsigned short nPercent);
  void AddPutOffScripts(const std::vector<int>& aRows, bool bIgnoreCase, unsigned short nPercent);

  // While a producer walks, the rows whose scripts are put off until the
  // walk is done; null otherwise, when an emitter builds them at once.
  std::vector<int>* m_pPutOffScripts;
  int m_nSharedWalkFrom;
};

} // namespace VWX

namespace VCM {
namespace ArrayElement {

// A default row is all zero bytes: status 0, no texts, line numbers 0 and no
// script. The rows' block of a large pair then costs nothing until filled.
template <>
struct TZeroDefault<VWX::CDiffData::TLinePair> : std::true_type
{
};

} // namespace ArrayElement
} // namespace VCM
} // namespace KOLVEX
