/*
 * Groups a model's changes by name into chunks, newest first. Initialise makes one pass over the
 * changes to fill the kept set and then sorts it; a change's position in that set is its chunk
 * index. It must therefore run before a line's chunk or a chunk's name is asked for.
 */
#include "VWAChangeDataInterpreter.h"

#include "VWAFileData.h"

namespace KOLVEX {
namespace VWA {

CChangeDataInterpreter::CChangeDataInterpreter()
  : CDataInterpreter(L"Recent Changes", CHUNK_COLOUR_GRADIENTS), m_bOthers(false)
{
}

bool CChangeDataInterpreter::IsSelected(const TChange& change) const
{
  for (int i = 0; i < m_aSelected.GetCount(); ++i)
    if (m_aSelected[i].oName == change.oName)
      return true;
  return false;
}

// The array sorts only when flagged, and replacing an element in place does
// not flag it.
void CChangeDataInterpreter::SortSelected()
{
  m_aSelected.FlagSortRequired(true);
  m_aSelected.Sort(&CompareChanges);
}

void CChangeDataInterpreter::Initialise(const CFileData& data, unsigned int nMaxChunks)
{
  m_aSelected.RemoveAll(false);
  m_bOthers = false;
  for (int i = 0; i < data.aChanges.GetCount(); ++i)
  {
    const TChange& change = data.aChanges[i];
    if (IsSelected(change))
      continue;
    // With nMaxChunks 3 two names are kept, and a third sets m_bOthers, which makes three chunks
    // in all.
    if (static_cast<unsigned int>(m_aSelected.GetCount()) + 1 < nMaxChunks)
    {
      m_aSelected.Add(change);
      continue;
    }
    m_bOthers = true;
    SortSelected();
    const int nLast = m_aSelected.GetCount() - 1;
    // The set has just been sorted, so its last entry is the oldest and gives way to a newer
    // change.
    if (nLast >= 0 && CompareChanges(&change, &m_aSelected[nLast]) < 0)
      m_aSelected[nLast] = change;
  }
  SortSelected();
  m_nChunkCount = m_aSelected.GetCount() + (m_bOthers ? 1 : 0);
  // Searched from the end: local changes at 0 and 2 give a recent count of 3, chunk 1 included.
  for (int i = m_aSelected.GetCount() - 1; i >= 0; --i)
    if (m_aSelected[i].nChangeID == 0)
    {
      m_nRecentCount = i + 1;
      break;
    }
}

int CChangeDataInterpreter::GetChunkIndex(TLine /*line*/, TChange change)
{
  for (int i = 0; i < m_aSelected.GetCount(); ++i)
    if (m_aSelected[i].oName == change.oName)
      return i;
  // One past the kept names, where GetChunkName answers "Others".
  return m_aSelected.GetCount();
}

VCM::CString CChangeDataInterpreter::GetChunkName(unsigned int nIndex)
{
  const unsigned int nSelected = static_cast<unsigned int>(m_aSelected.GetCount());
  if (nIndex < nSelected)
  {
    const TChange& change = m_aSelected[static_cast<int>(nIndex)];
    return VCM::CString(
      wxString::Format(L"%s - %s", wxString(change.oName.GetString()), wxString(change.oClient.GetString())));
  }
  if (nIndex == nSelected && m_bOthers)
    return VCM::CString(L"Others");
  return VCM::CString();
}

} // namespace VWA
} // namespace KOLVEX
