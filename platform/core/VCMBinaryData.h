#pragma once
// Raw bytes carried in messages and handed to the SDK's callers. Deliberately
// without comparison: nothing searches or compares such blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CBinaryData
{
public:
  CBinaryData() {}
  CBinaryData(const void* pData, size_t nSize) { Assign(pData, nSize); }

  void Assign(const void* pData, size_t nSize)
  {
    const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
    m_aBytes.assign(pBytes, pBytes + nSize);
  }
  void Append(const void* pData, size_t nSize)
  {
    const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
    m_aBytes.insert(m_aBytes.end(), pBytes, pBytes + nSize);
  }
  // A buffer of nSize bytes to fill; with bKeep the bytes held so far stay
  // at its start.
  uint8_t* Allocate(size_t nSize, bool bKeep)
  {
    if (!bKeep)
      m_aBytes.clear();
    m_aBytes.resize(nSize);
    return m_aBytes.data();
  }
  void Clear() { m_aBytes.clear(); }
  const uint8_t* GetData() const { return m_aBytes.data(); }
  size_t GetSize() const { return m_aBytes.size(); }

private:
  std::vector<uint8_t> m_aBytes;
};

} // namespace VCM
} // namespace KOLVEX
