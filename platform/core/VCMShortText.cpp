#include "VCMShortText.h"

#include "VCMConversionError.h"

#include "kolvex/wire/WIREUtf8.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

void CShortText::SetUTF8(const char* pszText, size_t nLength)
{
  // The wire's own judge of UTF-8, which refuses what a peer may not send
  // (encoded surrogates, overlong forms) as the wire reader does.
  if (!WIRE::CUtf8::IsValid(pszText, nLength))
    throw EConversionError();
  m_tBytes.Assign(reinterpret_cast<const uint8_t*>(pszText), nLength);
}

CString CShortText::ToString() const
{
  const std::string_view text = UTF8();
  return CString::FromUTF8Strict(text.data(), text.size());
}

void CShortText::Assign(const wxString& text)
{
  // Plain ASCII is its own UTF-8: written byte for byte, without a wide
  // copy or a converter's buffer.
  const wxStringCharType* pChars = text.wx_str();
  const size_t nLength = text.length();
  for (size_t i = 0; i < nLength; ++i)
  {
    if (static_cast<uint32_t>(pChars[i]) - 1u >= 0x7Fu)
    {
      const wxScopedCharBuffer utf8 = text.utf8_str();
      m_tBytes.Assign(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.length());
      return;
    }
  }
  m_tBytes.Splice(0, m_tBytes.Size(), nullptr, nLength);
  uint8_t* pBytes = m_tBytes.Data();
  for (size_t i = 0; i < nLength; ++i)
    pBytes[i] = static_cast<uint8_t>(pChars[i]);
}

void CShortText::Assign(const wchar_t* pszText)
{
  Assign(wxString(pszText != nullptr ? pszText : L""));
}

} // namespace VCM
} // namespace KOLVEX
