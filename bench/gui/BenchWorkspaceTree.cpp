/*
 * Makes a tree of small files on disk together with the database rows that describe it, and lends
 * it to the benchmarks. Workspace() builds the one shared instance, whose constructor creates a
 * temporary folder, maps a workspace onto it and fills both sides through FillGotFolders, the path
 * that the other FillGot functions take too. Node factories come and go on top of that lasting
 * tree: RootNode() and Factory() dereference the current one, so they belong between MakeFactory()
 * or Populate() and Release().
 */
#include "BenchWorkspaceTree.h"
#include "BenchRunFolder.h"

#include "BenchFolder.h"

#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "VCMSHA1Digest.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBFolderRecord.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace BENCH {

namespace {

const int FOLDERS = IsSmokeRun() ? 20 : 1000;
const int FILES_PER_FOLDER = 100;
const size_t FILE_SIZE = 1024;

std::string FolderName(int i)
{
  // Zero-padded to four digits, so folder 7 is "d0007"; FillGotTree spells its names in the same
  // form.
  char szName[16];
  snprintf(szName, sizeof szName, "d%04d", i);
  return szName;
}

std::string FileName(int i)
{
  char szName[16];
  snprintf(szName, sizeof szName, "f%03d.txt", i);
  return szName;
}

} // namespace

CBenchWorkspace::CBenchWorkspace()
{
  // mkdtemp writes the final name into the buffer it is given, hence a local string that can be
  // modified.
  std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-wsrefresh");
  char* szRoot = strRootPath.data();
  m_strRoot = mkdtemp(szRoot);
  m_pWorkspace = MakeWorkspaceAt(m_strRoot, 1, m_workspace);
  Fill();
}

CBenchWorkspace::~CBenchWorkspace()
{
  // The order matters: the factory was made on the workspace and goes first, the database is
  // closed through the raw pointer while m_workspace still holds the object, and the folder is
  // discarded last, once nothing here uses its files.
  m_pFactory.reset();
  m_pWorkspace->CloseDB();
  m_workspace = VRW::CWorkspacePtr();
  BENCH::CBenchFolder::Discard(m_strRoot);
}

void CBenchWorkspace::MakeFactory()
{
  // Without this reset the assignment below would build the new factory while the old one still
  // existed, as make_unique runs before the old object is destroyed.
  m_pFactory.reset();
  m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
}

void CBenchWorkspace::Populate()
{
  MakeFactory();
  VWX::CNodePtr root(m_pFactory->GetMappingNode());
  // Lists the root first, because the loop below walks the children this call creates. Children of
  // other node types are passed over.
  root->Refresh(0, true, false);
  VWX::CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = root->GetFirstChildItem(child, nCursor); bMore; bMore = root->GetNextChildItem(child, nCursor))
    if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER)
      child->Refresh(0, true, false);
}

void CBenchWorkspace::Release()
{
  m_pFactory.reset();
}

VWX::CNode* CBenchWorkspace::RootNode()
{
  return static_cast<VWX::CNode*>(m_pFactory->GetMappingNode().operator->());
}

// The tree as a get leaves it: each file's record holds the SHA-1 of its
// bytes, so the first listing vouches for every file by its stamp and a
// renewal reads no file again. A record without one reads as modified on
// disk and sends every file to its bytes at every listing, which is not
// the loaded workspace the renewal is measured on.
void CBenchWorkspace::Fill()
{
  std::vector<VCM::CString> aFolders;
  for (int i = 0; i < FOLDERS; ++i)
    aFolders.push_back(wxString::FromUTF8(FolderName(i)));
  // All files share the same 1,024 bytes, so one digest and one stored content serve the whole
  // tree.
  FillGotFolders(*m_pWorkspace, m_strRoot, aFolders, FILES_PER_FOLDER, std::string(FILE_SIZE, 'x'),
                 [](int j) { return VCM::CString(wxString::FromUTF8(FileName(j))); });
}

void AddNumberedOwnRevision(VRW::CWSDatabase& db, VDB::TFileRecord& file, int nRevision, const std::string& strText)
{
  VDB::TFileRevRecord bytes;
  // Forty digits and the terminator: revision 7 becomes 39 zeros and a 7. The key has the length
  // of a SHA-1 in hex but is not computed from the text, so equal texts under different numbers
  // get separate keys.
  char szKey[41];
  std::snprintf(szKey, sizeof szKey, "%040d", nRevision);
  bytes.SHA1 = VCM::CString(szKey);
  bytes.Size = static_cast<uint32_t>(strText.size());
  bytes.Time = 1600000000u + static_cast<uint32_t>(nRevision);
  db.GetContentStore().AddPiece(bytes.SHA1, 0, reinterpret_cast<const uint8_t*>(strText.data()), strText.size());
  db.GetContentStore().Finish(bytes.SHA1, strText.size());
  db.AddOwnRevision(file, bytes, nRevision == 1 ? 1 : 0);
}

void AddFolder(VRW::CWSDatabase& db, uint32_t nID, uint32_t nParent, const VCM::CString& strName)
{
  VDB::TFolderRecord folder;
  folder.nID = nID;
  folder.nParentID = nParent;
  folder.strName = strName;
  folder.nChangesetID = 1;
  db.Add(db.GetFolderTable(), folder);
}

VDB::TFileRecord WriteGotFile(const std::string& strPath, const std::string& strBytes, unsigned int nMode)
{
  // The mode binds later opens only, so a new file can be written through this descriptor even
  // when created as 0444. A failed open or a short write aborts the run rather than leave a tree
  // that differs from its records.
  const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nMode);
  if (nFd < 0 || write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
    abort();
  close(nFd);
  struct stat info;
  // Read after the write and close, so that the record takes the modification time the finished
  // file carries.
  lstat(strPath.c_str(), &info);
  VDB::TFileRecord file;
  file.Revision = 1;
  file.ChangesetID = 1;
  file.Size = strBytes.size();
  file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
  file.MIMEType = L"text/plain";
  return file;
}

void AddStreamAndRoot(VRW::CWSDatabase& db)
{
  VDB::TWSStreamRecord stream;
  stream.StreamKey = 1;
  stream.StreamID = 4;
  stream.RootFolderID = 1;
  stream.SyncChangesetID = 1;
  db.PutStreamRecord(stream);
  VDB::TFolderRecord root;
  root.nID = 1;
  root.nChangesetID = 1;
  db.Add(db.GetFolderTable(), root);
}

VRW::CWorkspace* MakeWorkspaceAt(const std::string& strRoot, uint32_t nMappingID, VRW::CWorkspacePtr& workspace,
                                 uint32_t nStreamID)
{
  VDB::TMappingRecord record;
  record.MappingID = nMappingID;
  record.ConnectionID = 1;
  record.ReposID = 1;
  record.StreamID = nStreamID;
  VCM::CArray<VCM::CFilePath> aStreams, aLocals;
  aStreams.Add(VCM::CFilePath());
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(strRoot)));
  record.SetMultiPathEntries(aStreams, aLocals);
  VRW::CWorkspace* pWorkspace = new VRW::CWorkspace();
  pWorkspace->SetFromRecord(record);
  // From here the reference-counted pointer owns the object; the raw pointer returned is valid
  // only while a reference is held.
  workspace = VRW::CWorkspacePtr(pWorkspace);
  return pWorkspace;
}

void TimeRootFirstPopulations(benchmark::State& state, void (*pfnPopulate)(VWX::CNode*))
{
  CBenchWorkspace& workspace = Workspace();
  for (auto _ : state)
  {
    // Making and releasing the factory stay outside the clock, which leaves pfnPopulate as the
    // timed part.
    state.PauseTiming();
    workspace.MakeFactory();
    state.ResumeTiming();
    pfnPopulate(workspace.RootNode());
    state.PauseTiming();
    workspace.Release();
    state.ResumeTiming();
  }
}

CBenchWorkspace& Workspace()
{
  EnsureGuiToolkit();
  // Built at the first call, after the toolkit is up, and destroyed at program exit, which removes
  // the folder.
  static CBenchWorkspace s_workspace;
  return s_workspace;
}

void FillGotFolder(VRW::CWorkspace& workspace, const std::string& strRoot, const VCM::CString& strFolder, int nFiles,
                   const std::string& strBytes, const std::function<VCM::CString(int)>& fnName)
{
  FillGotFolders(workspace, strRoot, {strFolder}, nFiles, strBytes, fnName);
}

void FillGotTree(VRW::CWorkspace& workspace, const std::string& strRoot, int nFolders, int nFiles,
                 const std::string& strBytes, const std::function<VCM::CString(int)>& fnName)
{
  std::vector<VCM::CString> aFolders;
  for (int i = 0; i < nFolders; ++i)
    aFolders.push_back(wxString::Format(L"d%04d", i));
  FillGotFolders(workspace, strRoot, aFolders, nFiles, strBytes, fnName);
}

void FillGotFolders(VRW::CWorkspace& workspace, const std::string& strRoot, const std::vector<VCM::CString>& aFolders,
                    int nFiles, const std::string& strBytes, const std::function<VCM::CString(int)>& fnName)
{
  const VCM::CString strSHA1 = VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBytes.data(), strBytes.size()));
  VRW::CWSDatabase* pDB = workspace.GetDB();
  // One transaction spans all the rows, so the fill does not commit file by file.
  VDB::CTransaction transaction(pDB, 60000);
  AddStreamAndRoot(*pDB);
  VRW::CContentStore& store = pDB->GetContentStore();
  store.Prepare();
  store.AddPiece(strSHA1, 0, reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
  store.Finish(strSHA1, strBytes.size());
  for (size_t nFolder = 0; nFolder < aFolders.size(); ++nFolder)
  {
    // Folder 1 is the root, so these start at 2. With 100 files per folder, the folder at index 1
    // gets ID 3 and its file 5 gets 100 + 1 * 100 + 5 = 205; no two files share a number.
    const uint32_t nFolderID = static_cast<uint32_t>(2 + nFolder);
    AddFolder(*pDB, nFolderID, 1, aFolders[nFolder]);
    const std::string strLocal = strRoot + "/" + aFolders[nFolder].ToUTF8String();
    mkdir(strLocal.c_str(), 0755);
    for (int i = 0; i < nFiles; ++i)
    {
      VDB::TFileRecord file = WriteGotFile(strLocal + "/" + fnName(i).ToUTF8String(), strBytes, 0444);
      file.FileID = static_cast<uint32_t>(100 + nFolder * static_cast<size_t>(nFiles) + static_cast<size_t>(i));
      file.FolderID = nFolderID;
      file.Name = fnName(i);
      file.HeadRevision = 1;
      file.SHA1 = strSHA1;
      pDB->Add(pDB->GetFileTable(), file);
    }
  }
  // Committed before CLocalChanges goes to work on the same workspace.
  transaction.Commit();
  VRW::CLocalChanges changes(workspace);
  changes.Changes();
  changes.Items(0);
}

size_t RawTreeWalk(const std::string& strRoot)
{
  std::vector<std::string> aFolders{strRoot};
  size_t nEntries = 0;
  // The list grows while it is walked, so it is indexed: push_back may move the strings and would
  // invalidate an iterator.
  for (size_t n = 0; n < aFolders.size(); ++n)
  {
    DIR* pDir = opendir(aFolders[n].c_str());
    if (pDir == nullptr)
      continue;
    for (dirent* pEntry = readdir(pDir); pEntry != nullptr; pEntry = readdir(pDir))
    {
      if (pEntry->d_name[0] == '.' &&
          (pEntry->d_name[1] == '\0' || (pEntry->d_name[1] == '.' && pEntry->d_name[2] == '\0')))
        continue;
      const std::string strPath = aFolders[n] + "/" + pEntry->d_name;
      struct stat info;
      // lstat stands first in the chain so that it runs for every entry; with the cheaper tests
      // ahead of it, files below the root would skip the call. The test n == 0 keeps the walk to
      // one level of folders.
      if (lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && n == 0 && pEntry->d_name[0] != '.')
        aFolders.push_back(strPath);
      ++nEntries;
    }
    closedir(pDir);
  }
  return nEntries;
}

} // namespace BENCH
} // namespace KOLVEX
