#pragma once
// Who locks or changes which file of a workspace's stream, as the server
// last told: kept in memory only, for the listings' state bits and the
// change proxy's checks, and renewed by RefreshServerStatus(true) and by
// each commit that locks or unlocks.

#include "VCMString.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace KOLVEX {
namespace VRW {

class CServerFileStatus
{
public:
  struct TStatus
  {
    // Empty when nobody locks the file.
    VCM::CString strLockUser;
    bool bLockedByMe = false;
    // The other users who lock or change the file, ", " between them.
    VCM::CString strUsedBy;
  };

  bool Get(uint32_t nFileID, TStatus& status) const;
  void Put(uint32_t nFileID, const TStatus& status);
  void SetLockedByMe(uint32_t nFileID, bool bLocked);
  void Replace(std::map<uint32_t, TStatus> mapStatus);
  // Moves on with every change of what is kept, so that rows made from
  // it can tell whether they still stand.
  uint64_t GetGeneration() const;

private:
  mutable std::mutex m_mutex;
  std::map<uint32_t, TStatus> m_mapStatus;
  uint64_t m_nGeneration = 0;
};

} // namespace VRW
} // namespace KOLVEX
