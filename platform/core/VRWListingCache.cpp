/*
 * Keeps listings in a list ordered by last use. Find and Keep both begin with Check, so the slots
 * held at one time share one stamp and generation. m_nEntries stays the sum of the slots' counts,
 * which each insertion and removal must keep true.
 */
#include "VRWListingCache.h"

#include <utility>

namespace KOLVEX {
namespace VRW {

std::shared_ptr<CListingCache::TRows> CListingCache::Find(const TKey& key, const CDatabaseStamp& stamp,
                                                          uint64_t nGeneration)
{
  Check(stamp, nGeneration);
  for (auto it = m_aSlots.begin(); it != m_aSlots.end(); ++it)
    if (it->key == key)
    {
      m_aSlots.splice(m_aSlots.begin(), m_aSlots, it);
      return m_aSlots.front().pRows;
    }
  return nullptr;
}

void CListingCache::Keep(const TKey& key, const CDatabaseStamp& stamp, uint64_t nGeneration,
                         std::shared_ptr<TRows> pRows)
{
  Check(stamp, nGeneration);
  // Rows already held for the key go first, so they are not counted twice; they go even when the
  // new rows are refused below.
  for (auto it = m_aSlots.begin(); it != m_aSlots.end(); ++it)
    if (it->key == key)
    {
      m_nEntries -= it->nEntries;
      m_aSlots.erase(it);
      break;
    }
  const size_t nEntries = pRows ? CountEntries(*pRows) : 0;
  if (!pRows || !stamp.IsKnown() || nEntries > MAX_ENTRIES)
    return;
  m_stamp = stamp;
  m_nGeneration = nGeneration;
  // With 200,000 entries held, 60,000 more would make 260,000, so slots leave from the back until
  // the sum fits. New rows alone never exceed the bound, as checked above.
  while (!m_aSlots.empty() && m_nEntries + nEntries > MAX_ENTRIES)
  {
    m_nEntries -= m_aSlots.back().nEntries;
    m_aSlots.pop_back();
  }
  m_aSlots.push_front(TSlot{key, std::move(pRows), nEntries});
  m_nEntries += nEntries;
}

size_t CListingCache::CountEntries(const TRows& rows)
{
  if (!rows.pLists)
    return 0;
  const VRO::CFileEnum::TLists& lists = *rows.pLists;
  return static_cast<size_t>(lists.aFolders.GetCount()) + static_cast<size_t>(lists.aDeletedFolders.GetCount()) +
         static_cast<size_t>(lists.aFiles.GetCount()) + static_cast<size_t>(lists.aDeletedFiles.GetCount());
}

void CListingCache::Check(const CDatabaseStamp& stamp, uint64_t nGeneration)
{
  if (m_aSlots.empty() || (stamp == m_stamp && nGeneration == m_nGeneration))
    return;
  Clear();
}

void CListingCache::Clear()
{
  m_aSlots.clear();
  m_nEntries = 0;
  m_stamp = CDatabaseStamp();
}

} // namespace VRW
} // namespace KOLVEX
