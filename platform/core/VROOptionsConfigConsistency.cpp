// The consistency check's include and exclude patterns in the options file:
// group Consistency (no workspace) or Consistency/Workspace<ID>, keys
// Include1... and Exclude1..., the first missing or empty key ending a list,
// each a pattern's GeneratePath() text; the kinds looked for as the number
// CheckFlags of the group Consistency, the wizard's remembered choice for
// missing files as MissingAction.
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

namespace KOLVEX {
namespace VRO {

namespace {

const unsigned int DEFAULT_CHECK_FLAGS = 7;
const unsigned int ALL_CHECK_FLAGS = 127;

wxString FilterKey(unsigned int nWorkspaceID, bool bInclude, int nIndex)
{
  const wxString strGroup = nWorkspaceID == COptionsConfig::ALL_WORKSPACES
                              ? wxString(L"/Consistency")
                              : wxString::Format(L"/Consistency/Workspace%u", nWorkspaceID);
  return wxString::Format(L"%s/%s%d", strGroup, bInclude ? L"Include" : L"Exclude", nIndex + 1);
}

} // namespace

void COptionsConfig::GetConsistencyFilters(unsigned int nWorkspaceID, bool bInclude,
                                           VCM::CArray<VCM::CFilePath>& aPatterns) const
{
  aPatterns.RemoveAll(false);
  for (int i = 0;; ++i)
  {
    wxString strPattern;
    if (!m_pConfig->Read(FilterKey(nWorkspaceID, bInclude, i), &strPattern) || strPattern.empty())
      break;
    VCM::CFilePath pattern;
    // A text edited by hand into no path is left out, not the list after it.
    if (pattern.Parse(strPattern, -1, false))
      aPatterns.Add(pattern);
  }
}

void COptionsConfig::SetConsistencyFilters(unsigned int nWorkspaceID, bool bInclude,
                                           const VCM::CArray<VCM::CFilePath>& aPatterns)
{
  int nStored = 0;
  for (int i = 0; i < aPatterns.GetCount(); ++i)
  {
    // An empty pattern would end the list on reading and lose what follows.
    const wxString strText(aPatterns[i].GeneratePath());
    if (strText.empty())
      continue;
    m_pConfig->Write(FilterKey(nWorkspaceID, bInclude, nStored++), strText);
  }
  for (int i = nStored; m_pConfig->HasEntry(FilterKey(nWorkspaceID, bInclude, i)); ++i)
    m_pConfig->DeleteEntry(FilterKey(nWorkspaceID, bInclude, i), false);
  Save();
}

unsigned int COptionsConfig::GetConsistencyCheckFlags() const
{
  long nFlags = DEFAULT_CHECK_FLAGS;
  m_pConfig->Read(L"/Consistency/CheckFlags", &nFlags, static_cast<long>(DEFAULT_CHECK_FLAGS));
  return static_cast<unsigned int>(nFlags) & ALL_CHECK_FLAGS;
}

void COptionsConfig::SetConsistencyCheckFlags(unsigned int nFlags)
{
  WriteNumber(L"/Consistency/CheckFlags", static_cast<long>(nFlags & ALL_CHECK_FLAGS));
}

int COptionsConfig::GetConsistencyWizResOpt(TConsistencyWizPage nPage) const
{
  if (nPage != CONSISTENCY_WIZ_PAGE_MISSING)
    return 0;
  long nValue = CONSISTENCY_MISSING_GET;
  m_pConfig->Read(L"/Consistency/MissingAction", &nValue, static_cast<long>(CONSISTENCY_MISSING_GET));
  return static_cast<int>(nValue);
}

void COptionsConfig::SetConsistencyWizResOpt(TConsistencyWizPage nPage, int nValue)
{
  if (nPage == CONSISTENCY_WIZ_PAGE_MISSING)
    WriteNumber(L"/Consistency/MissingAction", nValue);
}

} // namespace VRO
} // namespace KOLVEX
