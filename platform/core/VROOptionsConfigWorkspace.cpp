// The options a new workspace and the My Tasks view start from: the folder
// workspaces are proposed in, the stream the last one was made of, and
// the sections of My Tasks (group MyTasks, a flag and a count each).
#include "VROOptionsConfig.h"

#include <cstdlib>
#include <wx/fileconf.h>

namespace KOLVEX {
namespace VRO {

namespace {

// Reads and writes the starting values for workspaces and task sections through m_pConfig, with a
// fallback computed on reading when no directory is stored. Such a fallback is not written back,
// so it follows HOME until a setter stores a directory. The setters save at once.
const wchar_t* const DEFAULT_WORKSPACE_DIR_KEY = L"/Workspace/DefaultWorkspaceDir";
const wchar_t* const DATABASE_DIR_KEY = L"/Workspace/DatabaseDir";
const int MY_TASKS_DEFAULT_COUNT = 5;

// The underscore keeps pairs apart: without it, 1 with 23 and 12 with 3 would both end in 123.
wxString LastStreamKey(uint32_t nServerRegistrationID, uint32_t nReposID)
{
  return wxString::Format(L"/Workspace/LastCreatedWorkspaceStream%u_%u", nServerRegistrationID, nReposID);
}

} // namespace

VCM::CString COptionsConfig::GetDefaultWorkspaceDir() const
{
  wxString strDir;
  if (m_pConfig->Read(DEFAULT_WORKSPACE_DIR_KEY, &strDir))
    return VCM::CString(strDir);
  // getenv gives null when HOME is not set, and the test below keeps that null out of FromUTF8.
  const char* pszHome = std::getenv("HOME");
  return VCM::CString(wxString::FromUTF8(pszHome != nullptr ? pszHome : "") + L"/kolvex-workspaces");
}

VCM::CString COptionsConfig::GetBaseDatabaseDir() const
{
  wxString strDir;
  if (m_pConfig->Read(DATABASE_DIR_KEY, &strDir))
    return VCM::CString(strDir);
  const char* pszHome = std::getenv("HOME");
  return VCM::CString(wxString::FromUTF8(pszHome != nullptr ? pszHome : "") + L"/.kolvex/workspaces");
}

void COptionsConfig::SetBaseDatabaseDir(const VCM::CString& strDir)
{
  m_pConfig->Write(DATABASE_DIR_KEY, static_cast<const wxString&>(strDir));
  Save();
}

void COptionsConfig::SetDefaultWorkspaceDir(const VCM::CString& strDir)
{
  m_pConfig->Write(DEFAULT_WORKSPACE_DIR_KEY, static_cast<const wxString&>(strDir));
  Save();
}

uint32_t COptionsConfig::GetLastCreatedWorkspaceStream(uint32_t nServerRegistrationID, uint32_t nReposID) const
{
  // The temporary key lives until the whole expression ends, so the pointer from wc_str() holds
  // for the call.
  return static_cast<uint32_t>(ReadNumber(LastStreamKey(nServerRegistrationID, nReposID).wc_str()));
}

void COptionsConfig::SetLastCreatedWorkspaceStream(uint32_t nServerRegistrationID, uint32_t nReposID,
                                                   uint32_t nStreamID)
{
  WriteNumber(LastStreamKey(nServerRegistrationID, nReposID).wc_str(), static_cast<long>(nStreamID));
}

// A section X has its flag under /MyTasks/X and its count under /MyTasks/XCount. With 8 stored and
// the section hidden, nCount is 0 if bZeroWhenHidden is set and 8 if not; the stored 8 stays
// either way.
bool COptionsConfig::ReadMyTasks(const wchar_t* pszSection, int& nCount, bool bZeroWhenHidden) const
{
  const wxString strKey = wxString(L"/MyTasks/") + pszSection;
  const bool bShown = ReadFlag(strKey.wc_str(), true);
  nCount = bZeroWhenHidden && !bShown
             ? 0
             : static_cast<int>(ReadNumber((strKey + L"Count").wc_str(), MY_TASKS_DEFAULT_COUNT));
  return bShown;
}

// The count is stored as given, for a hidden section too, so handing back a 0 that ReadMyTasks put
// in for a hidden one replaces the real count.
void COptionsConfig::WriteMyTasks(const wchar_t* pszSection, bool bShown, int nCount)
{
  const wxString strKey = wxString(L"/MyTasks/") + pszSection;
  m_pConfig->Write(strKey, bShown);
  m_pConfig->Write(strKey + L"Count", static_cast<long>(nCount));
  Save();
}

} // namespace VRO
} // namespace KOLVEX
