// Save As of a stream file of 64 MiB, the stream file node's save of its
// revision to the path its dialog gave, against the workspace's fetch of
// the same revision (CWorkspace::GetFileRevisionFile) in the same run: at
// most 1.5 times as long. The dialog is left out: building the toolkit's
// file chooser alone takes 50 to 150 ms on a loaded machine, and no user
// answers it sooner. Both bring every byte from the local server and check
// it against its digest; the workspace's fetch is made by a new workspace
// each time (made outside the timing), so that its content store never
// holds the bytes already.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_TEST = 3;
// The shift turns MiB into bytes: 64 gives 67,108,864, and the smoke run's 1 gives 1,048,576. Both
// benchmarks check their result against this size.
const size_t FILE_SIZE = (BENCH::IsSmokeRun() ? 1u : 64u) << 20;

class CStreamFileSetting : public BENCH::CSharedSetting
{
public:
  CStreamFileSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // The import folder is written before the server starts, because its path is part of the
    // server's command line.
    if (!WriteImport())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--import", std::to_string(DEMO_TEST) + ":" + m_tFolder.Path() + "/import"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    // The order of the && chain matters: Connect needs the port, and FindFile uses the node and
    // the view that Connect stores. m_bReady stays false if any of them fails.
    m_bReady = m_pServer->Port() != 0 && Connect() && FindFile();
  }
  ~CStreamFileSetting() override { m_pServer.reset(); }

  bool IsReady() const { return m_bReady; }
  VWX::CStreamFileNode* File() const { return m_pFile; }
  VRO::CReposViewProxy* View() const { return m_pView; }
  const std::string& Dir() const { return m_tFolder.Path(); }

  // A workspace of the stream that has fetched nothing, in a folder of its
  // own; an empty reference when the server refuses.
  VRW::TObjectRef<VRW::CWorkspace> NewWorkspace()
  {
    // The counter rises before use, so the first call gets folder ws1 and workspace name W1, the
    // next ws2 and W2, and no two calls share a folder.
    const std::string strFolder = m_tFolder.Path() + "/ws" + std::to_string(++m_nWorkspaces);
    ::mkdir(strFolder.c_str(), 0700);
    VCM::CArray<VCM::CFilePath> aStream, aLocal;
    // One mapping is enough: the empty stream path, paired by position with the new local folder.
    aStream.Add(VCM::CFilePath(L""));
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
    VRO::CWorkspaceEnum* pWorkspaces = m_pView->GetWorkspaceEnum();
    uint32_t nID = 0;
    // nID is used only after AddWorkspace has succeeded; on failure the caller gets an empty
    // reference and finds out through IsOk.
    if (pWorkspaces == nullptr ||
        !pWorkspaces->AddWorkspace(DEMO_TEST, 0, L"/demo/demo_test", aStream, aLocal, &nID, false, false, false,
                                   VCM::CString(wxString::Format(L"W%d", m_nWorkspaces)), false, false))
      return VRW::TObjectRef<VRW::CWorkspace>();
    return pWorkspaces->GetWorkspaceByID(nID);
  }

private:
  bool WriteImport()
  {
    const std::string strImport = m_tFolder.Path() + "/import";
    ::mkdir(strImport.c_str(), 0700);
    std::vector<char> aBytes(FILE_SIZE);
    // The fixed seed gives the same bytes in every run. Each char keeps the low 8 bits of one
    // generated number, so the content has no pattern that compression could shorten.
    std::mt19937 random(7);
    for (char& c : aBytes)
      c = static_cast<char>(random());
    std::ofstream file(strImport + "/big.bin", std::ios::binary);
    file.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
    return static_cast<bool>(file);
  }
  bool Connect()
  {
    if (!m_tLogin.LogIn(m_pServer->Port()))
      return false;
    m_pNode = m_tLogin.Node();
    m_pView = m_tLogin.View();
    return true;
  }
  bool FindFile()
  {
    // The stream node is reached through the login's own connection node, not through a factory
    // made for the benchmark, so this setting keeps no node factory of its own.
    VWX::CReposNode* pRepos = static_cast<VWX::CReposNode*>(m_pNode->GetConnectionFactory()->GetReposNode(m_pView));
    VWX::CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    VWX::CNode* pStream =
      pFactory != nullptr ? static_cast<VWX::CStreamNode*>(pFactory->GetStreamNode(DEMO_TEST)) : nullptr;
    if (pStream == nullptr)
      return false;
    pStream->Refresh(0, true, false);
    // The children are those the refresh above listed. The type is tested before the static_cast,
    // and m_pFile stays null when big.bin is not among them, which makes the setting unready.
    for (int n = 0; n < pStream->GetChildren().GetCount(); ++n)
      if (pStream->GetChildren()[n].GetType() == VWX::NODE_TYPE_STREAM_FILE &&
          pStream->GetChildren()[n]->GetTreeTxt() == VCM::CString(L"big.bin"))
        m_pFile = static_cast<VWX::CStreamFileNode*>(static_cast<VWX::CNode*>(pStream->GetChildren()[n]));
    return m_pFile != nullptr;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-streamsave"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  // These three are borrowed pointers: the first two come from the login and the third from the
  // node tree, and nothing here deletes them.
  VWX::CConnectionNode* m_pNode = nullptr;
  VRO::CReposViewProxy* m_pView = nullptr;
  VWX::CStreamFileNode* m_pFile = nullptr;
  int m_nWorkspaces = 0;
  bool m_bReady = false;
};

// A missing file gives -1, which can't equal FILE_SIZE, so the callers' size test covers a file
// that was not written at all.
off_t SizeOf(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 ? info.st_size : -1;
}

void BM_StreamFileSaveAs(benchmark::State& state)
{
  CStreamFileSetting& setting = BENCH::Setting<CStreamFileSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, its imported file or the file's node could not be set up");
    return;
  }
  const std::string strTarget = setting.Dir() + "/saved.bin";
  for (auto _ : state)
  {
    // The result is only kept from being optimized away; whether the save worked is judged by the
    // size of the file on disk, with the timer paused.
    benchmark::DoNotOptimize(setting.File()->SaveRevisionTo(VCM::CString::FromUTF8Strict(strTarget)));
    state.PauseTiming();
    if (SizeOf(strTarget) != static_cast<off_t>(FILE_SIZE))
      state.SkipWithError("the saved file is not whole");
    // Removing the file makes the next iteration create it again, and keeps the size test from
    // passing on an earlier save.
    std::remove(strTarget.c_str());
    state.ResumeTiming();
  }
}

void BM_WorkspaceFetchOfTheSameRevision(benchmark::State& state)
{
  CStreamFileSetting& setting = BENCH::Setting<CStreamFileSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, its imported file or the file's node could not be set up");
    return;
  }
  // The fetch takes the file ID and head revision from the same node the other benchmark saves, so
  // both move the same content.
  const VRO::TFile& file = setting.File()->GetRecord();
  for (auto _ : state)
  {
    state.PauseTiming();
    VRW::TObjectRef<VRW::CWorkspace> workspace = setting.NewWorkspace();
    const std::string strTemp = setting.Dir() + "/fetch";
    // The target folder is emptied outside the timing, so big.bin can only come from this
    // iteration's fetch. remove_all accepts a folder that does not exist yet, as in the first
    // iteration.
    std::filesystem::remove_all(strTemp);
    ::mkdir(strTemp.c_str(), 0700);
    state.ResumeTiming();
    VCM::CFilePath out;
    VDB::TMIMERecord type;
    // An empty workspace reference makes bDone false without a call, and the test below reports it
    // like a failed fetch.
    const bool bDone = workspace.IsOk() && workspace.GetObject()->GetFileRevisionFile(
                                             DEMO_TEST, file.nID, file.nHeadRevision, VCM::CFilePath(L"big.bin"), out,
                                             VCM::CFilePath(wxString::FromUTF8(strTemp)), type, false);
    state.PauseTiming();
    if (!bDone || SizeOf(strTemp + "/big.bin") != static_cast<off_t>(FILE_SIZE))
      state.SkipWithError("the workspace's fetch failed");
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StreamFileSaveAs)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_WorkspaceFetchOfTheSameRevision)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

// Both names end in the iteration count set above and have to follow it. If the fetch takes 200
// ms, the save may take up to 300 ms.
KOLVEX_BENCH_RATIO("BM_StreamFileSaveAs/iterations:5", "BM_WorkspaceFetchOfTheSameRevision/iterations:5", 1.5);
