#pragma once
// A run of merged-text lines the user typed into inside one merge chunk,
// counted from the chunk's first merged line. Plain data; zero-initialised
// so fresh slots never hold indeterminate values.

#include <cstdint>

namespace KOLVEX {
namespace VWM {

struct TModifiedLines
{
  TModifiedLines() : nStart(0), nCount(0) {}
  TModifiedLines(uint32_t nFirst, uint32_t nLines) : nStart(nFirst), nCount(nLines) {}

  uint32_t nStart;
  uint32_t nCount;
};

} // namespace VWM
} // namespace KOLVEX
