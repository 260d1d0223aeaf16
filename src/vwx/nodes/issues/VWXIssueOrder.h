#pragma once
// The order of an issue list's Reference column: by issue type, then by
// issue ID, whatever the reference texts say. Compared, not subtracted:
// IDs more than 2^31 apart would order wrongly by their difference.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

inline int CompareIssueOrder(uint32_t nTypeA, uint32_t nIdA, uint32_t nTypeB, uint32_t nIdB)
{
  if (nTypeA != nTypeB)
    return nTypeA < nTypeB ? -1 : 1;
  if (nIdA != nIdB)
    return nIdA < nIdB ? -1 : 1;
  return 0;
}

// One number in the same order: the type in the high half, the ID in the
// low.
inline uint64_t IssueOrderKey(uint32_t nType, uint32_t nId)
{
  return (static_cast<uint64_t>(nType) << 32) | nId;
}

} // namespace VWX
} // namespace KOLVEX
