#pragma once
// A 20-byte identity of a server or a client installation; all zero is none.

#include <algorithm>
#include <array>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CIdentity
{
public:
  typedef std::array<uint8_t, 20> TBytes;

  CIdentity() { m_aBytes.fill(0); }
  explicit CIdentity(const TBytes& aBytes) : m_aBytes(aBytes) {}

  bool IsNone() const
  {
    return std::all_of(m_aBytes.begin(), m_aBytes.end(), [](uint8_t b) { return b == 0; });
  }
  const TBytes& GetBytes() const { return m_aBytes; }

  bool operator==(const CIdentity& other) const { return m_aBytes == other.m_aBytes; }
  bool operator!=(const CIdentity& other) const { return m_aBytes != other.m_aBytes; }

private:
  TBytes m_aBytes;
};

} // namespace VCM
} // namespace KOLVEX
