#pragma once
// A growable run of bytes that keeps a short run inside the object itself
// and takes a heap block only for a longer one. A record of a fetched list
// holds its few short values this way: thousands of records then cost no
// heap block each for them, and a copy of one is a copy of its bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace KOLVEX {
namespace VCM {

class CSmallBytes
{
public:
  // Room inside the object: two or three short values with their keys.
  static constexpr size_t INLINE_BYTES = 48;

  CSmallBytes() noexcept {}
  CSmallBytes(const CSmallBytes& other) { Assign(other.Data(), other.Size()); }
  CSmallBytes(CSmallBytes&& other) noexcept { TakeFrom(other); }
  ~CSmallBytes() { FreeHeap(); }

  // A copy that fits the room held (a record copied into a reused one, as
  // a list's walk does for every record) is one copy of the bytes: two
  // objects' bytes never overlap, so the general splice's checks and its
  // copy aside are not needed.
  CSmallBytes& operator=(const CSmallBytes& other)
  {
    if (this == &other)
      return *this;
    if (other.m_nSize <= m_nCapacity)
    {
      if (other.m_nSize > 0)
        std::memcpy(Data(), other.Data(), other.m_nSize);
      m_nSize = other.m_nSize;
    }
    else
      Assign(other.Data(), other.Size());
    return *this;
  }
  CSmallBytes& operator=(CSmallBytes&& other) noexcept
  {
    if (this != &other)
    {
      FreeHeap();
      TakeFrom(other);
    }
    return *this;
  }

  const uint8_t* Data() const { return IsInline() ? m_aInline : m_pHeap; }
  uint8_t* Data() { return IsInline() ? m_aInline : m_pHeap; }
  size_t Size() const { return m_nSize; }
  bool IsEmpty() const { return m_nSize == 0; }
  // Whether the bytes live inside the object; not part of their meaning.
  bool IsInline() const { return m_nCapacity <= INLINE_BYTES; }

  // Whether p points into these bytes.
  bool Holds(const uint8_t* p) const;

  // Replaces these bytes with nSize bytes from pBytes, which may lie
  // inside them.
  void Assign(const uint8_t* pBytes, size_t nSize) { Splice(0, m_nSize, pBytes, nSize); }
  // Replaces nOld bytes at nAt with nNew bytes from pNew (which may lie
  // inside these bytes; null leaves the new bytes for the caller to
  // write); the bytes after them move. A range outside the
  // bytes throws std::out_of_range, a run longer than 4 GiB
  // std::length_error; either leaves the bytes as they were.
  void Splice(size_t nAt, size_t nOld, const uint8_t* pNew, size_t nNew);
  // Keeps the room already taken, as a reused record wants.
  void Clear() { m_nSize = 0; }

  bool operator==(const CSmallBytes& other) const;
  bool operator!=(const CSmallBytes& other) const { return !(*this == other); }

private:
  void FreeHeap() noexcept;
  void TakeFrom(CSmallBytes& other) noexcept;
  // The room to take for nSize bytes: at least double the room held, so
  // that bytes added one value at a time are not copied each time.
  size_t GrownCapacity(size_t nSize) const;

  union
  {
    uint8_t m_aInline[INLINE_BYTES];
    uint8_t* m_pHeap;
  };
  uint32_t m_nSize = 0;
  uint32_t m_nCapacity = INLINE_BYTES;
};

} // namespace VCM
} // namespace KOLVEX
