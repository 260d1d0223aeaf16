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
  if (!IsInitialised(filter))
    m_aInitialised.push_back(filter);
}

bool CMIMEAppConfig::IsInitialised(const TMIMEAppFilter& filter) const
{
  for (const TMIMEAppFilter& entry : m_aInitialised)
    if (entry.strType.IsSameAs(filter.strType, false) && entry.strSubType.IsSameAs(filter.strSubType, false) &&
        entry.strExtension.IsSameAs(filter.strExtension, false))
      return true;
  return false;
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
