#pragma once
// One value of a property set as its bytes, read where the set keeps them.
// It stays valid until the set it came from changes or goes; a caller that
// keeps a value beyond that keeps its Bytes().

#include "VCMSmallBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CPropertyValue
{
public:
  typedef std::vector<uint8_t> TBytes;

  // The nSize bytes at nAt of the set's bytes.
  CPropertyValue(const CSmallBytes& aHeld, size_t nAt, size_t nSize) : m_pData(aHeld.Data() + nAt), m_nSize(nSize) {}

  const uint8_t* data() const { return m_pData; }
  size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }
  const uint8_t* begin() const { return m_pData; }
  const uint8_t* end() const { return m_pData + m_nSize; }
  uint8_t operator[](size_t nIndex) const { return m_pData[nIndex]; }

  TBytes Bytes() const { return TBytes(begin(), end()); }

  bool operator==(const CPropertyValue& other) const { return Equals(other.m_pData, other.m_nSize); }
  bool operator!=(const CPropertyValue& other) const { return !(*this == other); }
  bool operator==(const TBytes& aBytes) const { return Equals(aBytes.data(), aBytes.size()); }
  bool operator!=(const TBytes& aBytes) const { return !(*this == aBytes); }

private:
  bool Equals(const uint8_t* pData, size_t nSize) const
  {
    return m_nSize == nSize && (nSize == 0 || std::memcmp(m_pData, pData, nSize) == 0);
  }

  const uint8_t* m_pData;
  size_t m_nSize;
};

} // namespace VCM
} // namespace KOLVEX
