/*
 * Keeps its own copy of the bytes in a vector, so the source may be freed or changed once a
 * constructor or Assign returns.
 */
#pragma once
// A block of bytes compared by content.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CDataBuffer
{
public:
  CDataBuffer() {}
  CDataBuffer(const void* pData, size_t nSize) { Assign(pData, nSize); }

  void Assign(const void* pData, size_t nSize)
  {
    const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
    // Replaces the earlier content; pData must not point into this buffer's own bytes.
    m_aBytes.assign(pBytes, pBytes + nSize);
  }
  const uint8_t* GetData() const { return m_aBytes.data(); }
  size_t GetSize() const { return m_aBytes.size(); }

  bool operator==(const CDataBuffer& other) const { return m_aBytes == other.m_aBytes; }
  bool operator!=(const CDataBuffer& other) const { return m_aBytes != other.m_aBytes; }

private:
  std::vector<uint8_t> m_aBytes;
};

} // namespace VCM
} // namespace KOLVEX
