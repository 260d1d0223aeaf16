/*
 * Orders two texts and answers -1, 0 or 1. Ignoring case, it compares lowered characters, then
 * lengths, and only a full tie goes on to the exact comparison that otherwise decides alone. Zero
 * therefore means identical texts in both modes.
 */
#include "VCMStringCompare.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace KOLVEX {
namespace VCM {

namespace {

// The lower case of the built-in UTF-8 locale, whatever locale the process
// runs in: the C locale lowers ASCII letters only.
locale_t LowerCaseLocale()
{
  // Created once, on first use, and kept for the life of the process. It is null if the system
  // cannot provide the locale, and LowerOf then falls back to the process's own.
  static const locale_t s_tLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return s_tLocale;
}

wint_t LowerOf(wchar_t cChar)
{
  const locale_t tLocale = LowerCaseLocale();
  return tLocale != static_cast<locale_t>(nullptr) ? towlower_l(static_cast<wint_t>(cChar), tLocale)
                                                   : std::towlower(static_cast<wint_t>(cChar));
}

int Sign(long long nDifference)
{
  return nDifference < 0 ? -1 : (nDifference > 0 ? 1 : 0);
}

int CompareCodePoints(const CString& strA, const CString& strB)
{
  const int nOrder = strA.compare(strB);
  return Sign(nOrder);
}

} // namespace

int StringCompare(const CString& strA, const CString& strB, bool bIgnoreCase, bool)
{
  if (bIgnoreCase)
  {
    const wchar_t* pA = strA.wc_str();
    const wchar_t* pB = strB.wc_str();
    const size_t nA = strA.length();
    const size_t nB = strB.length();
    for (size_t i = 0; i < nA && i < nB; ++i)
    {
      const wint_t cA = LowerOf(pA[i]);
      const wint_t cB = LowerOf(pB[i]);
      if (cA != cB)
        return cA < cB ? -1 : 1;
    }
    // One text is a prefix of the other once lowered, so the shorter sorts first: "AB" before
    // "abc".
    if (nA != nB)
      return nA < nB ? -1 : 1;
  }
  return CompareCodePoints(strA, strB);
}

} // namespace VCM
} // namespace KOLVEX
