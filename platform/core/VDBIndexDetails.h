#pragma once
// One index of a table definition: the column numbers it covers, in order, and
// its option byte. The column list is owned by value.

#include "VCMArray.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TIndexDetails
{
  TIndexDetails() : nOptions(0) {}

  VCM::CArray<short> aColumns;
  uint8_t nOptions;

  // Member by member in order, stopping at the first difference; arrays
  // compare through its negation.
  bool operator==(const TIndexDetails& other) const { return aColumns == other.aColumns && nOptions == other.nOptions; }
};

} // namespace VDB
} // namespace KOLVEX
