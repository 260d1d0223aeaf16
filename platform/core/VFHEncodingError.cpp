/*
 * Words the error for a character that the target encoding lacks: U+20AC toward encLatin1 ends in
 * "U+20AC cannot be written in ISO 8859-1".
 */
#include "VFHEncodingError.h"

namespace KOLVEX {
namespace VFH {

namespace {

const wchar_t* EncodingName(TEncoding nEncoding)
{
  switch (nEncoding)
  {
  case encLatin1:
    return L"ISO 8859-1";
  case encUTF16:
    return L"UTF-16";
  // Also names encSystem, encWide and encBinary.
  default:
    return L"UTF-8";
  }
}

} // namespace

EEncodingError::EEncodingError(wchar_t cChar, TEncoding nEncoding)
  : m_strText(wxString::Format(L"the character U+%04X cannot be written in %s",
                               static_cast<unsigned int>(cChar), EncodingName(nEncoding)))
{
}

} // namespace VFH
} // namespace KOLVEX
