#pragma once
// The core's wide string. Equality is exact and case-sensitive; formatting is
// printf-style with %s taking wide text.

#include <wx/string.h>

#include <cstdarg>
#include <string>

namespace KOLVEX {
namespace VCM {

class CString : public wxString
{
public:
  CString() {}
  CString(const wxString& text) : wxString(text) {}
  CString(const wchar_t* pszText) : wxString(pszText != nullptr ? pszText : L"") {}
  CString(const wchar_t* pszText, size_t nLength) : wxString(pszText, nLength) {}
  // Narrow text through a toolkit converter; text that converts to nothing
  // raises EConversionError instead of silently becoming empty.
  CString(const char* pszText, const wxMBConv& converter);
  CString(const CString& other) : wxString(other) {}
  CString(CString&& other) noexcept { swap(other); }

  CString& operator=(const CString& other)
  {
    wxString::operator=(other);
    return *this;
  }
  CString& operator=(CString&& other) noexcept
  {
    swap(other);
    return *this;
  }
  CString& operator=(const wxString& other)
  {
    wxString::operator=(other);
    return *this;
  }
  CString& operator=(const wchar_t* pszText)
  {
    wxString::operator=(pszText != nullptr ? pszText : L"");
    return *this;
  }

  // UTF-8 in and out: the encoding of every narrow text the system exchanges.
  static CString FromUTF8Strict(const char* pszText, size_t nLength);
  static CString FromUTF8Strict(const std::string& text) { return FromUTF8Strict(text.data(), text.size()); }
  std::string ToUTF8String() const;

  // An optional sign and one or more ASCII digits, nothing around them. The
  // flag is part of the call's shape and changes nothing.
  bool IsNumber(bool bAllowDecimals) const;

  // The index of the first line feed, or -1 without one.
  int FindLineFeed() const;
  // The text up to its n-th line feed (not included); all of it when it
  // has fewer lines.
  CString GetFirstLines(int nLines) const;

  bool operator==(const CString& other) const { return compare(other) == 0; }
  bool operator==(const wxString& other) const { return compare(other) == 0; }
  bool operator==(const wchar_t* pszText) const { return compare(pszText != nullptr ? pszText : L"") == 0; }
  // Narrow text as the toolkit's own comparison takes it. Without this one a
  // comparison with a narrow literal has three equally good candidates (the
  // toolkit's, the one above through a conversion, and the built-in
  // pointer comparison), which some compilers refuse as ambiguous.
  bool operator==(const char* pszText) const { return compare(wxString(pszText != nullptr ? pszText : "")) == 0; }
  bool operator!=(const CString& other) const { return !(*this == other); }
  bool operator!=(const wxString& other) const { return !(*this == other); }
  bool operator!=(const wchar_t* pszText) const { return !(*this == pszText); }
  bool operator!=(const char* pszText) const { return !(*this == pszText); }

  // Formats into this string; the format is always one written in our source.
  CString& DoFormatUnicode(const wchar_t* pszFormat, ...);
  CString& FormatV(const wchar_t* pszFormat, va_list args);

  template <typename T>
  CString& Format(const wxFormatString& format, T argument);
};

template <>
inline CString& CString::Format<wchar_t const*>(const wxFormatString& format, wchar_t const* pszText)
{
  return DoFormatUnicode(static_cast<const wchar_t*>(format), pszText);
}

} // namespace VCM
} // namespace KOLVEX
