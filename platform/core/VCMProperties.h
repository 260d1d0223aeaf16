#pragma once
// Values keyed by 16-bit numbers. Each value is kept in its wire form (int
// 4 bytes and u16 2 bytes, most significant first; text UTF-8; bool 1 byte),
// so a set read from a message compares equal to the set that was written.

#include "VCMString.h"

#include <cstdint>
#include <map>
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
  void SetRaw(uint16_t nKey, const TValue& aValue) { m_aValues[nKey] = aValue; }

  // Each getter leaves the out-parameter untouched and answers false when the
  // key is absent or its value has another width.
  bool GetInt(uint16_t nKey, int32_t& nValue) const;
  bool GetU16(uint16_t nKey, uint16_t& nValue) const;
  bool GetString(uint16_t nKey, CString& strValue) const;
  bool GetBool(uint16_t nKey, bool& bValue) const;
  const TValue* GetRaw(uint16_t nKey) const;
  // The getters by the out-parameter's type, as the changeset lists read
  // their records' properties (a u32 travels as 4 bytes, as an int does).
  bool GetProperty(uint16_t nKey, uint32_t& nValue) const;
  bool GetProperty(uint16_t nKey, bool& bValue) const { return GetBool(nKey, bValue); }

  bool Has(uint16_t nKey) const { return m_aValues.count(nKey) != 0; }
  bool Remove(uint16_t nKey) { return m_aValues.erase(nKey) != 0; }
  void Clear() { m_aValues.clear(); }
  int GetCount() const { return static_cast<int>(m_aValues.size()); }

  // Whether the text occurs in a text value, ignoring case when bIgnoreCase
  // is set, and only as a whole value when bWholeValue is; the issue filter
  // asks with (false, true). A set keeps no field types, so a value counts
  // as text when its bytes are valid UTF-8 without control characters other
  // than tabs and line ends.
  bool FindStringInProperties(const CString& strText, bool bWholeValue, bool bIgnoreCase) const;

  // Entries in ascending key order, the order they travel in.
  const std::map<uint16_t, TValue>& GetValues() const { return m_aValues; }

  bool operator==(const CProperties& other) const { return m_aValues == other.m_aValues; }
  bool operator!=(const CProperties& other) const { return m_aValues != other.m_aValues; }

private:
  std::map<uint16_t, TValue> m_aValues;
};

} // namespace VCM
} // namespace KOLVEX
