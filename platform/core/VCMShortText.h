#pragma once
// A record's text kept as UTF-8 bytes inside the record itself up to a few
// dozen bytes, on the heap only beyond. A fetched list holds thousands of
// records with short texts (references, numbers, names): as wide strings
// each took a heap block of its own, kept alive from the fetch to the
// list's end. Callers that need a wide string read it as a VCM::CString.

#include "VCMSmallBytes.h"
#include "VCMString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace KOLVEX {
namespace VCM {

class CShortText
{
public:
  CShortText() noexcept {}
  CShortText(const wxString& text) { Assign(text); }
  CShortText(const wchar_t* pszText) { Assign(pszText); }

  CShortText& operator=(const wxString& text)
  {
    Assign(text);
    return *this;
  }
  CShortText& operator=(const wchar_t* pszText)
  {
    Assign(pszText);
    return *this;
  }

  // Bytes that are not UTF-8 raise EConversionError and leave the text as
  // it was.
  void SetUTF8(const char* pszText, size_t nLength);
  void SetUTF8(const std::string& text) { SetUTF8(text.data(), text.size()); }

  CString ToString() const;
  operator CString() const { return ToString(); }
  std::string ToUTF8String() const { return std::string(UTF8()); }
  std::string_view UTF8() const
  {
    return std::string_view(reinterpret_cast<const char*>(m_tBytes.Data()), m_tBytes.Size());
  }

  bool IsEmpty() const { return m_tBytes.IsEmpty(); }
  // Whether the text lives inside the object; not part of its meaning.
  bool IsInline() const { return m_tBytes.IsInline(); }

  // Exact and case-sensitive, as CString's.
  bool operator==(const CShortText& other) const { return m_tBytes == other.m_tBytes; }
  bool operator!=(const CShortText& other) const { return !(*this == other); }
  bool operator==(const wxString& text) const { return ToString() == text; }
  bool operator!=(const wxString& text) const { return !(*this == text); }
  bool operator==(const wchar_t* pszText) const { return ToString() == pszText; }
  bool operator!=(const wchar_t* pszText) const { return !(*this == pszText); }

private:
  void Assign(const wxString& text);
  void Assign(const wchar_t* pszText);

  CSmallBytes m_tBytes;
};

} // namespace VCM
} // namespace KOLVEX
