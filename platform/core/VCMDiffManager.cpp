#include "VCMDiffManager.h"

#include "VCMDiffFile.h"
#include "VCMLineIdTable.h"
#include "VCMLineMatcher.h"

#include <cwchar>

namespace KOLVEX {
namespace VCM {

CDiffManager::CDiffManager() {}

CDiffManager::~CDiffManager() {}

int CDiffManager::LCSSortSequence(const TLCSSequence* pFirst, const TLCSSequence* pSecond)
{
  if (pFirst->nLeftStart != pSecond->nLeftStart)
    return pFirst->nLeftStart < pSecond->nLeftStart ? -1 : 1;
  if (pFirst->nRightStart != pSecond->nRightStart)
    return pFirst->nRightStart < pSecond->nRightStart ? -1 : 1;
  return 0;
}

void CDiffManager::InternLines(CDiffFile& file, CLineIdTable& table, std::vector<int32_t>& aIds)
{
  if (!file.HasHashes())
    file.GenerateHash(false, false);
  aIds.resize(static_cast<size_t>(file.GetLineCount()));
  InternRange(file, 0, file.GetLineCount(), table, aIds.data());
}

// Each line's slot is loaded a few lines ahead, so the misses of successive
// lines overlap instead of queueing.
void CDiffManager::InternRange(const CDiffFile& file, int nFrom, int nTo, CLineIdTable& table, int32_t* pIds)
{
  const int AHEAD = 16;
  CDiffFile::TTextEqual pfnEqual = file.GetMatchEqual();
  for (int i = nFrom; i < nTo && i < nFrom + AHEAD; ++i)
    table.Prefetch(file.GetLineHash(i));
  for (int i = nFrom; i < nTo; ++i)
  {
    if (i + AHEAD < nTo)
      table.Prefetch(file.GetLineHash(i + AHEAD));
    if (i + AHEAD / 2 < nTo)
      table.PrefetchClass(file.GetLineHash(i + AHEAD / 2));
    size_t nLength = 0;
    const wchar_t* pText = file.GetLineData(i, nLength);
    pIds[i - nFrom] = table.Intern(file.GetLineHash(i), pText, nLength, pfnEqual);
  }
}

void CDiffManager::MatchLines(const std::vector<int32_t>& aIds1, const std::vector<int32_t>& aIds2,
                              int32_t nIdCount, CArray<TLCSSequence>& arrRuns)
{
  std::vector<TMatchRun> aRuns;
  CLineMatcher matcher;
  matcher.Match(aIds1.data(), static_cast<int32_t>(aIds1.size()), aIds2.data(),
                static_cast<int32_t>(aIds2.size()), nIdCount, aRuns);
  arrRuns.RemoveAll(false);
  for (const TMatchRun& run : aRuns)
    arrRuns.Add(TLCSSequence(run.nStart1, run.nStart2, run.nLength));
}

bool CDiffManager::SameLine(const CDiffFile& left, int nLine1, const CDiffFile& right, int nLine2)
{
  if (left.GetLineHash(nLine1) != right.GetLineHash(nLine2))
    return false;
  size_t nLength1 = 0;
  size_t nLength2 = 0;
  const wchar_t* pText1 = left.GetLineData(nLine1, nLength1);
  const wchar_t* pText2 = right.GetLineData(nLine2, nLength2);
  CDiffFile::TTextEqual pfnEqual = left.GetMatchEqual();
  if (pfnEqual != nullptr)
    return pfnEqual(pText1, nLength1, pText2, nLength2);
  return nLength1 == nLength2 && (nLength1 == 0 || std::wmemcmp(pText1, pText2, nLength1) == 0);
}

// The ends both files share are taken before any line is interned: the
// matcher would take exactly these ends first, so only the middle needs ids,
// and when either middle is empty nothing else can match.
void CDiffManager::DoDiff(CDiffFile& left, CDiffFile& right)
{
  if (!left.HasHashes())
    left.GenerateHash(false, false);
  if (!right.HasHashes())
    right.GenerateHash(false, false);
  const int n1 = left.GetLineCount();
  const int n2 = right.GetLineCount();
  int nPrefix = 0;
  while (nPrefix < n1 && nPrefix < n2 && SameLine(left, nPrefix, right, nPrefix))
    ++nPrefix;
  int nSuffix = 0;
  while (nSuffix < n1 - nPrefix && nSuffix < n2 - nPrefix &&
         SameLine(left, n1 - 1 - nSuffix, right, n2 - 1 - nSuffix))
    ++nSuffix;

  m_arrLCS.RemoveAll(false);
  if (nPrefix > 0)
    m_arrLCS.Add(TLCSSequence(0, 0, nPrefix));
  const int m1 = n1 - nPrefix - nSuffix;
  const int m2 = n2 - nPrefix - nSuffix;
  if (m1 > 0 && m2 > 0)
  {
    CLineIdTable table(static_cast<size_t>(m1) + static_cast<size_t>(m2));
    std::vector<int32_t> aIds1(static_cast<size_t>(m1));
    std::vector<int32_t> aIds2(static_cast<size_t>(m2));
    InternRange(left, nPrefix, nPrefix + m1, table, aIds1.data());
    InternRange(right, nPrefix, nPrefix + m2, table, aIds2.data());
    std::vector<TMatchRun> aRuns;
    CLineMatcher matcher;
    matcher.Match(aIds1.data(), m1, aIds2.data(), m2, table.GetCount(), aRuns);
    // The middle's own closing run is dropped; its first and last lines
    // differ, so no run of it abuts the shared ends.
    for (size_t k = 0; k + 1 < aRuns.size(); ++k)
      m_arrLCS.Add(TLCSSequence(aRuns[k].nStart1 + nPrefix, aRuns[k].nStart2 + nPrefix, aRuns[k].nLength));
  }
  if (nSuffix > 0)
    m_arrLCS.Add(TLCSSequence(n1 - nSuffix, n2 - nSuffix, nSuffix));
  m_arrLCS.Add(TLCSSequence(n1, n2, 0));
}

} // namespace VCM
} // namespace KOLVEX
