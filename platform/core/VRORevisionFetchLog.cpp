/*
 * Keeps one process-wide list of fetches behind a mutex: Start empties it and turns noting on,
 * Note appends while it is on, and Stop turns it off and hands the list over.
 */
#include "VRORevisionFetchLog.h"

#include <mutex>
#include <utility>

namespace KOLVEX {
namespace VRO {

namespace {

struct TLog
{
  std::mutex tLock;
  bool bOn = false;
  std::vector<CRevisionFetchLog::TFetch> aFetches;
};

TLog& Log()
{
  static TLog tLog;
  return tLog;
}

} // namespace

void CRevisionFetchLog::Start()
{
  TLog& tLog = Log();
  std::lock_guard<std::mutex> tGuard(tLog.tLock);
  tLog.aFetches.clear();
  tLog.bOn = true;
}

std::vector<CRevisionFetchLog::TFetch> CRevisionFetchLog::Stop()
{
  TLog& tLog = Log();
  std::lock_guard<std::mutex> tGuard(tLog.tLock);
  tLog.bOn = false;
  // Leaves an empty list behind, so a second Stop returns nothing.
  return std::exchange(tLog.aFetches, {});
}

void CRevisionFetchLog::Note(const TFetch& tFetch)
{
  TLog& tLog = Log();
  std::lock_guard<std::mutex> tGuard(tLog.tLock);
  if (tLog.bOn)
    tLog.aFetches.push_back(tFetch);
}

} // namespace VRO
} // namespace KOLVEX
