#include "VCMProperties.h"

namespace KOLVEX {
namespace VCM {

void CProperties::SetInt(uint16_t nKey, int32_t nValue)
{
  uint32_t n = static_cast<uint32_t>(nValue);
  m_aValues[nKey] = TValue{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                           static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
}

void CProperties::SetU16(uint16_t nKey, uint16_t nValue)
{
  m_aValues[nKey] = TValue{static_cast<uint8_t>(nValue >> 8), static_cast<uint8_t>(nValue)};
}

void CProperties::SetString(uint16_t nKey, const CString& strValue)
{
  std::string strUTF8 = strValue.ToUTF8String();
  m_aValues[nKey] = TValue(strUTF8.begin(), strUTF8.end());
}

void CProperties::SetBool(uint16_t nKey, bool bValue)
{
  m_aValues[nKey] = TValue{static_cast<uint8_t>(bValue ? 1 : 0)};
}

const CProperties::TValue* CProperties::GetRaw(uint16_t nKey) const
{
  auto it = m_aValues.find(nKey);
  return it == m_aValues.end() ? nullptr : &it->second;
}

bool CProperties::GetInt(uint16_t nKey, int32_t& nValue) const
{
  const TValue* pValue = GetRaw(nKey);
  if (pValue == nullptr || pValue->size() != 4)
    return false;
  const TValue& v = *pValue;
  nValue = static_cast<int32_t>((uint32_t(v[0]) << 24) | (uint32_t(v[1]) << 16) | (uint32_t(v[2]) << 8) | v[3]);
  return true;
}

bool CProperties::GetU16(uint16_t nKey, uint16_t& nValue) const
{
  const TValue* pValue = GetRaw(nKey);
  if (pValue == nullptr || pValue->size() != 2)
    return false;
  nValue = static_cast<uint16_t>(((*pValue)[0] << 8) | (*pValue)[1]);
  return true;
}

bool CProperties::GetString(uint16_t nKey, CString& strValue) const
{
  const TValue* pValue = GetRaw(nKey);
  if (pValue == nullptr)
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
  const TValue* pValue = GetRaw(nKey);
  if (pValue == nullptr || pValue->size() != 1)
    return false;
  bValue = (*pValue)[0] != 0;
  return true;
}

namespace {

// A text value decodes whole and holds nothing but printing characters,
// tabs and line ends.
bool DecodeText(const CProperties::TValue& aValue, CString& strText)
{
  const std::string strBytes(aValue.begin(), aValue.end());
  strText = wxString::FromUTF8(strBytes.data(), strBytes.size());
  if (strText.empty() != strBytes.empty())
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
  for (const auto& entry : m_aValues)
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
