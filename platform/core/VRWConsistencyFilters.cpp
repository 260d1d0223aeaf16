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
