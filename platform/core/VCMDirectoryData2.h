#pragma once
// A directory listing searched by name. An entry holds the name as a text
// reference (a reference to no text counts as the empty name) and four values:
// the file's ID in the workspace database first, its recorded modification
// time last.

#include "VCMStringRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CDirectoryData2
{
public:
  struct TItemData
  {
    TItemData() : nFileID(0), nValue1(0), nValue2(0), nModTime(0) {}

    CStringRef oName;
    uint32_t nFileID;
    uint32_t nValue1;
    uint32_t nValue2;
    int32_t nModTime;

    // Member by member in order, stopping at the first difference; arrays
    // compare through its negation.
    bool operator==(const TItemData& other) const
    {
      return oName == other.oName && nFileID == other.nFileID && nValue1 == other.nValue1 && nValue2 == other.nValue2 &&
             nModTime == other.nModTime;
    }
  };
};

} // namespace VCM
} // namespace KOLVEX
