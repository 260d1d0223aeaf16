// The keys of the file-type settings: which key a file falls under, a key
// given a new type or extension, the editors every type starts with, and
// the seam through which a test makes a setter fail.

#include "VROMIMEAppConfig.h"

#include "VROOptionsConfig.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/tokenzr.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {

namespace {

const wchar_t ANY[] = L"*";
const wxString TYPES_ROOT = "/FileTypes";

wxString TypeGroupPath(size_t nIndex)
{
  return TYPES_ROOT + wxString::Format("/Type%zu", nIndex + 1);
}

// A stored extension with none of these is a bare extension ("txt"), not
// a list of patterns.
const wchar_t PATTERN_CHARS[] = L"*?; ";

bool CoversEveryName(const wxString& strExtension) { return strExtension.empty() || strExtension == ANY; }

// Patterns are separated by semicolons or blanks; both forms match the
// file name without case.
bool MatchesName(const wxString& strExtension, const wxString& strName)
{
  if (strExtension.find_first_of(PATTERN_CHARS) == wxString::npos)
    return strName.Lower().EndsWith(L"." + strExtension.Lower());
  wxStringTokenizer tokens(strExtension, "; ", wxTOKEN_STRTOK);
  while (tokens.HasMoreTokens())
    if (wxMatchWild(tokens.GetNextToken().Lower(), strName.Lower(), false))
      return true;
  return false;
}

// The step of the lookup at which an entry applies, 0 first; -1 when it
// does not apply. Entries of the file's own type take steps 0 to 3, those
// of type "*" steps 4 to 7.
int LookupStep(const TMIMEAppFilter& entry, const wxString& strType, const wxString& strSubType,
               const wxString& strName)
{
  // Entries stored without a type apply to every type.
  const wxString strEntryType = entry.strType.empty() ? wxString(ANY) : wxString(entry.strType);
  const wxString strEntrySubType = entry.strType.empty() ? wxString(ANY) : wxString(entry.strSubType);
  int nStep = 0;
  if (strEntryType == ANY)
    nStep = 4;
  else if (!strEntryType.IsSameAs(strType, false))
    return -1;
  if (strEntrySubType == ANY)
    nStep += 1;
  else if (!strEntrySubType.IsSameAs(strSubType, false))
    return -1;
  if (CoversEveryName(entry.strExtension))
    return nStep + 2;
  return MatchesName(entry.strExtension, strName) ? nStep : -1;
}

std::mutex& FaultLock()
{
  static std::mutex s_tLock;
  return s_tLock;
}

std::multiset<std::wstring>& Faults()
{
  static std::multiset<std::wstring> s_aFaults;
  return s_aFaults;
}

// The setters called since a test started recording; none are kept
// otherwise.
bool& Recording()
{
  static bool s_bRecording = false;
  return s_bRecording;
}

std::vector<std::wstring>& Calls()
{
  static std::vector<std::wstring> s_aCalls;
  return s_aCalls;
}

} // namespace

bool CMIMEAppConfig::GetMIMEFilterFromType(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                           TMIMEAppFilter& filter) const
{
  const wxString strType = strMIMEType.BeforeFirst('/');
  const wxString strSubType = strMIMEType.Find('/') == wxNOT_FOUND ? wxString() : strMIMEType.AfterFirst('/');
  const wxString strName = wxFileName(strPath).GetFullName();
  const TMIMEAppFilter* pBest = nullptr;
  int nBest = -1;
  const std::vector<TMIMEAppFilter> aFilters = ReadFilters();
  for (const TMIMEAppFilter& entry : aFilters)
  {
    const int nStep = LookupStep(entry, strType, strSubType, strName);
    if (nStep >= 0 && (pBest == nullptr || nStep < nBest))
    {
      pBest = &entry;
      nBest = nStep;
    }
  }
  if (pBest == nullptr)
  {
    // The caller stores a key of its own from what the type says.
    filter.strType = VCM::CString(strType);
    filter.strSubType = VCM::CString(strSubType);
    filter.strExtension = VCM::CString();
    return false;
  }
  filter = *pBest;
  return true;
}

bool CMIMEAppConfig::UpdateMIMEFilter(const TMIMEAppFilter& oldFilter, const TMIMEAppFilter& newFilter)
{
  const wxString strGroup = FindGroup(oldFilter);
  if (TakeFault(L"UpdateMIMEFilter") || strGroup.empty())
    return false;
  const wxString strOther = FindGroup(newFilter);
  if (!strOther.empty() && strOther != strGroup)
    return false;
  // Everything of the entry lives in its group, so the key is all that
  // changes.
  m_pConfig->Write(strGroup + "/Type", wxString(newFilter.strType));
  m_pConfig->Write(strGroup + "/SubType", wxString(newFilter.strSubType));
  m_pConfig->Write(strGroup + "/Extension", wxString(newFilter.strExtension));
  return COptionsConfig::SaveFile(*m_pConfig);
}

void CMIMEAppConfig::InitialiseEditors(const TMIMEAppFilter& filter, bool /*bReplace*/)
{
  Initialise(APP_EDITOR, filter);
}

void CMIMEAppConfig::InitialiseDiffApps(const TMIMEAppFilter& filter)
{
  Initialise(APP_DIFF, filter);
}

void CMIMEAppConfig::InitialiseMergeApps(const TMIMEAppFilter& filter)
{
  Initialise(APP_MERGE, filter);
}

void CMIMEAppConfig::Initialise(TAppKind nKind, const TMIMEAppFilter& filter)
{
  if (!IsInitialised(nKind, filter))
    m_aInitialised.emplace_back(nKind, filter);
}

bool CMIMEAppConfig::IsInitialised(TAppKind nKind, const TMIMEAppFilter& filter) const
{
  for (const auto& entry : m_aInitialised)
    if (entry.first == nKind && entry.second.strType.IsSameAs(filter.strType, false) &&
        entry.second.strSubType.IsSameAs(filter.strSubType, false) &&
        entry.second.strExtension.IsSameAs(filter.strExtension, false))
      return true;
  return false;
}

std::vector<TMIMEApp> CMIMEAppConfig::DefaultApps(TAppKind nKind)
{
  switch (nKind)
  {
  case APP_DIFF:
    return {GetKolvexDiffApp()};
  case APP_MERGE:
    return {GetKolvexMergeApp()};
  default:
    return {GetKolvexEditorApp(), GetDesktopEditorApp()};
  }
}

TMIMEApp CMIMEAppConfig::GetKolvexDiffApp()
{
  TMIMEApp app;
  app.strName = L"Kolvex Diff";
  app.strPath = TMIMEApp::KOLVEX_TOOL_PATH;
  app.strParams = L"%1 %2";
  return app;
}

TMIMEApp CMIMEAppConfig::GetKolvexMergeApp()
{
  TMIMEApp app;
  app.strName = L"Kolvex Merge";
  app.strPath = TMIMEApp::KOLVEX_TOOL_PATH;
  app.strParams = L"%1 %2 %3";
  return app;
}

bool CMIMEAppConfig::GetFirstMIMEFilter(TMIMEAppFilter& filter)
{
  m_aFilterList = ReadFilters();
  m_nNextFilter = 0;
  return GetNextMIMEFilter(filter);
}

bool CMIMEAppConfig::GetNextMIMEFilter(TMIMEAppFilter& filter)
{
  if (m_nNextFilter >= m_aFilterList.size())
    return false;
  filter = m_aFilterList[m_nNextFilter++];
  return true;
}

bool CMIMEAppConfig::DeleteMIMEFilter(const TMIMEAppFilter& filter)
{
  const wxString strGroup = FindGroup(filter);
  if (TakeFault(L"DeleteMIMEFilter") || strGroup.empty())
    return false;
  const size_t nCount = ReadFilters().size();
  size_t nIndex = 0;
  while (TypeGroupPath(nIndex) != strGroup)
    ++nIndex;
  m_pConfig->DeleteGroup(strGroup);
  // The lookups walk Type1, Type2, ... up to the first missing one: a gap
  // would hide every entry after it.
  const wxString strOldPath = m_pConfig->GetPath();
  m_pConfig->SetPath(TYPES_ROOT);
  for (size_t i = nIndex + 1; i < nCount; ++i)
    m_pConfig->RenameGroup(wxString::Format("Type%zu", i + 1), wxString::Format("Type%zu", i));
  m_pConfig->SetPath(strOldPath);
  return COptionsConfig::SaveFile(*m_pConfig);
}

TMIMEApp CMIMEAppConfig::GetKolvexEditorApp()
{
  TMIMEApp app;
  app.strName = L"Kolvex Editor";
  app.strPath = TMIMEApp::KOLVEX_TOOL_PATH;
  app.strParams = L"%1";
  return app;
}

TMIMEApp CMIMEAppConfig::GetDesktopEditorApp()
{
  TMIMEApp app;
  app.strName = L"Default Editor";
  app.strPath = TMIMEApp::DEFAULT_APP_PATH;
  app.strParams = L"%1";
  return app;
}

void CMIMEAppConfig::FailNextCall(const wchar_t* pszSetter)
{
  const std::lock_guard<std::mutex> tGuard(FaultLock());
  Faults().insert(pszSetter);
}

void CMIMEAppConfig::RecordCalls(bool bRecord)
{
  const std::lock_guard<std::mutex> tGuard(FaultLock());
  Recording() = bRecord;
  Calls().clear();
}

std::vector<std::wstring> CMIMEAppConfig::GetRecordedCalls()
{
  const std::lock_guard<std::mutex> tGuard(FaultLock());
  return Calls();
}

bool CMIMEAppConfig::TakeFault(const wchar_t* pszSetter)
{
  const std::lock_guard<std::mutex> tGuard(FaultLock());
  if (Recording())
    Calls().push_back(pszSetter);
  const auto it = Faults().find(pszSetter);
  if (it == Faults().end())
    return false;
  Faults().erase(it);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
