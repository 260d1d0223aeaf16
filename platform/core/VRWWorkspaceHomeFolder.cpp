// The folder home-kept workspace databases are made in. The options sheet
// warns that a new folder needs a restart: a process keeps the folder it
// read first, so the workspaces it makes never go in two places. A
// workspace remembers its own folder, so one made before a change still
// finds its database.
#include "VRWWorkspace.h"

#include "VDBMappingRecord.h"
#include "VROOptionsConfig.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace KOLVEX {
namespace VRW {

namespace {

std::mutex s_folderMutex;
bool s_bFolderRead = false;
std::string s_strFolderHome;
VCM::CString s_strFolder;

std::string CurrentHome()
{
  const char* pszHome = std::getenv("HOME");
  return pszHome != nullptr ? pszHome : "";
}

} // namespace

VCM::CString CWorkspace::GetHomeDatabaseFolder()
{
  std::lock_guard<std::mutex> lock(s_folderMutex);
  const std::string strHome = CurrentHome();
  if (!s_bFolderRead || s_strFolderHome != strHome)
  {
    s_strFolder = VRO::COptionsConfig().GetBaseDatabaseDir();
    s_strFolderHome = strHome;
    s_bFolderRead = true;
  }
  return s_strFolder;
}

void CWorkspace::ForgetHomeDatabaseFolder()
{
  std::lock_guard<std::mutex> lock(s_folderMutex);
  s_bFolderRead = false;
}

void CWorkspace::PlaceDatabase(VDB::TMappingRecord& record, bool bInHome)
{
  record.DBInHome = bInHome;
  record.DBFolder = bInHome ? GetHomeDatabaseFolder() : VCM::CString();
}

} // namespace VRW
} // namespace KOLVEX
