#pragma once
// One line of an annotated file and the change it comes from. The text is a
// reference into the model's string pool.

#include "VCMString.h"
#include "VCMStringRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VWA {

struct TLine
{
  // Index 0, not the "no change" value: a fresh or reset slot names the
  // first change until the model fills it.
  TLine() : nChangeIndex(0) {}
  TLine(const TLine& other) = default;

  TLine& operator=(const TLine& other)
  {
    if (&other == this)
      return *this;
    oText = other.oText;
    nChangeIndex = other.nChangeIndex;
    return *this;
  }

  // Texts as strings first (a reference to nothing is the empty text), the
  // index only when they match. Arrays compare through its negation.
  bool operator==(const TLine& other) const
  {
    VCM::CString strMine = oText.GetString();
    VCM::CString strOther = other.oText.GetString();
    return strMine == strOther && nChangeIndex == other.nChangeIndex;
  }

  VCM::CStringRef oText;
  // -1 when no change is attributed.
  int32_t nChangeIndex;
};

} // namespace VWA
} // namespace KOLVEX
