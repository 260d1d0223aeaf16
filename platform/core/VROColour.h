#pragma once
// An RGB colour of the client options.

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CColour
{
public:
  CColour() : m_nRed(0), m_nGreen(0), m_nBlue(0) {}
  CColour(uint8_t nRed, uint8_t nGreen, uint8_t nBlue) : m_nRed(nRed), m_nGreen(nGreen), m_nBlue(nBlue) {}

  uint8_t Red() const { return m_nRed; }
  uint8_t Green() const { return m_nGreen; }
  uint8_t Blue() const { return m_nBlue; }

  bool operator==(const CColour& other) const
  {
    return m_nRed == other.m_nRed && m_nGreen == other.m_nGreen && m_nBlue == other.m_nBlue;
  }
  bool operator!=(const CColour& other) const { return !(*this == other); }

private:
  uint8_t m_nRed;
  uint8_t m_nGreen;
  uint8_t m_nBlue;
};

} // namespace VRO
} // namespace KOLVEX
