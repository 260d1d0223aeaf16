#include "VRWConsistencyFilters.h"

#include "VCMMatchWild.h"

namespace KOLVEX {
namespace VRW {

CConsistencyFilters::CConsistencyFilters(const VCM::CArray<VCM::CString>& aIncludes,
                                         const VCM::CArray<VCM::CString>& aExcludes)
  : m_aIncludes(Prepare(aIncludes)), m_aExcludes(Prepare(aExcludes))
{
}

VCM::CArray<VCM::CFilePath> CConsistencyFilters::Prepare(const VCM::CArray<VCM::CString>& aTexts)
{
  VCM::CArray<VCM::CFilePath> aPatterns;
  for (int i = 0; i < aTexts.GetCount(); ++i)
  {
    VCM::CFilePath pattern(aTexts[i]);
    pattern.InitPatternForMatchWild(true);
    aPatterns.Add(pattern);
  }
  return aPatterns;
}

bool CConsistencyFilters::Includes(const VCM::CFilePath& relative) const
{
  if (m_aIncludes.GetCount() == 0 && m_aExcludes.GetCount() == 0)
    return true;
  VCM::CFilePath file(relative);
  file.InitFileForMatchWild(true);
  for (int i = 0; i < m_aExcludes.GetCount(); ++i)
    if (VCM::MatchWild(m_aExcludes[i], file, false))
      return false;
  if (m_aIncludes.GetCount() == 0)
    return true;
  for (int i = 0; i < m_aIncludes.GetCount(); ++i)
    if (VCM::MatchWild(m_aIncludes[i], file, false))
      return true;
  return false;
}

} // namespace VRW
} // namespace KOLVEX
