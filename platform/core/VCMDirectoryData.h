#pragma once
// A folder revision's list of child folders or files. An entry names a child
// by a text reference into the listing and its ID; a reference to no text
// counts as the empty name.

#include "VCMStringRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CDirectoryData
{
public:
  struct TItemData
  {
    TItemData() : nID(0) {}

    CStringRef oName;
    uint32_t nID;

    // Member by member in order, stopping at the first difference; arrays
    // compare through its negation.
    bool operator==(const TItemData& other) const { return oName == other.oName && nID == other.nID; }
  };
};

} // namespace VCM
} // namespace KOLVEX
