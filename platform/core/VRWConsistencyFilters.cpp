#include "VRWConsistencyFilters.h"

#include "VCMMatchWild.h"

namespace KOLVEX {
namespace VRW {

CConsistencyFilters::CConsistencyFilters(const VCM::CArray<VCM::CFilePath>& aIncludes,
                                         const VCM::CArray<VCM::CFilePath>& aExcludes)
  : m_aIncludes(Prepare(aIncludes)), m_aExcludes(Prepare(aExcludes))
{
}

VCM::CArray<VCM::CFilePath> CConsistencyFilters::Prepare(const VCM::CArray<VCM::CFilePath>& aPatterns)
{
  VCM::CArray<VCM::CFilePath> aPrepared(aPatterns);
  for (int i = 0; i < aPrepared.GetCount(); ++i)
    aPrepared[i].InitPatternForMatchWild(true);
  return aPrepared;
}

bool CConsistencyFilters::Includes(const VCM::CFilePath& relative) const
{
  if (m_aIncludes.GetCount() == 0 && m_aExcludes.GetCount() == 0)
    return true;
  VCM::CFilePath file(relative);
  file.InitFileForMatchWild(true);
  if (AnyMatches(m_aExcludes, file))
    return false;
  return m_aIncludes.GetCount() == 0 || AnyMatches(m_aIncludes, file);
}

bool CConsistencyFilters::Excludes(const VCM::CFilePath& relative) const
{
  if (m_aExcludes.GetCount() == 0)
    return false;
  VCM::CFilePath file(relative);
  file.InitFileForMatchWild(true);
  return AnyMatches(m_aExcludes, file);
}

bool CConsistencyFilters::AnyMatches(const VCM::CArray<VCM::CFilePath>& aPatterns, const VCM::CFilePath& file)
{
  for (int i = 0; i < aPatterns.GetCount(); ++i)
    if (VCM::MatchWild(aPatterns[i], file, false))
      return true;
  return false;
}

} // namespace VRW
} // namespace KOLVEX
