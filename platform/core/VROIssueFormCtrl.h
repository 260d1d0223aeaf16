#pragma once
// A control of an issue form: its ID, its form, the field it shows (0: none,
// a label), its label, where it stands and how it looks.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueFormCtrl
{
  // Bit 15 of a coordinate marks the pair it belongs to as dialog units.
  static constexpr uint16_t DIALOG_UNITS = 0x8000;

  struct TColour
  {
    TColour() : nSet(0), nRed(0), nGreen(0), nBlue(0) {}
    uint8_t nSet;
    uint8_t nRed;
    uint8_t nGreen;
    uint8_t nBlue;
  };

  TIssueFormCtrl()
    : nID(0),
      nFormID(0),
      nFieldID(0),
      nX(0),
      nY(0),
      nWidth(0),
      nHeight(0),
      nKind(0),
      nFontSet(0),
      nPointSize(0),
      nFontStyle(0),
      nFontWeight(0),
      nWindowStyle(0),
      bTenths(false)
  {
  }

  uint32_t nID;
  uint32_t nFormID;
  uint32_t nFieldID;
  VCM::CString strLabel;
  uint16_t nX;
  uint16_t nY;
  uint16_t nWidth;
  uint16_t nHeight;
  // 1 label, 2 text, 4 check box, 5 choice, 6 list, 7 date; others nothing.
  uint32_t nKind;
  TColour text;
  TColour background;
  uint8_t nFontSet;
  uint8_t nPointSize;
  VCM::CString strFaceName;
  uint8_t nFontStyle;
  uint8_t nFontWeight;
  uint32_t nWindowStyle;
  // The converted coordinates are tenths of the pixels.
  bool bTenths;
};

} // namespace VRO
} // namespace KOLVEX
