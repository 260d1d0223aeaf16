#include "VCMWideLineCache.h"

#include <algorithm>

namespace KOLVEX {
namespace VCM {

bool CWideLineCache::Find(uint64_t nKey, CString& strOut) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_aSlots.empty())
    return false;
  const TSlot& slot = m_aSlots[nKey % m_aSlots.size()];
  if (slot.nTag != nKey + 1)
    return false;
  strOut = CString(slot.strText.data(), slot.strText.size());
  return true;
}

void CWideLineCache::Keep(uint64_t nKey, const std::wstring& strText)
{
  if (strText.size() > LONGEST_KEPT)
    return;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_aSlots.empty())
    m_aSlots.resize(m_nSlots);
  TSlot& slot = m_aSlots[nKey % m_aSlots.size()];
  slot.nTag = nKey + 1;
  // Assigning keeps the slot's storage when the new text fits.
  slot.strText.assign(strText);
}

void CWideLineCache::Clear(size_t nLines)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<TSlot>().swap(m_aSlots);
  // Two keys a line: its display text and its text as read.
  m_nSlots = std::min<size_t>(std::max<size_t>(2 * nLines, 1), SLOTS);
}

} // namespace VCM
} // namespace KOLVEX
