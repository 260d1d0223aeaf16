// The renewal of a loaded workspace of 100,000 files of 1 KiB in 1,000
// folders (the factory's Refresh(false): every loaded folder lists its
// database items and its local directory again, the files' modified bits
// taken against the disk) against a raw walk of the same tree in the same
// run: readdir of every folder and lstat of every entry. The first
// population of the tree (every folder listed once, its nodes made) is
// reported beside them. Both run on a warm page cache.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "VDBFileRecord.h"
#include "VDBFolderRecord.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace KOLVEX;

const int FOLDERS = KOLVEX::BENCH::IsSmokeRun() ? 20 : 1000;
const int FILES_PER_FOLDER = 100;
const size_t FILE_SIZE = 1024;

std::string FolderName(int i)
{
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

// The tree on disk and the workspace database that knows every file as
// the last get left it, made once for the run.
class CBenchWorkspace
{
public:
  CBenchWorkspace()
  {
    char szRoot[] = "/tmp/kvx-wsrefresh-XXXXXX";
    m_strRoot = mkdtemp(szRoot);
    VDB::TMappingRecord record;
    record.MappingID = 1;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.StreamID = 4;
    VCM::CArray<VCM::CFilePath> aStreams, aLocals;
    aStreams.Add(VCM::CFilePath());
    aLocals.Add(VCM::CFilePath(wxString::FromUTF8(m_strRoot)));
    record.SetMultiPathEntries(aStreams, aLocals);
    m_pWorkspace = new VRW::CWorkspace();
    m_pWorkspace->SetFromRecord(record);
    m_workspace = VRW::CWorkspacePtr(m_pWorkspace);
    Fill();
  }
  ~CBenchWorkspace()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    const std::string strCommand = "rm -rf -- '" + m_strRoot + "'";
    if (system(strCommand.c_str()) != 0)
      fprintf(stderr, "could not remove %s\n", m_strRoot.c_str());
  }

  const std::string& Root() const { return m_strRoot; }

  // A new factory whose root and every folder are listed once.
  void Populate()
  {
    m_pFactory.reset();
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
    VWX::CNodePtr root(m_pFactory->GetMappingNode());
    root->Refresh(0, true, false);
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = root->GetFirstChildItem(child, nCursor); bMore; bMore = root->GetNextChildItem(child, nCursor))
      if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER)
        child->Refresh(0, true, false);
  }
  VWX::CMappingNodeFactory& Factory() { return *m_pFactory; }
  void Release() { m_pFactory.reset(); }

private:
  void Fill()
  {
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::CTransaction transaction(pDB, 60000);
    VDB::TWSStreamRecord stream;
    stream.StreamKey = 1;
    stream.StreamID = 4;
    stream.RootFolderID = 1;
    stream.SyncChangesetID = 1;
    pDB->PutStreamRecord(stream);
    AddFolder(*pDB, 1, 0, L"");
    const std::string strBytes(FILE_SIZE, 'x');
    uint32_t nFileID = 100;
    for (int i = 0; i < FOLDERS; ++i)
    {
      const std::string strFolder = m_strRoot + "/" + FolderName(i);
      mkdir(strFolder.c_str(), 0755);
      AddFolder(*pDB, static_cast<uint32_t>(i + 2), 1, wxString::FromUTF8(FolderName(i)));
      for (int j = 0; j < FILES_PER_FOLDER; ++j)
      {
        const std::string strFile = strFolder + "/" + FileName(j);
        const int nFd = open(strFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nFd < 0 || write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
          abort();
        close(nFd);
        struct stat info;
        lstat(strFile.c_str(), &info);
        VDB::TFileRecord file;
        file.FileID = nFileID++;
        file.FolderID = static_cast<uint32_t>(i + 2);
        file.Name = wxString::FromUTF8(FileName(j));
        file.Revision = 1;
        file.ChangesetID = 1;
        file.Size = FILE_SIZE;
        file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
        file.MIMEType = L"text/plain";
        pDB->Add(pDB->GetFileTable(), file);
      }
    }
    transaction.Commit();
  }
  static void AddFolder(VRW::CWSDatabase& db, uint32_t nID, uint32_t nParent, const VCM::CString& strName)
  {
    VDB::TFolderRecord folder;
    folder.nID = nID;
    folder.nParentID = nParent;
    folder.strName = strName;
    folder.nChangesetID = 1;
    db.Add(db.GetFolderTable(), folder);
  }

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

CBenchWorkspace& Workspace()
{
  BENCH::EnsureGuiToolkit();
  static CBenchWorkspace s_workspace;
  return s_workspace;
}

void WorkspaceFirstPopulation(benchmark::State& state)
{
  CBenchWorkspace& workspace = Workspace();
  for (auto _ : state)
  {
    workspace.Populate();
    state.PauseTiming();
    workspace.Release();
    state.ResumeTiming();
  }
}
BENCHMARK(WorkspaceFirstPopulation)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

void WorkspaceRefreshLoaded(benchmark::State& state)
{
  CBenchWorkspace& workspace = Workspace();
  workspace.Populate();
  workspace.Factory().Refresh(false);
  for (auto _ : state)
    workspace.Factory().Refresh(false);
  workspace.Release();
}
BENCHMARK(WorkspaceRefreshLoaded)->Unit(benchmark::kMillisecond);

// What any listing of the tree must do at least.
void RawTreeWalk(benchmark::State& state)
{
  const std::string strRoot = Workspace().Root();
  for (auto _ : state)
  {
    std::vector<std::string> aFolders{strRoot};
    size_t nEntries = 0;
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
        if (lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && n == 0 && pEntry->d_name[0] != '.')
          aFolders.push_back(strPath);
        ++nEntries;
      }
      closedir(pDir);
    }
    benchmark::DoNotOptimize(nEntries);
  }
}
BENCHMARK(RawTreeWalk)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WorkspaceRefreshLoaded", "RawTreeWalk", 1.5);

} // namespace
