/*
 * Keeps statuses by file ID under one mutex, which also guards the generation: each writer moves
 * the number on within the same lock, so equal numbers mean nothing was written between two reads.
 */
#include "VRWServerFileStatus.h"

namespace KOLVEX {
namespace VRW {

bool CServerFileStatus::Get(uint32_t nFileID, TStatus& status) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_mapStatus.find(nFileID);
  if (it == m_mapStatus.end())
    return false;
  status = it->second;
  return true;
}

void CServerFileStatus::Put(uint32_t nFileID, const TStatus& status)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_mapStatus[nFileID] = status;
  ++m_nGeneration;
}

void CServerFileStatus::SetLockedByMe(uint32_t nFileID, bool bLocked)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  // A file not yet known gets an empty entry here, even when the call unlocks it.
  TStatus& status = m_mapStatus[nFileID];
  status.bLockedByMe = bLocked;
  if (!bLocked)
    status.strLockUser.clear();
  else if (status.strLockUser.empty())
    status.strLockUser = L"me";
  ++m_nGeneration;
}

void CServerFileStatus::Replace(std::map<uint32_t, TStatus> mapStatus)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  // Files missing from the new map are forgotten, not merged.
  m_mapStatus = std::move(mapStatus);
  ++m_nGeneration;
}

uint64_t CServerFileStatus::GetGeneration() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nGeneration;
}

} // namespace VRW
} // namespace KOLVEX
