#include "VCMProperties.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace KOLVEX {
namespace VCM {

uint16_t CProperties::KeyAt(const CSmallBytes& aBytes, size_t nAt)
{
  uint16_t nKey = 0;
  std::memcpy(&nKey, aBytes.Data() + nAt, sizeof(nKey));
  return nKey;
}

uint32_t CProperties::SizeAt(const CSmallBytes& aBytes, size_t nAt)
{
  uint32_t nSize = 0;
  std::memcpy(&nSize, aBytes.Data() + nAt + sizeof(uint16_t), sizeof(nSize));
  return nSize;
}

CProperties::TEntry CProperties::CEntries::CIterator::operator*() const
{
  return TEntry{KeyAt(*m_pBytes, m_nAt), CPropertyValue(*m_pBytes, m_nAt + HEADER_BYTES, SizeAt(*m_pBytes, m_nAt))};
}

CProperties::CEntries::CIterator& CProperties::CEntries::CIterator::operator++()
{
  m_nAt += HEADER_BYTES + SizeAt(*m_pBytes, m_nAt);
  return *this;
}

size_t CProperties::Locate(uint16_t nKey, bool& bFound) const
{
  bFound = false;
  if (m_nCount == 0 || nKey > m_nLastKey)
    return m_aBytes.Size();
  size_t nAt = 0;
  while (nAt < m_aBytes.Size())
  {
    const uint16_t nHeld = KeyAt(m_aBytes, nAt);
    if (nHeld >= nKey)
    {
      bFound = nHeld == nKey;
      return nAt;
    }
    nAt += HEADER_BYTES + SizeAt(m_aBytes, nAt);
  }
  return nAt;
}

void CProperties::SetBytes(uint16_t nKey, const uint8_t* pValue, size_t nSize)
{
  if (nSize > std::numeric_limits<uint32_t>::max() - HEADER_BYTES)
    throw std::length_error("a property value longer than a set holds");
  // A value taken from this set itself is copied first: making room moves
  // the bytes it points into.
  if (nSize > 0 && m_aBytes.Holds(pValue))
  {
    const TValue aOwn(pValue, pValue + nSize);
    SetBytes(nKey, aOwn.data(), aOwn.size());
    return;
  }
  bool bFound = false;
  const size_t nAt = Locate(nKey, bFound);
  const size_t nOld = bFound ? HEADER_BYTES + SizeAt(m_aBytes, nAt) : 0;
  m_aBytes.Splice(nAt, nOld, nullptr, HEADER_BYTES + nSize);
  const uint32_t nHeldSize = static_cast<uint32_t>(nSize);
  uint8_t* pEntry = m_aBytes.Data() + nAt;
  std::memcpy(pEntry, &nKey, sizeof(nKey));
  std::memcpy(pEntry + sizeof(nKey), &nHeldSize, sizeof(nHeldSize));
  if (nSize > 0)
    std::memcpy(pEntry + HEADER_BYTES, pValue, nSize);
  if (!bFound)
  {
    if (m_nCount == 0 || nKey > m_nLastKey)
      m_nLastKey = nKey;
    ++m_nCount;
  }
}

bool CProperties::Remove(uint16_t nKey)
{
  bool bFound = false;
  const size_t nAt = Locate(nKey, bFound);
  if (!bFound)
    return false;
  m_aBytes.Splice(nAt, HEADER_BYTES + SizeAt(m_aBytes, nAt), nullptr, 0);
  --m_nCount;
  // The largest key gone, the one before it is the largest now.
  if (nKey == m_nLastKey)
  {
    m_nLastKey = 0;
    for (const TEntry& entry : GetValues())
      m_nLastKey = entry.first;
  }
  return true;
}

void CProperties::SetInt(uint16_t nKey, int32_t nValue)
{
  const uint32_t n = static_cast<uint32_t>(nValue);
  const uint8_t aValue[] = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                            static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  SetBytes(nKey, aValue, sizeof(aValue));
}

void CProperties::SetU16(uint16_t nKey, uint16_t nValue)
{
  const uint8_t aValue[] = {static_cast<uint8_t>(nValue >> 8), static_cast<uint8_t>(nValue)};
  SetBytes(nKey, aValue, sizeof(aValue));
}

void CProperties::SetString(uint16_t nKey, const CString& strValue)
{
  const std::string strUTF8 = strValue.ToUTF8String();
  SetBytes(nKey, reinterpret_cast<const uint8_t*>(strUTF8.data()), strUTF8.size());
}

void CProperties::SetBool(uint16_t nKey, bool bValue)
{
  const uint8_t nValue = bValue ? 1 : 0;
  SetBytes(nKey, &nValue, 1);
}

std::optional<CPropertyValue> CProperties::GetRaw(uint16_t nKey) const
{
  bool bFound = false;
  const size_t nAt = Locate(nKey, bFound);
  if (!bFound)
    return std::nullopt;
  return CPropertyValue(m_aBytes, nAt + HEADER_BYTES, SizeAt(m_aBytes, nAt));
}

bool CProperties::GetInt(uint16_t nKey, int32_t& nValue) const
{
  const std::optional<CPropertyValue> pValue = GetRaw(nKey);
  if (!pValue || pValue->size() != 4)
    return false;
  const CPropertyValue& v = *pValue;
  nValue = static_cast<int32_t>((uint32_t(v[0]) << 24) | (uint32_t(v[1]) << 16) | (uint32_t(v[2]) << 8) | v[3]);
  return true;
}

bool CProperties::GetU16(uint16_t nKey, uint16_t& nValue) const
{
  const std::optional<CPropertyValue> pValue = GetRaw(nKey);
  if (!pValue || pValue->size() != 2)
    return false;
  nValue = static_cast<uint16_t>(((*pValue)[0] << 8) | (*pValue)[1]);
  return true;
}

bool CProperties::GetString(uint16_t nKey, CString& strValue) const
{
  const std::optional<CPropertyValue> pValue = GetRaw(nKey);
  if (!pValue)
    return false;
  strValue = CString::FromUTF8Strict(reinterpret_cast<const char*>(pValue->data()), pValue->size());
  return true;
}

bool CProperties::GetProperty(uint16_t nKey, uint32_t& nValue) const
{
  int32_t nHeld = 0;
  if (!GetInt(nKey, nHeld))
    return false;
  nValue = static_cast<uint32_t>(nHeld);
  return true;
}

bool CProperties::GetBool(uint16_t nKey, bool& bValue) const
{
  const std::optional<CPropertyValue> pValue = GetRaw(nKey);
  if (!pValue || pValue->size() != 1)
    return false;
  bValue = (*pValue)[0] != 0;
  return true;
}

namespace {

// A text value decodes whole and holds nothing but printing characters,
// tabs and line ends.
bool DecodeText(const CPropertyValue& value, CString& strText)
{
  strText = wxString::FromUTF8(reinterpret_cast<const char*>(value.data()), value.size());
  if (strText.empty() != value.empty())
    return false;
  for (wxUniChar c : strText)
  {
    const wxUint32 n = c.GetValue();
    if ((n < 0x20 && n != L'\t' && n != L'\n' && n != L'\r') || n == 0x7f)
      return false;
  }
  return true;
}

} // namespace

bool CProperties::FindStringInProperties(const CString& strText, bool bWholeValue, bool bIgnoreCase) const
{
  const wxString strWanted = bIgnoreCase ? strText.Lower() : wxString(strText);
  for (const TEntry& entry : GetValues())
  {
    CString strValue;
    if (!DecodeText(entry.second, strValue))
      continue;
    const wxString strHeld = bIgnoreCase ? strValue.Lower() : wxString(strValue);
    if (bWholeValue ? strHeld == strWanted : strHeld.find(strWanted) != wxString::npos)
      return true;
  }
  return false;
}

} // namespace VCM
} // namespace KOLVEX
