/*
 * Edits a run of bytes whose storage is a union of an inline array and a heap pointer, told apart
 * by the capacity alone. Splice checks first, then moves the tail in place or builds the new run
 * in a fresh block. A heap capacity must stay above INLINE_BYTES, and the capacity and the union
 * must change together.
 */
#include "VCMSmallBytes.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace VCM {

// Leaves m_nSize as it was, so the caller must set new contents next.
void CSmallBytes::FreeHeap() noexcept
{
  if (!IsInline())
    delete[] m_pHeap;
  m_nCapacity = INLINE_BYTES;
}

void CSmallBytes::TakeFrom(CSmallBytes& other) noexcept
{
  m_nSize = other.m_nSize;
  m_nCapacity = other.m_nCapacity;
  if (other.IsInline())
    std::memcpy(m_aInline, other.m_aInline, other.m_nSize);
  else
    m_pHeap = other.m_pHeap;
  // The source now reads as inline, so its destructor does not free the block handed over.
  other.m_nCapacity = INLINE_BYTES;
  other.m_nSize = 0;
}

size_t CSmallBytes::GrownCapacity(size_t nSize) const
{
  const size_t nDoubled = 2 * static_cast<size_t>(m_nCapacity);
  const size_t nMost = std::numeric_limits<uint32_t>::max();
  // With 48 bytes held, 49 takes room for 96 and 200 takes exactly 200.
  return nSize > nDoubled ? nSize : (nDoubled > nMost ? nMost : nDoubled);
}

void CSmallBytes::Splice(size_t nAt, size_t nOld, const uint8_t* pNew, size_t nNew)
{
  // Subtracting from the size avoids the overflow that nAt + nOld could have.
  if (nAt > m_nSize || nOld > m_nSize - nAt)
    throw std::out_of_range("a byte range outside the bytes held");
  const size_t nTail = m_nSize - nAt - nOld;
  const size_t nSize = nAt + nNew + nTail;
  // The second test catches a sum that wrapped around size_t.
  if (nSize > std::numeric_limits<uint32_t>::max() || nSize < nNew)
    throw std::length_error("more bytes than one run holds");
  // Bytes that come from this run itself are copied aside first: moving
  // the tail or taking new room would change them under the copy.
  std::vector<uint8_t> aOwn;
  if (nNew > 0 && pNew != nullptr && Holds(pNew))
  {
    aOwn.assign(pNew, pNew + nNew);
    pNew = aOwn.data();
  }
  if (nSize > m_nCapacity)
  {
    // New room: the head, the new bytes and the tail each copied once.
    const size_t nRoom = GrownCapacity(nSize);
    // Allocated before FreeHeap, so a failed allocation leaves the old bytes intact.
    uint8_t* pRoom = new uint8_t[nRoom];
    const uint8_t* pOld = Data();
    if (nAt > 0)
      std::memcpy(pRoom, pOld, nAt);
    if (nTail > 0)
      std::memcpy(pRoom + nAt + nNew, pOld + nAt + nOld, nTail);
    FreeHeap();
    m_pHeap = pRoom;
    m_nCapacity = static_cast<uint32_t>(nRoom);
  }
  else if (nTail > 0 && nNew != nOld)
    std::memmove(Data() + nAt + nNew, Data() + nAt + nOld, nTail);
  if (nNew > 0 && pNew != nullptr)
    std::memcpy(Data() + nAt, pNew, nNew);
  m_nSize = static_cast<uint32_t>(nSize);
}

bool CSmallBytes::Holds(const uint8_t* p) const
{
  const std::less<const uint8_t*> before;
  return !before(p, Data()) && before(p, Data() + m_nSize);
}

bool CSmallBytes::operator==(const CSmallBytes& other) const
{
  return m_nSize == other.m_nSize && (m_nSize == 0 || std::memcmp(Data(), other.Data(), m_nSize) == 0);
}

} // namespace VCM
} // namespace KOLVEX
