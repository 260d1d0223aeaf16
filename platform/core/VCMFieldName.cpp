/*
 * Checks a name against a numbered rule set, by length, ends and then character by character.
 */
#include "VCMFieldName.h"

#include <cwchar>

namespace KOLVEX {
namespace VCM {

namespace {

const size_t REPOSITORY_NAME_MAX = 64;
const wchar_t REPOSITORY_NAME_FORBIDDEN[] = L"/\\:*?\"<>|";

bool IsBlank(wchar_t c)
{
  return c == L' ' || c == L'\t';
}

bool IsControl(wchar_t c)
{
  return c < 0x20 || c == 0x7f;
}

bool IsValidRepositoryName(const wxString& strName)
{
  if (strName.empty() || strName.length() > REPOSITORY_NAME_MAX)
    return false;
  // The empty name has already been refused, so there is a first and a last character to look at.
  if (IsBlank(strName[0]) || IsBlank(strName.Last()))
    return false;
  for (wxUniChar c : strName)
  {
    const wchar_t w = static_cast<wchar_t>(c.GetValue());
    // wcschr also finds the terminating NUL of the list, but IsControl has already caught that
    // character.
    if (IsControl(w) || std::wcschr(REPOSITORY_NAME_FORBIDDEN, w) != nullptr)
      return false;
  }
  return true;
}

} // namespace

bool IsValidFieldName(const CString& strName, int nRules)
{
  switch (nRules)
  {
  case 7:
    return IsValidRepositoryName(strName);
  default:
    return false;
  }
}

} // namespace VCM
} // namespace KOLVEX
