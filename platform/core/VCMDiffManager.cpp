#include "VCMDiffManager.h"

#include "VCMDiffFile.h"
#include "VCMLineIdTable.h"
#include "VCMLineMatcher.h"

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
  int nLines = file.GetLineCount();
  aIds.resize(static_cast<size_t>(nLines));
  for (int i = 0; i < nLines; ++i)
  {
    size_t nLength = 0;
    const wchar_t* pText = file.GetMatchText(i, nLength);
    aIds[static_cast<size_t>(i)] = table.Intern(file.GetLineHash(i), pText, nLength);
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

void CDiffManager::DoDiff(CDiffFile& left, CDiffFile& right)
{
  CLineIdTable table(static_cast<size_t>(left.GetLineCount()) + static_cast<size_t>(right.GetLineCount()));
  std::vector<int32_t> aIds1;
  std::vector<int32_t> aIds2;
  InternLines(left, table, aIds1);
  InternLines(right, table, aIds2);
  MatchLines(aIds1, aIds2, table.GetCount(), m_arrLCS);
}

} // namespace VCM
} // namespace KOLVEX
