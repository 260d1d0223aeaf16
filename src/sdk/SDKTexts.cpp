/*
 * Converts texts between wide strings and the bytes of the C interface. Outgoing text goes through
 * the current wxWidgets converter, with a UTF-8 encoder of its own as the fallback; incoming text
 * tries the C library's converter first. Blocks come from malloc, so they must be released with
 * free, not delete.
 */
#include "SDKTexts.h"

#include "VCMConversionError.h"

#include <wx/strconv.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace KOLVEX {
namespace SDK {

namespace {

void AppendUTF8(std::string& strOut, wchar_t c)
{
  uint32_t n = static_cast<uint32_t>(c);
  // A lone surrogate or a value beyond Unicode has no UTF-8 form.
  if ((n >= 0xD800 && n <= 0xDFFF) || n > 0x10FFFF)
    n = 0xFFFD;
  if (n < 0x80)
    strOut += static_cast<char>(n);
  else if (n < 0x800)
  {
    strOut += static_cast<char>(0xC0 | (n >> 6));
    strOut += static_cast<char>(0x80 | (n & 0x3F));
  }
  else if (n < 0x10000)
  {
    // Three bytes carry 4, 6 and 6 bits: U+20AC gives E2 82 AC.
    strOut += static_cast<char>(0xE0 | (n >> 12));
    strOut += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
    strOut += static_cast<char>(0x80 | (n & 0x3F));
  }
  else
  {
    strOut += static_cast<char>(0xF0 | (n >> 18));
    strOut += static_cast<char>(0x80 | ((n >> 12) & 0x3F));
    strOut += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
    strOut += static_cast<char>(0x80 | (n & 0x3F));
  }
}

char* NewBlock(size_t nSize)
{
  char* pBlock = static_cast<char*>(std::malloc(nSize));
  if (pBlock == nullptr)
    throw std::bad_alloc();
  return pBlock;
}

char* AllocateUTF8(const wchar_t* pszText)
{
  std::string strBytes;
  for (const wchar_t* p = pszText; *p != L'\0'; ++p)
    AppendUTF8(strBytes, *p);
  char* pBlock = NewBlock(strBytes.size() + 1);
  std::memcpy(pBlock, strBytes.c_str(), strBytes.size() + 1);
  return pBlock;
}

} // namespace

char* AllocateText(const wchar_t* pszText)
{
  if (pszText == nullptr)
    return nullptr;
  // The measure counts the terminator: one block of the right size.
  const size_t nSize = wxConvCurrent->FromWChar(nullptr, 0, pszText);
  if (nSize == wxCONV_FAILED || nSize == 0)
    return AllocateUTF8(pszText);
  char* pBlock = NewBlock(nSize);
  if (wxConvCurrent->FromWChar(pBlock, nSize, pszText) == wxCONV_FAILED)
  {
    // The block is released before the fallback makes its own, which may have a different size.
    std::free(pBlock);
    return AllocateUTF8(pszText);
  }
  return pBlock;
}

VCM::CString ReadText(const char* pszText)
{
  if (pszText == nullptr || *pszText == '\0')
    return VCM::CString();
  try
  {
    return VCM::CString(pszText, wxConvLibc);
  }
  catch (const VCM::EConversionError&)
  {
  }
  // Reached only when the locale's reading failed; an error raised here goes on to the caller.
  return VCM::CString::FromUTF8Strict(pszText, std::strlen(pszText));
}

const char* TraceText(const char* pszText)
{
  return pszText != nullptr ? pszText : "(null)";
}

const char* TraceSecret(const char* /*pszText*/)
{
  // The argument is not looked at, so the trace does not even tell a null secret from a set one.
  return "***";
}

} // namespace SDK
} // namespace KOLVEX
