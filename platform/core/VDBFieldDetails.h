#pragma once
// One field of a table definition: name, type code and option word.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TFieldDetails
{
  TFieldDetails() : nType(0), nOptions(0) {}

  VCM::CString strName;
  uint32_t nType;
  uint16_t nOptions;

  // Member by member in order, stopping at the first difference; arrays
  // compare through its negation.
  bool operator==(const TFieldDetails& other) const
  {
    return strName == other.strName && nType == other.nType && nOptions == other.nOptions;
  }
};

} // namespace VDB
} // namespace KOLVEX
