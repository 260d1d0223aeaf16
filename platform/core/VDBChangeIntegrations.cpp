#include "VDBChangeIntegrations.h"

#include "VROStreamEnum.h"

#include <map>

namespace KOLVEX {
namespace VDB {

void CChangeIntegrations::RemoveAll()
{
  m_aIntegs.RemoveAll(false);
  m_aIssueIntegs.clear();
}

bool CChangeIntegrations::GetNextChildOf(uint32_t nParentID, int& nCursor, TChangeInteg& out) const
{
  for (; nCursor >= 0 && nCursor < m_aIntegs.GetCount(); ++nCursor)
  {
    if (m_aIntegs[nCursor].nParentID == nParentID)
    {
      out = m_aIntegs[nCursor++];
      return true;
    }
  }
  return false;
}

bool CChangeIntegrations::GetNextChildOf(uint32_t nParentID, int& nCursor, TIssueInteg& out) const
{
  const int nCount = static_cast<int>(m_aIssueIntegs.size());
  for (; nCursor >= 0 && nCursor < nCount; ++nCursor)
  {
    if (m_aIssueIntegs[static_cast<size_t>(nCursor)].nParentID == nParentID)
    {
      out = m_aIssueIntegs[static_cast<size_t>(nCursor++)];
      return true;
    }
  }
  return false;
}

// A tree asks again for every branch it fills: each stream's path is
// built once per call however many of its changesets the set holds.
void CChangeIntegrations::ResolveStreamNames(VRO::CStreamEnum* pStreams)
{
  if (pStreams == nullptr)
    return;
  std::map<uint32_t, VCM::CString> paths;
  for (int i = 0; i < m_aIntegs.GetCount(); ++i)
  {
    TChangeInteg& integ = m_aIntegs[i];
    auto found = paths.find(integ.nStreamID);
    if (found == paths.end())
      found = paths.emplace(integ.nStreamID, pStreams->GetPathFromID(integ.nStreamID, false)).first;
    if (!found->second.IsEmpty())
      integ.strStream = found->second;
  }
}

} // namespace VDB
} // namespace KOLVEX
