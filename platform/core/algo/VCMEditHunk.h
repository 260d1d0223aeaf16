#pragma once
// One change between two files: the lines [nFrom1, nTo1) of the first are
// replaced by the lines [nFrom2, nTo2) of the second. An insertion has an
// empty first range, a deletion an empty second one; between two changes
// the files hold the same lines.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TEditHunk
{
  int32_t nFrom1;
  int32_t nTo1;
  int32_t nFrom2;
  int32_t nTo2;

  bool IsPure() const { return nFrom1 == nTo1 || nFrom2 == nTo2; }
};

} // namespace VCM
} // namespace KOLVEX
