// Named sets of consistency filters in the options file: groups
// Consistency/IncludeSets/Set<n> and Consistency/ExcludeSets/Set<n>, n from
// 1 without gaps, each with its Name and its patterns Filter1...; a change
// writes the whole collection again, so that the numbering stays closed.
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>
#include <wx/tokenzr.h>

#include <utility>
#include <vector>

namespace KOLVEX {
namespace VRO {

namespace {

// Loads, changes and rewrites named lists of file patterns, with bInclude choosing between two
// separate collections. The operations on sets read the whole collection from m_pConfig on each
// call, so no copy in memory can go stale between them. Those that change something find the set
// by name, alter the vector, hand it to WriteSets and then call Save. SplitFilterText cuts typed
// text into the pieces that UpdateFilterSet parses.
struct TFilterSet
{
  wxString strName;
  VCM::CArray<VCM::CFilePath> aFilters;
};

typedef std::vector<TFilterSet> TFilterSets;

wxString SetsGroup(bool bInclude)
{
  return bInclude ? L"/Consistency/IncludeSets" : L"/Consistency/ExcludeSets";
}

// nIndex counts from 0 and the groups from 1, so index 0 of the include sets is
// /Consistency/IncludeSets/Set1.
wxString SetGroup(bool bInclude, size_t nIndex)
{
  return wxString::Format(L"%s/Set%u", SetsGroup(bInclude), static_cast<unsigned int>(nIndex + 1));
}

// Only a missing Name ends the collection, so a set without filters still counts, while one behind
// a gap in the numbers is not reached.
TFilterSets ReadSets(const wxFileConfig& config, bool bInclude)
{
  TFilterSets aSets;
  for (size_t n = 0;; ++n)
  {
    const wxString strGroup = SetGroup(bInclude, n);
    wxString strName;
    if (!config.Read(strGroup + L"/Name", &strName))
      break;
    TFilterSet tSet;
    tSet.strName = strName;
    for (int i = 1;; ++i)
    {
      wxString strText;
      if (!config.Read(wxString::Format(L"%s/Filter%d", strGroup, i), &strText) || strText.empty())
        break;
      VCM::CFilePath filter;
      // A text that does not parse is passed over without ending the list.
      if (filter.Parse(strText, -1, false))
        tSet.aFilters.Add(filter);
    }
    aSets.push_back(std::move(tSet));
  }
  return aSets;
}

void WriteSets(wxFileConfig& config, bool bInclude, const TFilterSets& aSets)
{
  // Has to come before the writes: going from three sets to two would otherwise leave the old Set3
  // behind, and ReadSets would bring it back. The same holds for surplus Filter keys of a set that
  // got shorter.
  config.DeleteGroup(SetsGroup(bInclude));
  for (size_t n = 0; n < aSets.size(); ++n)
  {
    const wxString strGroup = SetGroup(bInclude, n);
    config.Write(strGroup + L"/Name", aSets[n].strName);
    int nStored = 0;
    for (int i = 0; i < aSets[n].aFilters.GetCount(); ++i)
    {
      const wxString strText(aSets[n].aFilters[i].GeneratePath());
      // The number grows only with a text that is written, so three filters with an empty middle
      // one become Filter1 and Filter2; ReadSets would stop at an empty entry.
      if (!strText.empty())
        config.Write(wxString::Format(L"%s/Filter%d", strGroup, ++nStored), strText);
    }
  }
}

// Names must match exactly, case included, and the first match wins. The iterator points into the
// caller's vector.
TFilterSets::iterator FindSet(TFilterSets& aSets, const wxString& strName)
{
  for (auto it = aSets.begin(); it != aSets.end(); ++it)
    if (it->strName == strName)
      return it;
  return aSets.end();
}

} // namespace

VCM::CArray<VCM::CString> COptionsConfig::SplitFilterText(const wxString& strText, const wchar_t* pszDelimiters)
{
  VCM::CArray<VCM::CString> aPieces;
  wxStringTokenizer pieces(strText, pszDelimiters, wxTOKEN_RET_EMPTY);
  while (pieces.HasMoreTokens())
  {
    // A blank after the comma of "*.h, *.cpp" belongs to no pattern: kept,
    // " *.cpp" would match nothing.
    wxString strPiece = pieces.GetNextToken();
    const size_t nFirst = strPiece.find_first_not_of(L" \t");
    // A piece of nothing but blanks drops out: "*.h, ;*.cpp" cut at ",;" gives three pieces but
    // two patterns.
    if (nFirst == wxString::npos)
      continue;
    // For " *.cpp " the first kept index is 1 and the last 5, so 5 characters are taken; blanks
    // inside a pattern stay.
    strPiece = strPiece.substr(nFirst, strPiece.find_last_not_of(L" \t") - nFirst + 1);
    aPieces.Add(VCM::CString(strPiece));
  }
  return aPieces;
}

// A known name keeps its place and has its filters replaced, not extended; a new name goes to the
// end.
void COptionsConfig::AddFilterSet(bool bInclude, const VCM::CString& strName,
                                  const VCM::CArray<VCM::CFilePath>& aFilters)
{
  if (strName.empty())
    return;
  TFilterSets aSets = ReadSets(*m_pConfig, bInclude);
  auto it = FindSet(aSets, strName);
  if (it == aSets.end())
  {
    aSets.emplace_back();
    // Growing the vector can move its storage, so the iterator has to be taken anew.
    it = aSets.end() - 1;
    it->strName = strName;
  }
  it->aFilters = aFilters;
  WriteSets(*m_pConfig, bInclude, aSets);
  Save();
}

// An unknown name gives an empty array, just as a set without filters does; HasFilterSet tells the
// two apart.
void COptionsConfig::GetFilterSet(bool bInclude, const VCM::CString& strName,
                                  VCM::CArray<VCM::CFilePath>& aFilters) const
{
  aFilters.RemoveAll(false);
  TFilterSets aSets = ReadSets(*m_pConfig, bInclude);
  auto it = FindSet(aSets, strName);
  if (it != aSets.end())
    aFilters = it->aFilters;
}

// Both arrays run in step: the text at an index belongs to the name at that index.
void COptionsConfig::GetFilterSets(bool bInclude, VCM::CArray<VCM::CString>& aNames,
                                   VCM::CArray<VCM::CString>& aTexts) const
{
  aNames.RemoveAll(false);
  aTexts.RemoveAll(false);
  for (const TFilterSet& tSet : ReadSets(*m_pConfig, bInclude))
  {
    wxString strText;
    for (int i = 0; i < tSet.aFilters.GetCount(); ++i)
      strText << (i > 0 ? L", " : L"") << wxString(tSet.aFilters[i].GeneratePath());
    aNames.Add(VCM::CString(tSet.strName));
    aTexts.Add(VCM::CString(strText));
  }
}

bool COptionsConfig::HasFilterSet(bool bInclude, const VCM::CString& strName) const
{
  TFilterSets aSets = ReadSets(*m_pConfig, bInclude);
  return FindSet(aSets, strName) != aSets.end();
}

// An unknown name returns before anything is written; otherwise the sets behind the erased one
// move down a number.
void COptionsConfig::DeleteFilterSet(bool bInclude, const VCM::CString& strName)
{
  TFilterSets aSets = ReadSets(*m_pConfig, bInclude);
  auto it = FindSet(aSets, strName);
  if (it == aSets.end())
    return;
  aSets.erase(it);
  WriteSets(*m_pConfig, bInclude, aSets);
  Save();
}

// Pieces that do not parse are dropped, so a text without a usable piece leaves the set in place
// with no filters.
void COptionsConfig::UpdateFilterSet(bool bInclude, const VCM::CString& strName, const VCM::CString& strText)
{
  TFilterSets aSets = ReadSets(*m_pConfig, bInclude);
  auto it = FindSet(aSets, strName);
  if (it == aSets.end())
    return;
  it->aFilters.RemoveAll(false);
  const VCM::CArray<VCM::CString> aPieces = SplitFilterText(strText, L",;");
  for (int i = 0; i < aPieces.GetCount(); ++i)
  {
    VCM::CFilePath filter;
    if (filter.Parse(aPieces[i], -1, false))
    {
      filter.InitPatternForMatchWild(true);
      it->aFilters.Add(filter);
    }
  }
  WriteSets(*m_pConfig, bInclude, aSets);
  Save();
}

} // namespace VRO
} // namespace KOLVEX
