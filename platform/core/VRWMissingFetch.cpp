#include "VRWMissingFetch.h"

#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VROReposViewProxy.h"
#include "VRWContentStore.h"
#include "VRWFileRowChoice.h"
#include "VRWRevisionFetch.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"
#include "VRWWorkspaceUpdater.h"

#include <cerrno>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

namespace {

VCM::CString Text(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', false);
}

VCM::CFilePath Prefix(const VCM::CFilePath& path, int nSegments)
{
  VCM::CFilePath prefix;
  for (int i = 0; i < nSegments && i < path.GetSegmentCount(); ++i)
    prefix.Add(path.GetSegment(i));
  return prefix;
}

} // namespace

VCM::CString CMissingFetch::MakeFolders(const VCM::CFilePath& path, int nSegments)
{
  for (int i = 1; i <= nSegments; ++i)
  {
    const std::string strLocal = m_workspace.MakeLocalPath(Text(Prefix(path, i)));
    struct stat info;
    if (lstat(strLocal.c_str(), &info) != 0)
    {
      if (errno != ENOENT || mkdir(strLocal.c_str(), 0777) != 0)
        return L"its folder could not be made";
      continue;
    }
    if (!S_ISDIR(info.st_mode))
      return L"a folder above it is not a plain folder on disk";
  }
  return VCM::CString();
}

VCM::CString CMissingFetch::EnsureStored(uint32_t nFileID, uint32_t nRevision, const VCM::CString& strSHA1)
{
  CWSDatabase& db = *m_workspace.GetDB();
  if (db.GetContentStore().Has(strSHA1))
    return VCM::CString();
  VRO::CReposViewProxy* pViews = m_workspace.GetReposViewProxy();
  TObjectInvokeRef<VRO::CReposView> view;
  if (pViews != nullptr)
    view = pViews->GetReposViewOnline();
  if (!view.IsOk())
    return L"the server cannot be reached";
  std::string strGot;
  if (!CWorkspaceUpdater(m_workspace, *view.GetObject()).FetchRevision(nFileID, nRevision, std::string(), strGot) ||
      VCM::CString::FromUTF8Strict(strGot).CmpNoCase(strSHA1) != 0 || !db.GetContentStore().Has(strSHA1))
    return L"its recorded revision could not be fetched";
  return VCM::CString();
}

VCM::CString CMissingFetch::GetFile(const VCM::CFilePath& path)
{
  CWSDatabase* pDB = m_workspace.GetDB();
  CWorkspaceLister lister(m_workspace);
  const VCM::CFilePath parent = Prefix(path, path.GetSegmentCount() - 1);
  uint32_t nFolderID = 0;
  VDB::TFileRecord file;
  if (pDB == nullptr || path.GetSegmentCount() == 0 || !lister.FindFolder(Text(parent), nFolderID) ||
      !CFileRowChoice::Find(*pDB, nFolderID, path.GetLastItem(), file) || file.Deleted)
    return L"the workspace does not control it";
  if (file.SHA1.empty())
    return L"the workspace records no revision of it";
  VCM::CString strWhy = MakeFolders(path, path.GetSegmentCount() - 1);
  if (!strWhy.empty())
    return strWhy;
  const std::string strLocal = m_workspace.MakeLocalPath(Text(path));
  struct stat info;
  if (lstat(strLocal.c_str(), &info) == 0)
    return L"something is on disk at its path";
  strWhy = EnsureStored(file.FileID, file.Revision, file.SHA1);
  if (!strWhy.empty())
    return strWhy;
  CFileStamp stamp;
  time_t nTime = 0;
  if (!CRevisionFetch::WriteStored(*pDB, file.SHA1, strLocal, &stamp, &nTime))
    return L"it could not be written";
  // Recorded as written, so that the next look finds it unchanged.
  file.Stamp = stamp.Encode();
  file.ModifiedTime = static_cast<uint32_t>(nTime);
  VDB::CTransaction transaction(pDB, int(VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
  pDB->Update(pDB->GetFileTable(), file);
  transaction.Commit();
  return VCM::CString();
}

VCM::CString CMissingFetch::GetFolder(const VCM::CFilePath& path, const TFailed& fnFailed)
{
  CWorkspaceLister lister(m_workspace);
  uint32_t nFolderID = 0;
  if (m_workspace.GetDB() == nullptr || path.GetSegmentCount() == 0 || !lister.FindFolder(Text(path), nFolderID))
    return L"the workspace does not control it";
  const VCM::CString strWhy = MakeFolders(path, path.GetSegmentCount());
  if (strWhy.empty())
    GetContents(path, fnFailed);
  return strWhy;
}

void CMissingFetch::GetContents(const VCM::CFilePath& folder, const TFailed& fnFailed)
{
  CWorkspaceLister lister(m_workspace);
  uint32_t nFolderID = 0;
  if (!lister.FindFolder(Text(folder), nFolderID))
    return;
  VRO::CFileEnum files(nullptr, 0);
  lister.Fill(files, nFolderID, Text(folder), false, 2);
  for (int i = 0; i < files.GetFileCount(); ++i)
  {
    VCM::CFilePath path(folder);
    path.Add(files.GetFile(i).strName);
    struct stat info;
    if (lstat(m_workspace.MakeLocalPath(Text(path)).c_str(), &info) == 0)
      continue;
    const VCM::CString strWhy = GetFile(path);
    if (!strWhy.empty())
      fnFailed(path, strWhy);
  }
  for (int i = 0; i < files.GetFolderCount(); ++i)
  {
    VCM::CFilePath path(folder);
    path.Add(files.GetFolder(i).strName);
    const VCM::CString strWhy = MakeFolders(path, path.GetSegmentCount());
    if (strWhy.empty())
      GetContents(path, fnFailed);
    else
      fnFailed(path, strWhy);
  }
}

} // namespace VRW
} // namespace KOLVEX
