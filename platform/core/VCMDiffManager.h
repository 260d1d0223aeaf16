#pragma once
// The line diff of two files: after DoDiff, m_arrLCS holds the runs of one
// longest common subsequence of their lines.

#include "VCMArray.h"
#include "VCMLCSSequence.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CDiffFile;
class CLineIdTable;

class CDiffManager
{
public:
  CDiffManager();
  virtual ~CDiffManager();

  // Refills m_arrLCS, in LCSSortSequence order: every run at least one line
  // long, no two abutting in both files, then the closing run (N1, N2, 0).
  // Lines match under the settings of each file's last GenerateHash (a file
  // without hashes is hashed exactly first).
  void DoDiff(CDiffFile& left, CDiffFile& right);

  // Left start, then right start; compared, never subtracted.
  static int LCSSortSequence(const TLCSSequence* pFirst, const TLCSSequence* pSecond);

  // The steps of DoDiff, shared with the three-way merge, which interns its
  // three files into one table and matches the base against each file.
  static void InternLines(CDiffFile& file, CLineIdTable& table, std::vector<int32_t>& aIds);
  static void MatchLines(const std::vector<int32_t>& aIds1, const std::vector<int32_t>& aIds2,
                         int32_t nIdCount, CArray<TLCSSequence>& arrRuns);

  CArray<TLCSSequence> m_arrLCS;

private:
  static bool SameLine(const CDiffFile& left, int nLine1, const CDiffFile& right, int nLine2);
  static void CommonEnds(const CDiffFile& left, const CDiffFile& right, int& nPrefix, int& nSuffix);
  static int64_t TextSpan(const CDiffFile& file, int nFrom, int nCount);
  static void InternRange(const CDiffFile& file, int nFrom, int nTo, CLineIdTable& table, int32_t* pIds);
  static int32_t InternMiddles(const CDiffFile& left, const CDiffFile& right, int nFrom, int m1, int m2,
                               int32_t* pIds1, int32_t* pIds2);
  static void InternLinesOf(const CDiffFile& left, const CDiffFile& right, int nFrom, int m1,
                            const std::vector<int32_t>& aLines, CLineIdTable& table, int32_t* pIds);
};

} // namespace VCM
} // namespace KOLVEX
