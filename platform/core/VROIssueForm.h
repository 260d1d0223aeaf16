#pragma once
// A form of an issue type as servers before 2006.2 describe it: a page of
// controls at stored positions. Only listed, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueForm
{
  TIssueForm()
    : nID(0),
      nTypeID(0),
      nOrder(0),
      bNewIssueOnly(false),
      nWidth(0),
      nHeight(0),
      nBackgroundSet(0),
      nRed(0),
      nGreen(0),
      nBlue(0)
  {
  }

  uint32_t nID;
  VCM::CString strName;
  uint32_t nTypeID;
  // Pages are shown by ascending order; the server's order among equal ones.
  uint16_t nOrder;
  // Shown alone, and only, when an issue is being created.
  bool bNewIssueOnly;
  // Pixels.
  uint16_t nWidth;
  uint16_t nHeight;
  uint8_t nBackgroundSet;
  uint8_t nRed;
  uint8_t nGreen;
  uint8_t nBlue;
};

} // namespace VRO
} // namespace KOLVEX
