/*
 * Turns the filter text into a lower-case wildcard pattern and tests list cells against it.
 * Setting the text only drops the old pattern; the first child tested afterwards builds the new
 * one, and later children reuse it. Menu ids double as the column choice, so building the menu and
 * testing a child must agree on them. A derived filter has to call SetWildFilterString before it
 * compares.
 */
#include "VWXFilterCommonObject.h"

#include "VWXNode.h"

#include <wx/menu.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

CFilterCommonObject::CFilterCommonObject(CPerspectivePtr perspective, CNodePtr node)
  : CFilterObject(perspective, node), m_bPatternBuilt(false)
{
}

void CFilterCommonObject::Initialise()
{
  // Clears the text without marking the node dirty.
  ResetFilterString();
  SetSelection(ENTRY_ALL_COLUMNS, L"All");
  m_strPattern.clear();
  m_bPatternBuilt = false;
  SetFilterWndID(0);
}

void CFilterCommonObject::SetFilterString(const VCM::CString& strFilter)
{
  m_bPatternBuilt = false;
  m_strPattern.clear();
  CFilterObject::SetFilterString(strFilter);
}

wxMenu* CFilterCommonObject::GetMenu()
{
  CNodePtr node = GetNode();
  // With a single column, that column and all columns would give the same result.
  if (!node || node->GetListColCount() < 2)
    return nullptr;
  wxMenu* pMenu = ConstructMenu(node->GetListColCount());
  CheckSelected(pMenu);
  return pMenu;
}

// Column entries stop short of the id of all columns.
wxMenu* CFilterCommonObject::ConstructMenu(int nColumns)
{
  wxMenu* pMenu = new wxMenu;
  CNodePtr node = GetNode();
  // A list of 25 columns gets ids 1 to 19, then 20 for all; columns 19 to 24 have no entry but are
  // still searched under all columns.
  const int nEntries = nColumns < MAX_COLUMN_ENTRIES ? nColumns : MAX_COLUMN_ENTRIES;
  for (int nColumn = 0; node && nColumn < nEntries; ++nColumn)
  {
    const VCM::CString strHeader = node->GetListColHeader(nColumn);
    VCM::CString strHelp;
    strHelp.DoFormatUnicode(L"Filter on the '%s' Column", strHeader.wc_str());
    pMenu->AppendRadioItem(nColumn + 1, strHeader, strHelp);
  }
  pMenu->AppendRadioItem(ENTRY_ALL_COLUMNS, L"All", L"Search All Columns");
  return pMenu;
}

wxMenu* CFilterCommonObject::MenuWithExtraEntry(const wchar_t* pszLabel, const wchar_t* pszHelp)
{
  CNodePtr node = GetNode();
  wxMenu* pMenu = ConstructMenu(node ? node->GetListColCount() : 0);
  pMenu->AppendRadioItem(ENTRY_EXTRA, pszLabel, pszHelp);
  CheckSelected(pMenu);
  return pMenu;
}

void CFilterCommonObject::CheckSelected(wxMenu* pMenu)
{
  // The chosen column may not be in this menu, and wxMenu asserts when told to check an id it
  // lacks.
  if (pMenu->FindItem(GetSelection()) != nullptr)
    pMenu->Check(GetSelection(), true);
}

bool CFilterCommonObject::IncludeChild(CNodePtr child)
{
  if (!HasFilter())
    return true;
  CNodePtr node = GetNode();
  if (!node)
    return false;
  SetWildFilterString();
  // Ids are one above the column: entry 3 reads column 2.
  if (GetSelection() != ENTRY_ALL_COLUMNS)
    return CompareToWildFilter(node->GetChildListColTxt(child, GetSelection() - 1));
  const int nColumns = node->GetListColCount();
  for (int nColumn = 0; nColumn < nColumns; ++nColumn)
  {
    if (CompareToWildFilter(node->GetChildListColTxt(child, nColumn)))
      return true;
  }
  return false;
}

void CFilterCommonObject::SetWildFilterString()
{
  if (m_bPatternBuilt)
    return;
  const VCM::CString strFilter = GetFilterString();
  // "ab" becomes "*ab*", while "a*" stays as typed and so matches only cells that start with "a".
  if (strFilter.find_first_of(L"*?") != wxString::npos)
    m_strPattern = strFilter;
  else
    m_strPattern = L"*" + strFilter + L"*";
  m_strPattern.MakeLower();
  m_bPatternBuilt = true;
}

bool CFilterCommonObject::CompareToWildFilter(const VCM::CString& strText)
{
  return MatchPattern(m_strPattern, strText.Lower());
}

// The last '*' met keeps where the text may resume, so a failed run backs
// up once instead of trying every split.
bool CFilterCommonObject::MatchPattern(const wxString& strPattern, const wxString& strText)
{
  // Even a lone "*" therefore passes over an empty cell.
  if (strText.empty())
    return strPattern.empty();
  const std::wstring pattern = strPattern.ToStdWstring();
  const std::wstring text = strText.ToStdWstring();
  size_t p = 0, t = 0, nStar = std::wstring::npos, nResume = 0;
  while (t < text.size())
  {
    // A '*' in the pattern is kept out of the literal comparison: with "*a" against "*ba" it would
    // otherwise be used up on the text's own '*', leaving nothing to back up to.
    if (p < pattern.size() && (pattern[p] == L'?' || (pattern[p] != L'*' && pattern[p] == text[t])))
    {
      ++p;
      ++t;
    }
    else if (p < pattern.size() && pattern[p] == L'*')
    {
      nStar = p++;
      nResume = t;
    }
    else if (nStar != std::wstring::npos)
    {
      // With "*ab*" and "aab", 'b' fails on the second 'a'; the run restarts at text index 1 and
      // matches "ab".
      p = nStar + 1;
      t = ++nResume;
    }
    else
      return false;
  }
  while (p < pattern.size() && pattern[p] == L'*')
    ++p;
  return p == pattern.size();
}

} // namespace VWX
} // namespace KOLVEX
