// The consistency check of a whole workspace of 100,000 controlled files of
// 1 KiB in 1,000 folders, 1 % of them changed outside the client (500
// edited, 250 deleted, 250 new), new, edited and missing files asked for
// with ten exclude patterns: unforced against the same run's raw walk
// (readdir and lstat of every entry) plus reading the workspace database's
// records of the same folders, at most twice as long; forced against that
// walk plus the SHA-1 of every file's bytes, at most 1.5 times.

#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VCMSHA1Digest.h"
#include "VDBIterator.h"
#include "VRWConsistencyCheck.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace KOLVEX;

const int FILES = BENCH::IsSmokeRun() ? 2000 : 100000;
const int PER_FOLDER = 100;
const int EDITED = FILES / 200;
const int DELETED = FILES / 400;
const int ADDED = FILES / 400;
const size_t FILE_SIZE = 1024;
const uint32_t STREAM = 2;

std::string Relative(int n)
{
  return "d" + std::to_string(n / PER_FOLDER) + "/f" + std::to_string(n) + ".txt";
}

std::string Bytes(int n, char cFill)
{
  std::string strBytes = std::to_string(n) + ":";
  strBytes.resize(FILE_SIZE, cFill);
  return strBytes;
}

VCM::CArray<VCM::CFilePath> Excludes()
{
  VCM::CArray<VCM::CFilePath> aExcludes;
  for (const wchar_t* pszPattern : {L"**/*.o", L"**/*.obj", L"**/*.tmp", L"**/*~", L"**/build/**", L"**/.cache/**",
                                    L"**/*.swp", L"**/core", L"**/*.log", L"**/out/**"})
    aExcludes.Add(VCM::CFilePath(pszPattern));
  return aExcludes;
}

// The server with the files imported into demo_dev, a workspace brought to
// its head, then the changes made on its disk.
class CCheckSetting : public BENCH::CBenchServer
{
public:
  CCheckSetting()
  {
    const std::string strBase = Home() + "/bench-check";
    const std::string strTree = strBase + "/tree";
    mkdir(strBase.c_str(), 0700);
    mkdir(strTree.c_str(), 0700);
    for (int i = 0; i < FILES; ++i)
    {
      if (i % PER_FOLDER == 0)
        mkdir((strTree + "/d" + std::to_string(i / PER_FOLDER)).c_str(), 0700);
      BENCH::WriteBytes(strTree + "/" + Relative(i), Bytes(i, 'a'));
    }
    m_bReady = Start(strBase, {"--repository", "demo:0x128082", "--import", std::to_string(STREAM) + ":" + strTree},
                     std::chrono::seconds(600));
    m_strFolder = strBase + "/ws";
    m_tWorkspace = m_bReady ? NewWorkspace(STREAM, m_strFolder, "check-ws") : VRW::CWorkspacePtr();
    m_bReady = m_tWorkspace.IsOk() && Update(m_tWorkspace);
    if (m_bReady)
      Change();
  }
  ~CCheckSetting() override { m_tWorkspace = VRW::CWorkspacePtr(); }

  VRW::CWorkspace& Workspace() { return *m_tWorkspace.GetObject(); }
  const std::string& Folder() const { return m_strFolder; }

private:
  // Spread over the folders: every 200th file edited, the 250 after
  // others deleted, and as many new files beside them.
  void Change()
  {
    const int nStep = FILES / EDITED;
    for (int i = 0; i < EDITED; ++i)
    {
      const std::string strPath = m_strFolder + "/" + Relative(i * nStep);
      chmod(strPath.c_str(), 0644);
      BENCH::WriteBytes(strPath, Bytes(i * nStep, 'b'));
    }
    for (int i = 0; i < DELETED; ++i)
      unlink((m_strFolder + "/" + Relative(i * nStep * 2 + 1)).c_str());
    for (int i = 0; i < ADDED; ++i)
      BENCH::WriteBytes(m_strFolder + "/d" + std::to_string(i * nStep * 2 / PER_FOLDER) + "/new" + std::to_string(i) +
                          ".txt",
                        Bytes(i, 'n'));
    // Past the clock's tick of the last write, a first look renews the
    // stamps the get wrote in the tick of each file, as any user's first
    // check after an update would.
    usleep(50 * 1000);
    VRW::CConsistencyCheck check{m_tWorkspace};
    VCM::CArray<VCM::CFilePath> aAll;
    aAll.Add(VCM::CFilePath());
    check.Analyse(aAll, 7, true, VCM::CArray<VCM::CFilePath>(), VCM::CArray<VCM::CFilePath>());
  }

  std::string m_strFolder;
  VRW::CWorkspacePtr m_tWorkspace;
};

CCheckSetting& Setting()
{
  return BENCH::Setting<CCheckSetting>();
}

void Analyse(benchmark::State& state, bool bUnforced)
{
  CCheckSetting& setting = Setting();
  if (!setting.Ready(state, "the local server did not serve the bench workspace"))
    return;
  VRW::CConsistencyCheck check{VRW::CWorkspacePtr(&setting.Workspace())};
  VCM::CArray<VCM::CFilePath> aAll;
  aAll.Add(VCM::CFilePath());
  const VCM::CArray<VCM::CFilePath> aExcludes = Excludes();
  for (auto _ : state)
    if (!check.Analyse(aAll, 1 | 2 | 4, bUnforced, VCM::CArray<VCM::CFilePath>(), aExcludes))
      state.SkipWithError("the analysis was refused");
  if (check.m_aEditedFiles.GetCount() != EDITED || check.m_aMissingFiles.GetCount() != DELETED ||
      check.m_aNewFiles.GetCount() != ADDED)
    state.SkipWithError("the analysis did not find the changes made");
}

void BM_ConsistencyUnforced(benchmark::State& state)
{
  Analyse(state, true);
}

void BM_ConsistencyForced(benchmark::State& state)
{
  Analyse(state, false);
}

// readdir and lstat of every entry below the folder; with bHash the SHA-1
// of every plain file's bytes too.
int64_t Walk(const std::string& strFolder, bool bHash, std::vector<uint8_t>& aBuffer)
{
  int64_t nEntries = 0;
  DIR* pDir = opendir(strFolder.c_str());
  if (pDir == nullptr)
    return 0;
  while (dirent* pEntry = readdir(pDir))
  {
    const std::string strName = pEntry->d_name;
    if (strName == "." || strName == "..")
      continue;
    const std::string strPath = strFolder + "/" + strName;
    struct stat info;
    if (lstat(strPath.c_str(), &info) != 0)
      continue;
    ++nEntries;
    if (S_ISDIR(info.st_mode))
      nEntries += Walk(strPath, bHash, aBuffer);
    else if (bHash && S_ISREG(info.st_mode))
    {
      const int nFd = open(strPath.c_str(), O_RDONLY | O_NOFOLLOW);
      VCM::CSHA1Digest digest;
      ssize_t nRead = 0;
      while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
        digest.Update(aBuffer.data(), static_cast<size_t>(nRead));
      close(nFd);
      benchmark::DoNotOptimize(digest.Final());
    }
  }
  closedir(pDir);
  return nEntries;
}

// The folder and file records of every folder below the root.
int64_t ReadRecords(VRW::CWSDatabase& db, uint32_t nFolderID)
{
  int64_t nRecords = 0;
  std::vector<uint32_t> aChildren;
  {
    VDB::CIterator<VDB::TFolderRecord> it(db.GetFolderTable(), 1, nullptr);
    VDB::TFolderRecord folder;
    folder.nParentID = nFolderID;
    it.SetKeyFilter(&folder, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&folder, false); b; b = it.GetNext(&folder, false))
      aChildren.push_back(folder.nID);
  }
  VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 1, nullptr);
  VDB::TFileRecord file;
  file.FolderID = nFolderID;
  it.SetKeyFilter(&file, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
    ++nRecords;
  for (uint32_t nChild : aChildren)
    nRecords += 1 + ReadRecords(db, nChild);
  return nRecords;
}

void WalkAndRecords(benchmark::State& state, bool bHash)
{
  CCheckSetting& setting = Setting();
  if (!setting.Ready(state, "the local server did not serve the bench workspace"))
    return;
  std::vector<uint8_t> aBuffer(1 << 16);
  VRW::CWorkspace& workspace = setting.Workspace();
  int64_t nEntries = 0;
  for (auto _ : state)
    nEntries = Walk(setting.Folder(), bHash, aBuffer) + ReadRecords(*workspace.GetDB(), workspace.GetRootFolderID());
  state.counters["entries"] = static_cast<double>(nEntries);
}

void BM_WalkAndRecords(benchmark::State& state)
{
  WalkAndRecords(state, false);
}

void BM_WalkRecordsAndHashes(benchmark::State& state)
{
  WalkAndRecords(state, true);
}

BENCHMARK(BM_ConsistencyUnforced)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_WalkAndRecords)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_ConsistencyForced)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_WalkRecordsAndHashes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_RATIO("BM_ConsistencyUnforced", "BM_WalkAndRecords", 2.0);
KOLVEX_BENCH_RATIO("BM_ConsistencyForced", "BM_WalkRecordsAndHashes", 1.5);
