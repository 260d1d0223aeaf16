/*
 * Builds a workspace on disk and in its database without asking a server for anything, then lists
 * it through a mapping node factory. The constructor makes the folder and maps stream 4 to it;
 * callers then add the stream and folder rows and write files before listing. The IDs set here
 * have to agree with each other, since the rows refer to one another by number. The factory is
 * built on the workspace, so it is released before the workspace is.
 */
#include "BenchOfflineWorkspace.h"

#include "VDBFolderRecord.h"
#include "VDBMappingRecord.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace BENCH {

COfflineWorkspace::COfflineWorkspace(const char* pszPrefix)
{
  std::string strTemplate = std::string("/tmp/") + pszPrefix + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so the string holds the real folder name only
  // after this call.
  if (mkdtemp(strTemplate.data()) == nullptr)
    abort();
  m_strRoot = strTemplate;
  VDB::TMappingRecord record;
  record.MappingID = 1;
  record.ConnectionID = 1;
  record.ReposID = 1;
  record.StreamID = 4;
  VCM::CArray<VCM::CFilePath> aStreams, aLocals;
  // The empty stream path is paired by position with the new folder, which maps the stream from
  // its top.
  aStreams.Add(VCM::CFilePath());
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(m_strRoot)));
  record.SetMultiPathEntries(aStreams, aLocals);
  m_pWorkspace = new VRW::CWorkspace();
  m_pWorkspace->SetFromRecord(record);
  m_workspace = VRW::CWorkspacePtr(m_pWorkspace);
}

COfflineWorkspace::~COfflineWorkspace()
{
  // The order matters: the factory holds the workspace, and the database is closed through the raw
  // pointer while m_workspace still holds the object. The folder goes last, when nothing here uses
  // it.
  m_pFactory.reset();
  m_pWorkspace->CloseDB();
  m_workspace = VRW::CWorkspacePtr();
  std::error_code error;
  if (std::filesystem::remove_all(m_strRoot, error), error)
    fprintf(stderr, "could not remove %s: %s\n", m_strRoot.c_str(), error.message().c_str());
}

VRW::CWSDatabase& COfflineWorkspace::DB()
{
  return *m_pWorkspace->GetDB();
}

void COfflineWorkspace::AddStreamAndRoot()
{
  VDB::TWSStreamRecord stream;
  stream.StreamKey = 1;
  stream.StreamID = 4;
  stream.RootFolderID = 1;
  stream.SyncChangesetID = 1;
  DB().PutStreamRecord(stream);
  // ID 1 must match RootFolderID above; parent 0 and an empty name mark the top folder.
  AddFolder(1, 0, L"");
}

void COfflineWorkspace::AddFolder(uint32_t nID, uint32_t nParent, const VCM::CString& strName)
{
  VDB::TFolderRecord folder;
  folder.nID = nID;
  folder.nParentID = nParent;
  folder.strName = strName;
  folder.nChangesetID = 1;
  DB().Add(DB().GetFolderTable(), folder);
}

VDB::TFileRecord COfflineWorkspace::WriteFile(const std::string& strPath, const std::string& strBytes, mode_t nMode)
{
  // The mode applies only when the file is created, and the process's umask may clear bits of it.
  const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nMode);
  if (nFd < 0 || write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
    abort();
  close(nFd);
  struct stat info;
  lstat(strPath.c_str(), &info);
  VDB::TFileRecord file;
  file.Revision = 1;
  file.ChangesetID = 1;
  file.Size = strBytes.size();
  file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
  file.MIMEType = L"text/plain";
  return file;
}

VWX::CMappingNodeFactory& COfflineWorkspace::Factory()
{
  if (!m_pFactory)
    MakeFactory();
  return *m_pFactory;
}

void COfflineWorkspace::MakeFactory()
{
  // Without this reset the new factory would be built while the old one still existed, as
  // make_unique runs before the assignment.
  m_pFactory.reset();
  m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
}

void COfflineWorkspace::ReleaseFactory()
{
  m_pFactory.reset();
}

void COfflineWorkspace::ListRoot(const std::function<bool(VWX::CNodePtr&)>& fnFolder)
{
  VWX::CNodePtr root(Factory().GetMappingNode());
  root->Refresh(0, true, false);
  VWX::CNodePtr child;
  unsigned int nCursor = 0;
  // Children of other types are passed over without a call to fnFolder; a false answer for a
  // folder ends the whole listing.
  for (bool bMore = root->GetFirstChildItem(child, nCursor); bMore; bMore = root->GetNextChildItem(child, nCursor))
    if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER && !fnFolder(child))
      return;
}

} // namespace BENCH
} // namespace KOLVEX
