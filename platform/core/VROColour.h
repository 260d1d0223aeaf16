#pragma once
// An RGB colour of the client options.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CColour
{
public:
  CColour() : m_nRed(0), m_nGreen(0), m_nBlue(0), m_bSet(true) {}
  CColour(uint8_t nRed, uint8_t nGreen, uint8_t nBlue) : m_nRed(nRed), m_nGreen(nGreen), m_nBlue(nBlue), m_bSet(true) {}

  // The colour of an options text: "#RRGGBB" or a colour name ("red",
  // "light grey"; case and blanks do not matter). Anything else gives an
  // unset colour.
  static CColour CreateFromRGB(const VCM::CString& strText);
  // False only for a text CreateFromRGB could not read.
  bool IsSet() const { return m_bSet; }
  // "#RRGGBB".
  VCM::CString GetText() const;

  uint8_t Red() const { return m_nRed; }
  uint8_t Green() const { return m_nGreen; }
  uint8_t Blue() const { return m_nBlue; }

  bool operator==(const CColour& other) const
  {
    return m_nRed == other.m_nRed && m_nGreen == other.m_nGreen && m_nBlue == other.m_nBlue && m_bSet == other.m_bSet;
  }
  bool operator!=(const CColour& other) const { return !(*this == other); }

private:
  uint8_t m_nRed;
  uint8_t m_nGreen;
  uint8_t m_nBlue;
  bool m_bSet;
};

} // namespace VRO
} // namespace KOLVEX
