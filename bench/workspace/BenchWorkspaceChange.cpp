// Changing workspace files against the plain work underneath, in the same
// run: IsFileChanged of 100,000 unchanged 1 KiB files by SHA-1 against
// reading and hashing the same bytes, and by size and time against lstat
// of the same paths; 10,000, 16,000 and 100,000 check-outs in one change
// proxy and one commit, the first against 10,000 row updates and 10,000
// chmod in one SQLite transaction;
// an update that brings 10,000 new 1 KiB revisions over loopback against
// writing the same files directly.

#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VCMSHA1Digest.h"
#include "VROReposView.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace KOLVEX;

// The counts of the targets; KOLVEX_BENCH_CHANGE_SCALE=N divides them for
// a quick look on a slow machine, and a smoke run divides them by 100.
int Scaled(int nCount)
{
  const char* pszScale = getenv("KOLVEX_BENCH_CHANGE_SCALE");
  const int nScale = pszScale != nullptr ? atoi(pszScale) : BENCH::IsSmokeRun() ? 100 : 1;
  return nScale > 1 ? nCount / nScale : nCount;
}

const int MANY = Scaled(100000);
const int CHECKOUTS = Scaled(10000);
const int NEW_FILES = Scaled(10000);
const size_t FILE_SIZE = 1024;
const uint32_t MANY_STREAM = 2;
const uint32_t NEW_STREAM = 3;

std::string Bytes(uint32_t nSeed)
{
  std::mt19937 generator(nSeed);
  std::string strBytes(FILE_SIZE, '\0');
  for (char& c : strBytes)
    c = static_cast<char>(generator() & 0xFF);
  return strBytes;
}

std::wstring Relative(int n)
{
  return L"d" + std::to_wstring(n / 1000) + L"/f" + std::to_wstring(n) + L".bin";
}

// The server with 100,000 files of 1 KiB in one stream and an empty one,
// user A logged in, a workspace of the first stream brought to its head.
class CSetting : public BENCH::CBenchServer
{
public:
  CSetting()
  {
    m_strBase = Home() + "/bench-change";
    mkdir(m_strBase.c_str(), 0700);
    mkdir((m_strBase + "/many").c_str(), 0700);
    mkdir((m_strBase + "/empty").c_str(), 0700);
    BENCH::WriteBytes(m_strBase + "/empty/start.txt", "start\n");
    for (int i = 0; i < MANY; ++i)
    {
      mkdir((m_strBase + "/many/d" + std::to_string(i / 1000)).c_str(), 0700);
      BENCH::WriteBytes(m_strBase + "/many/" + VCM::CString(Relative(i)).ToUTF8String(), Bytes(static_cast<uint32_t>(i)));
    }
    m_bReady = Start(m_strBase,
                     {"--repository", "demo:0x128082", "--import", std::to_string(MANY_STREAM) + ":" + m_strBase + "/many",
                      "--import", std::to_string(NEW_STREAM) + ":" + m_strBase + "/empty"},
                     std::chrono::seconds(300));
    m_tMany = m_bReady ? NewWorkspace(MANY_STREAM, "many-ws") : VRW::CWorkspacePtr();
    m_bReady = m_tMany.IsOk() && Update(m_tMany);
  }
  ~CSetting() override { m_tMany = VRW::CWorkspacePtr(); }

  VRW::CWorkspacePtr NewWorkspace(uint32_t nStream, const std::string& strName)
  {
    return CBenchServer::NewWorkspace(nStream, Folder(strName), strName);
  }
  std::string Folder(const std::string& strName) const { return m_strBase + "/" + strName; }
  VRW::CWorkspace& Many() { return *m_tMany.GetObject(); }

private:
  std::string m_strBase;
  VRW::CWorkspacePtr m_tMany;
};

CSetting& Setting()
{
  return BENCH::Setting<CSetting>();
}

bool Ready(benchmark::State& state)
{
  return Setting().Ready(state, "the local server did not serve the bench workspace");
}

// Every file of the workspace asked by its SHA-1; false when one counted as
// changed.
bool AllUnchangedByDigest(VRW::TObjectInvokeRef<VRW::CChangeProxy>& proxy)
{
  bool bAll = true;
  for (int i = 0; i < MANY; ++i)
  {
    VCM::CFilePath path(Relative(i));
    bAll = proxy->IsFileChanged(path, 2, nullptr) == VRW::frUnchanged && bAll;
  }
  return bAll;
}

void BM_IsFileChangedDigest(benchmark::State& state)
{
  if (!Ready(state))
    return;
  // Right after the get every file is racily clean, so the first content
  // comparison of each also writes its renewed stamp, once; a proxy of its
  // own does that before the timing, so that every timed pass compares
  // contents as the read-and-hash baseline reads them.
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> renewing = Setting().Many().GetChangeProxy(nullptr, true);
    if (!AllUnchangedByDigest(renewing))
      state.SkipWithError("an unchanged file counted as changed");
  }
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Setting().Many().GetChangeProxy(nullptr, true);
  // The proxy reads the snapshots at its first question, once.
  VCM::CFilePath first(Relative(0));
  proxy->IsFileChanged(first, 2, nullptr);
  for (auto _ : state)
    if (!AllUnchangedByDigest(proxy))
      state.SkipWithError("an unchanged file counted as changed");
}

void BM_ReadAndHash(benchmark::State& state)
{
  if (!Ready(state))
    return;
  std::vector<uint8_t> aBuffer(1 << 16);
  for (auto _ : state)
    for (int i = 0; i < MANY; ++i)
    {
      const std::string strPath = Setting().Folder("many-ws/") + VCM::CString(Relative(i)).ToUTF8String();
      const int nFd = open(strPath.c_str(), O_RDONLY);
      VCM::CSHA1Digest digest;
      ssize_t nRead = 0;
      while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
        digest.Update(aBuffer.data(), static_cast<size_t>(nRead));
      close(nFd);
      benchmark::DoNotOptimize(digest.Final());
    }
}

void BM_IsFileChangedSizeAndTime(benchmark::State& state)
{
  if (!Ready(state))
    return;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Setting().Many().GetChangeProxy(nullptr, true);
  // The proxy reads the snapshots at its first question, once.
  VCM::CFilePath first(Relative(0));
  proxy->IsFileChanged(first, 1, nullptr);
  // A file's snapshot is taken in the same tick of the clock that dated
  // its write, so right after the get every file is racily clean and the
  // quick test answers "maybe changed", after the same look at the disk it
  // makes for a file it can vouch for. The content comparison of the
  // benchmark before renews the stamps of the files it found unchanged,
  // so here the test vouches for them. Either answer is one of a listed
  // file; how many it could vouch for is reported beside the time.
  int64_t nUnchanged = 0;
  for (auto _ : state)
    for (int i = 0; i < MANY; ++i)
    {
      VCM::CFilePath path(Relative(i));
      const VRW::TFileResult eResult = proxy->IsFileChanged(path, 1, nullptr);
      if (eResult == VRW::frUnchanged)
        ++nUnchanged;
      else if (eResult != VRW::frContentsChanged)
        state.SkipWithError("a file of the workspace was not found in its snapshots");
    }
  state.counters["vouched"] =
    benchmark::Counter(static_cast<double>(nUnchanged) / static_cast<double>(state.iterations()));
}

void BM_Lstat(benchmark::State& state)
{
  if (!Ready(state))
    return;
  for (auto _ : state)
    for (int i = 0; i < MANY; ++i)
    {
      const std::string strPath = Setting().Folder("many-ws/") + VCM::CString(Relative(i)).ToUTF8String();
      struct stat info;
      benchmark::DoNotOptimize(lstat(strPath.c_str(), &info));
    }
}

// Out of line, so that a profile of the check-outs can leave it out.
__attribute__((noinline)) void UndoCheckOuts(int nCount)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> undo = Setting().Many().GetChangeProxy(nullptr, true);
  for (int i = 0; i < nCount; ++i)
  {
    VCM::CFilePath path(Relative(i));
    undo->UndoFileCheckout(path, true);
  }
  undo->Commit(false);
}

// Of as many files as the argument: 10,000; 16,000, about one message's
// id list; and all 100,000, which the server is told of in several, whose
// time per file should stay within 1.2 times that of 16,000.
void BM_CheckOutInOneCommit(benchmark::State& state)
{
  if (!Ready(state))
    return;
  const int nCount = static_cast<int>(state.range(0));
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Setting().Many().GetChangeProxy(nullptr, true);
    for (int i = 0; i < nCount; ++i)
    {
      VCM::CFilePath path(Relative(i));
      if (proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        state.SkipWithError("a check-out was refused");
    }
    if (proxy->Commit(false))
      state.SkipWithError("the commit failed");
    state.PauseTiming();
    UndoCheckOuts(nCount);
    state.ResumeTiming();
  }
  state.counters["files/s"] =
    benchmark::Counter(static_cast<double>(state.iterations() * nCount), benchmark::Counter::kIsRate);
}

void BM_RowUpdatesAndChmod(benchmark::State& state)
{
  if (!Ready(state))
    return;
  sqlite3* pDB = nullptr;
  sqlite3_open(Setting().Folder("rows.db").c_str(), &pDB);
  sqlite3_exec(pDB, "CREATE TABLE IF NOT EXISTS row (id INTEGER PRIMARY KEY, checked_out INTEGER, path TEXT)", nullptr,
               nullptr, nullptr);
  sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < CHECKOUTS; ++i)
    sqlite3_exec(pDB, ("INSERT OR REPLACE INTO row VALUES (" + std::to_string(i) + ", 0, 'x')").c_str(), nullptr,
                 nullptr, nullptr);
  sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* pUpdate = nullptr;
  sqlite3_prepare_v2(pDB, "UPDATE row SET checked_out = ?1 WHERE id = ?2", -1, &pUpdate, nullptr);
  int nFlag = 1;
  for (auto _ : state)
  {
    sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < CHECKOUTS; ++i)
    {
      sqlite3_bind_int(pUpdate, 1, nFlag);
      sqlite3_bind_int(pUpdate, 2, i);
      sqlite3_step(pUpdate);
      sqlite3_reset(pUpdate);
      const std::string strPath = Setting().Folder("many-ws/") + VCM::CString(Relative(i)).ToUTF8String();
      chmod(strPath.c_str(), nFlag != 0 ? 0644 : 0444);
    }
    sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr);
    nFlag = 1 - nFlag;
  }
  state.counters["files/s"] =
    benchmark::Counter(static_cast<double>(state.iterations() * CHECKOUTS), benchmark::Counter::kIsRate);
  sqlite3_finalize(pUpdate);
  sqlite3_close(pDB);
  for (int i = 0; i < CHECKOUTS; ++i)
    chmod((Setting().Folder("many-ws/") + VCM::CString(Relative(i)).ToUTF8String()).c_str(), 0444);
}

// Another workspace submits 10,000 new files; the measured update brings
// them into a third.
void BM_UpdateNewRevisions(benchmark::State& state)
{
  if (!Ready(state))
    return;
  // Counts on across repetitions: each run's workspaces, folder and bytes
  // must be new to the server and the disk.
  static int nRun = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    const std::string strRun = std::to_string(nRun++);
    VRW::CWorkspacePtr source = Setting().NewWorkspace(NEW_STREAM, "new-source" + strRun);
    VRW::CWorkspacePtr target = Setting().NewWorkspace(NEW_STREAM, "new-target" + strRun);
    if (!source.IsOk() || !target.IsOk() || !Setting().Update(source) || !Setting().Update(target))
    {
      state.SkipWithError("the workspaces could not be made");
      return;
    }
    const std::string strRoot = Setting().Folder("new-source" + strRun);
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = source->GetChangeProxy(nullptr, true);
    mkdir((strRoot + "/r" + strRun).c_str(), 0755);
    for (int i = 0; i < NEW_FILES; ++i)
    {
      const std::string strName = "r" + strRun + "/n" + std::to_string(i) + ".bin";
      BENCH::WriteBytes(strRoot + "/" + strName, Bytes(static_cast<uint32_t>(1000000 + i + nRun * NEW_FILES)));
    }
    VCM::CFilePath folder(VCM::CString::FromUTF8Strict("r" + strRun));
    proxy->AddFolder(folder, VCM::CString(), false);
    for (int i = 0; i < NEW_FILES; ++i)
    {
      VCM::CFilePath path(VCM::CString::FromUTF8Strict("r" + strRun + "/n" + std::to_string(i) + ".bin"));
      proxy->AddFile(path, true, nullptr, true, VCM::CString(), VCM::CString());
    }
    VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().View().GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
      proxy->Commit(false) || !view.IsOk() ? VRW::TObjectInvokeRef<VRO::CSubmitState>()
                                           : view->BeginSubmit(source, VCM::CString());
    if (!submit.IsOk() || submit->SubmitToServer(L"new files", nullptr))
    {
      state.SkipWithError("the submit failed");
      return;
    }
    submit->Release();
    state.ResumeTiming();
    if (!Setting().Update(target))
      state.SkipWithError("the update failed");
  }
  state.counters["files/s"] =
    benchmark::Counter(static_cast<double>(state.iterations() * NEW_FILES), benchmark::Counter::kIsRate);
}

void BM_WriteFilesDirectly(benchmark::State& state)
{
  if (!Ready(state))
    return;
  // Counts on across repetitions, so that every run writes into a new folder.
  static int nRun = 0;
  for (auto _ : state)
  {
    const std::string strFolder = Setting().Folder("direct" + std::to_string(nRun++));
    mkdir(strFolder.c_str(), 0755);
    for (int i = 0; i < NEW_FILES; ++i)
      BENCH::WriteBytes(strFolder + "/n" + std::to_string(i) + ".bin", Bytes(static_cast<uint32_t>(1000000 + i)), 0444);
  }
  state.counters["files/s"] =
    benchmark::Counter(static_cast<double>(state.iterations() * NEW_FILES), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_IsFileChangedDigest)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_ReadAndHash)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_IsFileChangedSizeAndTime)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_Lstat)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_CheckOutInOneCommit)
  ->Arg(CHECKOUTS)
  ->Arg(Scaled(16000))
  ->Arg(MANY)
  ->Unit(benchmark::kMillisecond)
  ->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_RowUpdatesAndChmod)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2));
BENCHMARK(BM_UpdateNewRevisions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteFilesDirectly)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KOLVEX_BENCH_RATIO("BM_IsFileChangedDigest", "BM_ReadAndHash", 1.5);
KOLVEX_BENCH_RATIO("BM_IsFileChangedSizeAndTime", "BM_Lstat", 2.0);
KOLVEX_BENCH_RATIO("BM_CheckOutInOneCommit", "BM_RowUpdatesAndChmod", 3.0);
KOLVEX_BENCH_RATIO("BM_UpdateNewRevisions", "BM_WriteFilesDirectly", 4.0);
