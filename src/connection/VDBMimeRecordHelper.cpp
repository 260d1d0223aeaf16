/*
 * Decides whether a path belongs to a file type. The filter text is split once into plain
 * extensions, compared as strings, and wildcard patterns, matched by MatchWild; m_bParsed tells
 * whether that split has been done. IsValidFilter parses on first use, and assigning a plain
 * record empties the lists so that the next call parses anew.
 */
#include "VDBMimeRecordHelper.h"

#include "VCMMatchWild.h"

#include <algorithm>

namespace KOLVEX {
namespace VDB {

namespace {

// The extension of a file name: the text after its last dot; none when the
// only dot is the first character, as in ".bashrc".
VCM::CString ExtensionOf(const VCM::CString& strName)
{
  size_t nDot = strName.rfind(L'.');
  if (nDot == wxString::npos || nDot == 0)
    return VCM::CString();
  return strName.substr(nDot + 1);
}

} // namespace

TMimeRecordHelper& TMimeRecordHelper::operator=(const TMIMERecord& record)
{
  TMIMERecord::operator=(record);
  m_aExtensions.RemoveAll(false);
  m_aPatterns.RemoveAll(false);
  m_bParsed = false;
  return *this;
}

bool TMimeRecordHelper::IsSimpleFilter(const VCM::CString& strFilter, VCM::CString& strExtension)
{
  // The length test comes first to keep both indexes valid. *.cpp gives cpp, *. gives an empty
  // extension, and *.tar.gz is refused for its second dot and becomes a pattern.
  if (strFilter.length() < 2 || strFilter[0] != L'*' || strFilter[1] != L'.')
    return false;
  VCM::CString strRest = strFilter.substr(2);
  if (strRest.Find(L'*') != wxNOT_FOUND || strRest.Find(L'.') != wxNOT_FOUND)
    return false;
  strExtension = strRest;
  return true;
}

void TMimeRecordHelper::InitializeFilters()
{
  m_aExtensions.RemoveAll(false);
  m_aPatterns.RemoveAll(false);
  VCM::CFilePath base;
  base.Parse(wxString(L"**"), -1, false);

  __POSITION* pPosition = nullptr;
  VCM::CString strFilter;
  for (bool bMore = GetFirstFilter(pPosition, strFilter); bMore; bMore = GetNextFilter(pPosition, strFilter))
  {
    VCM::CString strExtension;
    if (IsSimpleFilter(strFilter, strExtension))
    {
      m_aExtensions.Add(strExtension);
      continue;
    }
    VCM::CFilePath pattern;
    // A filter that does not parse is dropped, and the rest still count.
    if (!pattern.Parse(strFilter, -1, false))
      continue;
    // A folder part of the filter matches that folder at any depth.
    pattern.Prepend(base);
    // Prepared only once the prefix is on, so that the preparation covers the whole pattern.
    pattern.InitPatternForMatchWild(false);
    m_aPatterns.Add(pattern);
  }
  m_bParsed = true;
}

// Being const, it cannot parse, so InitializeFilters or IsValidFilter has to run first. Simple
// filters add nothing: a type with *.cpp alone gives 0.
int TMimeRecordHelper::GetFilterPrecedence() const
{
  if (!m_bParsed)
    return 0;
  int nHighest = 0;
  for (int i = 0; i < m_aPatterns.GetCount(); ++i)
    nHighest = std::max(nHighest, m_aPatterns[i].GetPatternPrecedence());
  return nHighest;
}

bool TMimeRecordHelper::IsValidFilter(const VCM::CFilePath& path)
{
  if (!m_bParsed)
    InitializeFilters();
  if (m_aExtensions.GetCount() == 0 && m_aPatterns.GetCount() == 0)
    return true;
  // archive.tar.gz yields gz. README yields an empty extension, which the filter *. accepts.
  VCM::CString strExtension = ExtensionOf(path.GetLastItem());
  for (int i = 0; i < m_aExtensions.GetCount(); ++i)
    if (m_aExtensions[i] == strExtension)
      return true;
  for (int i = 0; i < m_aPatterns.GetCount(); ++i)
    if (VCM::MatchWild(m_aPatterns[i], path, false))
      return true;
  return false;
}

} // namespace VDB
} // namespace KOLVEX
