#pragma once
// Where one changeset stands on one merge rule: the record that moves it
// between the states of VDB::TMergePathChangeState.

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TMergePathChange
{
  TMergePathChange() : nRefNo(0), nSrcStreamID(0), nDstStreamID(0), nState(0) {}

  uint32_t nRefNo;
  uint32_t nSrcStreamID;
  uint32_t nDstStreamID;
  uint16_t nState;
};

} // namespace VRO
} // namespace KOLVEX
