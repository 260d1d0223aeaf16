#pragma once
// A field of an issue type: its ID, the type it belongs to and its name.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueField
{
  TIssueField() : nID(0), nTypeID(0) {}

  uint32_t nID;
  uint32_t nTypeID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
