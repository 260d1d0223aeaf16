/*
 * Checks a proposed name by its length, its two ends and then each character.
 */
#include "VDBStreamRecord.h"

#include <cwchar>

namespace KOLVEX {
namespace VDB {

namespace {

const wchar_t FORBIDDEN[] = L"/\\:*?\"<>|`^";

bool IsBlank(wxUniChar c)
{
  return c == L' ';
}

} // namespace

bool TStreamRecord::IsValidName(const VCM::CString& strName)
{
  // Empty is refused first, as length() - 1 below needs at least one character.
  if (strName.empty() || strName.length() > MAX_NAME_LENGTH)
    return false;
  if (IsBlank(strName[0]) || IsBlank(strName[strName.length() - 1]))
    return false;
  for (wxUniChar c : strName)
  {
    const wxUniChar::value_type n = c.GetValue();
    if (n < 0x20 || n == 0x7F || (n >= 0x80 && n < 0xA0))
      return false;
    // The search would also match the string's terminating zero, but 0 was already refused above
    // as a control character.
    if (n < 0x80 && std::wcschr(FORBIDDEN, static_cast<wchar_t>(n)) != nullptr)
      return false;
  }
  return true;
}

} // namespace VDB
} // namespace KOLVEX
