/*
 * Counts holds per workspace name, so nested holds end with the last release. One lock guards the
 * instance pointer, another inside the object guards the counts and the recording.
 */
#include "VRMUpdateQueue.h"

#include <mutex>

namespace KOLVEX {
namespace VRM {

namespace {

std::mutex s_tInstanceLock;
CUpdateQueue* s_pInstance = nullptr;

} // namespace

CUpdateQueue* CUpdateQueue::GetInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  if (s_pInstance == nullptr)
    s_pInstance = new CUpdateQueue;
  return s_pInstance;
}

void CUpdateQueue::DeleteInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  delete s_pInstance;
  s_pInstance = nullptr;
}

bool CUpdateQueue::HasInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  return s_pInstance != nullptr;
}

bool CUpdateQueue::QueueUpdate(int nType, const VCM::CString& strText, bool bFlag)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  // Kept before the type is looked at, so refused requests are recorded too.
  if (m_bRecording)
    m_aRecorded.push_back({nType, strText, bFlag});
  if (nType == UPDATE_HOLD)
  {
    ++m_mapHolds[strText];
    return true;
  }
  if (nType != UPDATE_RELEASE)
    return false;
  const auto it = m_mapHolds.find(strText);
  if (it == m_mapHolds.end())
    return false;
  // After two holds the first release leaves 1; the second erases the entry, whose mere presence
  // is what IsHeld tests.
  if (--it->second == 0)
    m_mapHolds.erase(it);
  return true;
}

bool CUpdateQueue::IsHeld(const VCM::CString& strText) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mapHolds.count(strText) != 0;
}

void CUpdateQueue::StartRecording()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bRecording = true;
}

std::vector<CUpdateQueue::TCall> CUpdateQueue::TakeRecorded()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<TCall> aCalls;
  // The swap empties the list, but recording stays on for later calls.
  aCalls.swap(m_aRecorded);
  return aCalls;
}

} // namespace VRM
} // namespace KOLVEX
