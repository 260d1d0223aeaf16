#pragma once
// One run of lines that two files share: nLength lines from nStart1 in the
// first file equal nLength lines from nStart2 in the second.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TMatchRun
{
  int32_t nStart1;
  int32_t nStart2;
  int32_t nLength;
};

} // namespace VCM
} // namespace KOLVEX
