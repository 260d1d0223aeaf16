#include "VCMWideLineCache.h"

namespace KOLVEX {
namespace VCM {

bool CWideLineCache::Find(uint64_t nKey, CString& strOut) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_aSlots.empty())
    return false;
  const TSlot& slot = m_aSlots[nKey % SLOTS];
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
    m_aSlots.resize(SLOTS);
  TSlot& slot = m_aSlots[nKey % SLOTS];
  slot.nTag = nKey + 1;
  // Assigning keeps the slot's storage when the new text fits.
  slot.strText.assign(strText);
}

void CWideLineCache::Clear()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<TSlot>().swap(m_aSlots);
}

} // namespace VCM
} // namespace KOLVEX
