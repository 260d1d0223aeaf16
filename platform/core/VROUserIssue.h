#pragma once
// One of the user's active issues.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TUserIssue
{
  TUserIssue() : nTypeId(0), nId(0), nStateId(0), nUserId(0), tImage(0), nMappingId(0) {}

  uint32_t nTypeId;
  uint32_t nId;
  VCM::CString strRef;
  VCM::CString strDescription;
  uint32_t nStateId;
  VCM::CString strState;
  uint32_t nUserId;
  // Owner.
  VCM::CString strUserName;
  uint32_t tImage;
  // Workspace the issue is active in, 0 for none.
  uint32_t nMappingId;

  // Member by member in order, stopping at the first difference; arrays
  // compare through its negation.
  bool operator==(const TUserIssue& other) const
  {
    return nTypeId == other.nTypeId && nId == other.nId && strRef == other.strRef &&
           strDescription == other.strDescription && nStateId == other.nStateId && strState == other.strState &&
           nUserId == other.nUserId && strUserName == other.strUserName && tImage == other.tImage &&
           nMappingId == other.nMappingId;
  }
};

} // namespace VRO
} // namespace KOLVEX
