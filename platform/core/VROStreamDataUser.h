#pragma once
// The user's rights on project items, built from the user id, the user's
// groups and a permission word.

#include "VCMArray.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStreamDataUser
{
  TStreamDataUser() : nUserID(0), nRights(0) {}

  uint32_t nUserID;
  VCM::CArray<unsigned int> aGroupIDs;
  uint32_t nRights;
};

} // namespace VRO
} // namespace KOLVEX
