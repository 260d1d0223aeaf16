/*
 * Collects the distinct key texts of the changes in Initialise; a key's position in that list is
 * its chunk index, which GetChunkIndex and GetChunkName then use. Initialise therefore has to run
 * again when the data changes. Searches are linear, over a list of at most nMaxChunks names.
 */
#include "VWAKeyDataInterpreter.h"

#include "VWAFileData.h"

namespace KOLVEX {
namespace VWA {

CKeyDataInterpreter::CKeyDataInterpreter(const VCM::CString& strName, VCM::CStringRef TChange::*pKey)
  : CDataInterpreter(strName, CHUNK_COLOUR_PALETTE), m_pKey(pKey)
{
}

int CKeyDataInterpreter::Find(const VCM::CString& strKey) const
{
  for (int i = 0; i < m_aNames.GetCount(); ++i)
    if (m_aNames[i] == strKey)
      return i;
  return -1;
}

void CKeyDataInterpreter::Initialise(const CFileData& data, unsigned int nMaxChunks)
{
  m_aNames.RemoveAll(false);
  for (int i = 0; i < data.aChanges.GetCount(); ++i)
  {
    const VCM::CString strKey = GetKey(data.aChanges[i]);
    if (Find(strKey) >= 0)
      continue;
    if (static_cast<unsigned int>(m_aNames.GetCount()) < nMaxChunks)
    {
      m_aNames.Add(strKey);
      continue;
    }
    // With nMaxChunks 3 and the keys A, B, C and D, the list ends as A, B, "Others": C gives up
    // its chunk and shares it with D.
    if (m_aNames.GetCount() > 0)
      m_aNames[m_aNames.GetCount() - 1] = VCM::CString(L"Others");
    return;
  }
  m_nChunkCount = m_aNames.GetCount();
}

int CKeyDataInterpreter::GetChunkIndex(TLine /*line*/, TChange change)
{
  const int nFound = Find(GetKey(change));
  if (nFound >= 0)
    return nFound;
  // Never a negative index for the painter, even before Initialise.
  return m_aNames.GetCount() > 0 ? m_aNames.GetCount() - 1 : 0;
}

VCM::CString CKeyDataInterpreter::GetChunkName(unsigned int nIndex)
{
  if (nIndex < static_cast<unsigned int>(m_aNames.GetCount()))
    return m_aNames[static_cast<int>(nIndex)];
  return VCM::CString();
}

} // namespace VWA
} // namespace KOLVEX
