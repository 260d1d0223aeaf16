#pragma once
// Finds a longest common subsequence of two files given as line ids (one id
// per class of equal lines, see CLineIdTable) and reports it as runs.
//
// The road is exact throughout: the ends both files share are taken first;
// lines whose id occurs in one file only are set aside, since no common
// subsequence can hold them; the rest goes to the linear-space greedy
// algorithm of Myers (a middle snake per step, divide and conquer) with no
// cost cut-off, so the result is always minimal.

#include "VCMMatchRun.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CLineMatcher
{
public:
  CLineMatcher();

  // Replaces aRuns with the runs of one longest common subsequence, in
  // ascending order in both files, each at least one line long and no two
  // abutting in both files, followed by the closing run (n1, n2, 0). Ids must
  // lie in [0, nIdCount).
  void Match(const int32_t* pIds1, int32_t n1, const int32_t* pIds2, int32_t n2, int32_t nIdCount,
             std::vector<TMatchRun>& aRuns);

private:
  void SetAside(const int32_t* pIds1, int32_t nFrom1, int32_t nTo1, const int32_t* pIds2,
                int32_t nFrom2, int32_t nTo2, int32_t nIdCount);
  void Compare(int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim);
  void FindMiddle(int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim, int32_t& nXMid,
                  int32_t& nYMid);
  void AddMatch(int32_t nLine1, int32_t nLine2);
  void AddKeptMatches(int32_t nX, int32_t nY, int32_t nCount);

  // The lines kept after setting aside, with their line numbers in the files.
  std::vector<int32_t> m_aKept1;
  std::vector<int32_t> m_aKept2;
  std::vector<int32_t> m_aLine1;
  std::vector<int32_t> m_aLine2;
  std::vector<int32_t> m_aSeen1;
  std::vector<int32_t> m_aSeen2;
  // Furthest reaching x per diagonal, forward and backward; the diagonal k
  // is stored at k + m_nDiagOffset.
  std::vector<int32_t> m_aForward;
  std::vector<int32_t> m_aBackward;
  int32_t m_nDiagOffset;
  std::vector<TMatchRun>* m_pRuns;
};

} // namespace VCM
} // namespace KOLVEX
