/*
 * Reads and edits the texts of a file-type row: the type split at its slash, the comma-separated
 * filters, and the flag letters that stand for switches and for the encoding. Nothing parsed is
 * kept, so a call works on the current text. The filter walk starts with GetFirstFilter and goes
 * on with GetNextFilter, passing the same position along. SetEncodingType edits the letters
 * through SetFlag, and the two encoding getters read them back.
 */
#include "VDBMIMERecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

namespace {

const wchar_t* const BASIC_TYPES[] = {L"text/plain", L"text/utf-8", L"text/utf-16", L"application/generic"};

// The position is a number dressed as a pointer and must never be dereferenced; null reads as
// index 0.
size_t ToIndex(__POSITION* pPosition)
{
  return static_cast<size_t>(reinterpret_cast<uintptr_t>(pPosition));
}

__POSITION* ToPosition(size_t nIndex)
{
  return reinterpret_cast<__POSITION*>(static_cast<uintptr_t>(nIndex));
}

VCM::CString Joined(const VCM::CString& strFirst, wchar_t cSeparator, const VCM::CString& strSecond)
{
  VCM::CString strJoined;
  strJoined.DoFormatUnicode(L"%s%c%s", strFirst.wc_str(), cSeparator, strSecond.wc_str());
  return strJoined;
}

} // namespace

bool TMIMERecord::IsValidSubType(const VCM::CString& strSubType)
{
  return strSubType.Find(L'/') == wxNOT_FOUND;
}

bool TMIMERecord::GetType(VCM::CString& strType, VCM::CString& strSubType) const
{
  // "text/plain" splits at 4 into text and plain; "text/" also succeeds, with an empty subtype.
  int nSlash = Type.Find(L'/');
  if (nSlash == wxNOT_FOUND || nSlash == 0)
    return false;
  strType = Type.Left(nSlash);
  strSubType = Type.Mid(nSlash + 1);
  return true;
}

void TMIMERecord::SetMIMEType(const VCM::CString& strType, const VCM::CString& strSubType)
{
  Type = Joined(strType, L'/', strSubType);
}

bool TMIMERecord::IsBasicType() const
{
  for (const wchar_t* pszBasic : BASIC_TYPES)
    if (Type == pszBasic)
      return true;
  return false;
}

bool TMIMERecord::GetFirstFilter(__POSITION*& pPosition, VCM::CString& strFilter) const
{
  if (Filters.empty())
    return false;
  // With "*.c,*.h" the comma is at 3, so the first filter is *.c and the position 4. The next call
  // finds no comma, gives *.h and sets 7, the length, which ends the walk.
  size_t nComma = Filters.find(L',');
  if (nComma == 0)
    return false;
  if (nComma == wxString::npos)
  {
    strFilter = Filters;
    pPosition = ToPosition(Filters.length());
    return true;
  }
  strFilter = Filters.substr(0, nComma);
  pPosition = ToPosition(nComma + 1);
  return true;
}

bool TMIMERecord::GetNextFilter(__POSITION*& pPosition, VCM::CString& strFilter) const
{
  size_t nStart = ToIndex(pPosition);
  if (nStart >= Filters.length())
    return false;
  size_t nComma = Filters.find(L',', nStart);
  if (nComma == nStart)
    return false;
  if (nComma == wxString::npos)
  {
    strFilter = Filters.substr(nStart);
    pPosition = ToPosition(Filters.length());
    return true;
  }
  strFilter = Filters.substr(nStart, nComma - nStart);
  pPosition = ToPosition(nComma + 1);
  return true;
}

void TMIMERecord::ClearFilters()
{
  Filters.clear();
}

void TMIMERecord::AddFilter(const wchar_t* pszFilter)
{
  VCM::CString strFilter(pszFilter);
  Filters = Filters.empty() ? strFilter : Joined(Filters, L',', strFilter);
}

void TMIMERecord::SetFlag(char cLetter, bool bOn)
{
  // Going through unsigned char keeps a letter above 127 from turning negative and widening to
  // another character.
  wchar_t cWide = static_cast<wchar_t>(static_cast<unsigned char>(cLetter));
  if (!bOn)
    Flags.Replace(wxString(cWide), wxString(), true);
  else if (!HasFlag(cWide))
    Flags += cWide;
}

// The order of the tests settles flags with several letters: "Ab" gives encAutoDetect here but
// encBinary in GetStorageEncoding, which asks for b first.
VFH::TEncoding TMIMERecord::GetEncodingType() const
{
  if (HasFlag(L'u'))
    return VFH::encUTF8;
  if (HasFlag(L'A'))
    return VFH::encAutoDetect;
  if (HasFlag(L'i'))
    return VFH::encLatin1;
  if (HasFlag(L'U'))
    return VFH::encUTF16;
  if (HasFlag(L'b'))
    return VFH::encBinary;
  return VFH::encSystem;
}

VFH::TEncoding TMIMERecord::GetStorageEncoding() const
{
  if (HasFlag(L'b'))
    return VFH::encBinary;
  if (HasFlag(L'A'))
    return VFH::encAutoDetect;
  return VFH::encUTF8;
}

void TMIMERecord::SetEncodingType(VFH::TEncoding eEncoding)
{
  // 0 matches no letter, so encSystem clears all five. From "xA", encUTF16 first adds U and then
  // drops A, leaving "xU".
  char cWanted = 0;
  switch (eEncoding)
  {
  case VFH::encUTF8:
    cWanted = 'u';
    break;
  case VFH::encUTF16:
    cWanted = 'U';
    break;
  case VFH::encLatin1:
    cWanted = 'i';
    break;
  case VFH::encBinary:
    cWanted = 'b';
    break;
  case VFH::encAutoDetect:
    cWanted = 'A';
    break;
  case VFH::encSystem:
    break;
  default:
    return;
  }
  for (char cLetter : {'u', 'U', 'i', 'b', 'A'})
    SetFlag(cLetter, cLetter == cWanted);
}

} // namespace VDB
} // namespace KOLVEX
