/*
 * Records annotate models as they are made and freed through one static hook, in static state
 * under a mutex, so two logs must not live at once: the second would clear the first one's record,
 * and ending either would unhook both.
 */
#include "ModelLifeLog.h"

#include "VWAFileData.h"

namespace KOLVEX {
namespace TEST {

std::mutex CModelLifeLog::s_tLock;
std::vector<uint64_t> CModelLifeLog::s_aMade;
std::map<uint64_t, int> CModelLifeLog::s_mapFreed;

CModelLifeLog::CModelLifeLog()
{
  {
    std::lock_guard<std::mutex> tGuard(s_tLock);
    s_aMade.clear();
    s_mapFreed.clear();
  }
  VWA::CFileData::SetLifeHook(&Record);
}

CModelLifeLog::~CModelLifeLog()
{
  VWA::CFileData::SetLifeHook(nullptr);
}

std::vector<uint64_t> CModelLifeLog::Made() const
{
  std::lock_guard<std::mutex> tGuard(s_tLock);
  return s_aMade;
}

int CModelLifeLog::FreedCount(uint64_t nSerial) const
{
  std::lock_guard<std::mutex> tGuard(s_tLock);
  const auto it = s_mapFreed.find(nSerial);
  // Looked up with find, so asking about a serial never freed gives 0 and adds no entry.
  return it == s_mapFreed.end() ? 0 : it->second;
}

void CModelLifeLog::Record(uint64_t nSerial, bool bMade)
{
  std::lock_guard<std::mutex> tGuard(s_tLock);
  if (bMade)
    s_aMade.push_back(nSerial);
  else
    ++s_mapFreed[nSerial];
}

} // namespace TEST
} // namespace KOLVEX
