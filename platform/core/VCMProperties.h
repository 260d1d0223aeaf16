#pragma once
// Values keyed by 16-bit numbers. Each value is kept in its wire form (int
// 4 bytes and u16 2 bytes, most significant first; text UTF-8; bool 1 byte),
// so a set read from a message compares equal to the set that was written.
// The entries lie one after another in ascending key order in one run of
// bytes (a key, a length, the value), inside the set while they are short:
// the records of a fetched list hold a few short values each, and a node
// and a block per value made each record several heap blocks, each copy of
// it as many again.

#include "VCMPropertyValue.h"
#include "VCMSmallBytes.h"
#include "VCMString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CProperties
{
public:
  typedef std::vector<uint8_t> TValue;

  void SetInt(uint16_t nKey, int32_t nValue);
  void SetU32(uint16_t nKey, uint32_t nValue) { SetInt(nKey, static_cast<int32_t>(nValue)); }
  void SetU16(uint16_t nKey, uint16_t nValue);
  void SetString(uint16_t nKey, const CString& strValue);
  void SetBool(uint16_t nKey, bool bValue);
  void SetRaw(uint16_t nKey, const TValue& aValue) { SetBytes(nKey, aValue.data(), aValue.size()); }
  void SetRaw(uint16_t nKey, const CPropertyValue& value) { SetBytes(nKey, value.data(), value.size()); }

  // Each getter leaves the out-parameter untouched and answers false when the
  // key is absent or its value has another width.
  bool GetInt(uint16_t nKey, int32_t& nValue) const;
  bool GetU16(uint16_t nKey, uint16_t& nValue) const;
  bool GetString(uint16_t nKey, CString& strValue) const;
  bool GetBool(uint16_t nKey, bool& bValue) const;
  // Valid until this set changes or goes.
  std::optional<CPropertyValue> GetRaw(uint16_t nKey) const;
  // The getters by the out-parameter's type, as the changeset lists read
  // their records' properties (a u32 travels as 4 bytes, as an int does).
  bool GetProperty(uint16_t nKey, uint32_t& nValue) const;
  bool GetProperty(uint16_t nKey, bool& bValue) const { return GetBool(nKey, bValue); }

  bool Has(uint16_t nKey) const { return GetRaw(nKey).has_value(); }
  bool Remove(uint16_t nKey);
  void Clear()
  {
    m_aBytes.Clear();
    m_nCount = 0;
    m_nLastKey = 0;
  }
  int GetCount() const { return static_cast<int>(m_nCount); }

  // Whether the text occurs in a text value, ignoring case when bIgnoreCase
  // is set, and only as a whole value when bWholeValue is; the issue filter
  // asks with (false, true). A set keeps no field types, so a value counts
  // as text when its bytes are valid UTF-8 without control characters other
  // than tabs and line ends.
  bool FindStringInProperties(const CString& strText, bool bWholeValue, bool bIgnoreCase) const;

  // One entry as a walk of the set gives it.
  struct TEntry
  {
    uint16_t first;
    CPropertyValue second;
  };
  // The entries in ascending key order, the order they travel in; valid
  // until the set changes or goes.
  class CEntries
  {
  public:
    class CIterator
    {
    public:
      CIterator(const CSmallBytes& aBytes, size_t nAt) : m_pBytes(&aBytes), m_nAt(nAt) {}
      TEntry operator*() const;
      CIterator& operator++();
      bool operator==(const CIterator& other) const { return m_nAt == other.m_nAt; }
      bool operator!=(const CIterator& other) const { return m_nAt != other.m_nAt; }

    private:
      const CSmallBytes* m_pBytes;
      size_t m_nAt;
    };

    explicit CEntries(const CSmallBytes& aBytes) : m_pBytes(&aBytes) {}
    CIterator begin() const { return CIterator(*m_pBytes, 0); }
    CIterator end() const { return CIterator(*m_pBytes, m_pBytes->Size()); }
    bool empty() const { return m_pBytes->IsEmpty(); }

  private:
    const CSmallBytes* m_pBytes;
  };
  CEntries GetValues() const { return CEntries(m_aBytes); }

  // The same keys with the same values: one order of entries and one
  // layout make that the same bytes.
  bool operator==(const CProperties& other) const { return m_aBytes == other.m_aBytes; }
  bool operator!=(const CProperties& other) const { return !(*this == other); }

private:
  // An entry's key and value length before its value.
  static constexpr size_t HEADER_BYTES = sizeof(uint16_t) + sizeof(uint32_t);

  void SetBytes(uint16_t nKey, const uint8_t* pValue, size_t nSize);
  // The offset of the entry of nKey (bFound), or of the first entry after
  // it where it would go.
  size_t Locate(uint16_t nKey, bool& bFound) const;
  static uint16_t KeyAt(const CSmallBytes& aBytes, size_t nAt);
  static uint32_t SizeAt(const CSmallBytes& aBytes, size_t nAt);

  CSmallBytes m_aBytes;
  uint32_t m_nCount = 0;
  // The largest key held, while the set holds any: a set read from a
  // message gets its keys in ascending order, each added at the end
  // without a walk of those before it.
  uint16_t m_nLastKey = 0;
};

} // namespace VCM
} // namespace KOLVEX
