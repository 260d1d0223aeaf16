#include "VCMMatchWild.h"

#include <wx/wxcrt.h>

namespace KOLVEX {
namespace VCM {

namespace {

bool SameChar(wxUniChar a, wxUniChar b, bool bIgnoreCase)
{
  return a == b || (bIgnoreCase && wxTolower(a) == wxTolower(b));
}

// A "*" matches any run of characters, a "?" exactly one. Each other
// character matches itself, so backing up to the last star is enough: no
// search tree is needed.
bool MatchItem(const wxString& strPattern, const wxString& strName, bool bIgnoreCase)
{
  size_t p = 0, n = 0, nStar = wxString::npos, nStarName = 0;
  while (n < strName.length())
  {
    if (p < strPattern.length() && strPattern[p] == L'*')
    {
      nStar = p++;
      nStarName = n;
    }
    else if (p < strPattern.length() &&
             (strPattern[p] == L'?' || SameChar(strPattern[p], strName[n], bIgnoreCase)))
    {
      ++p;
      ++n;
    }
    else if (nStar != wxString::npos)
    {
      p = nStar + 1;
      n = ++nStarName;
    }
    else
      return false;
  }
  while (p < strPattern.length() && strPattern[p] == L'*')
    ++p;
  return p == strPattern.length();
}

bool IsAnyItems(const CString& strItem)
{
  return strItem == L"**";
}

} // namespace

// The same walk one level up: "**" is the star over items.
bool MatchWild(const CFilePath& pattern, const CFilePath& path, bool bIgnoreCase)
{
  int p = 0, n = 0, nStar = -1, nStarItem = 0;
  int nPattern = pattern.GetSegmentCount(), nPath = path.GetSegmentCount();
  while (n < nPath)
  {
    if (p < nPattern && IsAnyItems(pattern.GetSegment(p)))
    {
      nStar = p++;
      nStarItem = n;
    }
    else if (p < nPattern && MatchItem(pattern.GetSegment(p), path.GetSegment(n), bIgnoreCase))
    {
      ++p;
      ++n;
    }
    else if (nStar >= 0)
    {
      p = nStar + 1;
      n = ++nStarItem;
    }
    else
      return false;
  }
  while (p < nPattern && IsAnyItems(pattern.GetSegment(p)))
    ++p;
  return p == nPattern;
}

} // namespace VCM
} // namespace KOLVEX
