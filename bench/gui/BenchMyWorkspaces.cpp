// The Workspaces page over 2,000 workspaces of one repository, with the
// changes count switched off and the notice about many workspaces answered
// for good: the page's text made from the rows of the My Workspaces node's
// children (sorted, filled into the templates, the tables and the page)
// against writing the same 2,000 filled rows into one reserved string, at
// most three times as long, with the gathering of the rows from the nodes
// reported beside it; and the node's refresh (the workspace list walked, each
// root node got, the children merged) against walking the list and getting
// each root node alone, at most twice as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnectDB.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDlgConfig.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXMyWorkspacesPageText.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <wx/filesys.h>
#include <wx/txtstrm.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

using namespace KOLVEX;

const int WORKSPACES = BENCH::IsSmokeRun() ? 60 : 2000;
const uint32_t DEMO_DEV = 2;
const wchar_t* const TEMPLATES[] = {L"MyWorkspaces.html", L"MyWorkspaces_Table.html", L"MyWorkspaces_Header.html",
                                    L"MyWorkspaces_Row.html", L"home_gettingstarted.htm"};

class CMyWorkspacesSetting : public BENCH::CSharedSetting
{
public:
  CMyWorkspacesSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VRO::COptionsConfig().SetShowChangesCountInWS(false);
    const VWX::CDlgConfig tNotice(VCM::CString(L"MsgUncheckShowWSChanges"), 0, 0);
    tNotice.Write(L"show", false);
    tNotice.Write(L"retcode", static_cast<long>(wxID_OK));
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    m_bReady = m_pFactory != nullptr && AddWorkspaces() && ReadTemplates();
    if (m_bReady)
      Node().Refresh(0, true, false);
  }
  ~CMyWorkspacesSetting() override
  {
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CReposNodeFactory& Factory() { return *m_pFactory; }
  VWX::CMyWorkspacesNode& Node() { return *static_cast<VWX::CMyWorkspacesNode*>(m_pFactory->GetMyWorkspacesNode()); }
  VCM::CString Template(const wchar_t* pszName) const
  {
    const auto it = m_mapTemplates.find(pszName);
    return it != m_mapTemplates.end() ? it->second : VCM::CString();
  }

private:
  bool AddWorkspaces()
  {
    VRO::CWorkspaceEnum* pWorkspaces = m_tLogin.View()->GetWorkspaceEnum();
    for (int i = 0; pWorkspaces != nullptr && i < WORKSPACES; ++i)
    {
      const std::string strFolder = m_tFolder.Path() + "/ws" + std::to_string(i);
      ::mkdir(strFolder.c_str(), 0700);
      VCM::CArray<VCM::CFilePath> aStream, aLocal;
      aStream.Add(VCM::CFilePath(L""));
      aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
      uint32_t nID = 0;
      if (!pWorkspaces->AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStream, aLocal, &nID, false, false, false,
                                     wxString::Format(L"workspace %d", i), false, false))
        return false;
    }
    return pWorkspaces != nullptr;
  }
  // Read once, as the page's reader would from the archive.
  bool ReadTemplates()
  {
    VWX::CApplication* pApp = VWX::CApplication::GetInstance();
    wxFileSystem tFiles;
    for (const wchar_t* pszName : TEMPLATES)
    {
      std::unique_ptr<wxFSFile> pFile(
        pApp != nullptr ? tFiles.OpenFile(pApp->GetResourceArchivePath() + L"html/" + pszName) : nullptr);
      if (pFile == nullptr || pFile->GetStream() == nullptr)
        return false;
      wxTextInputStream tText(*pFile->GetStream());
      wxString strJoined;
      while (pFile->GetStream()->IsOk())
        strJoined += tText.ReadLine();
      m_mapTemplates[pszName] = strJoined;
    }
    return true;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-myws"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  std::map<std::wstring, VCM::CString> m_mapTemplates;
  bool m_bReady = false;
};

CMyWorkspacesSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CMyWorkspacesSetting>(state,
                                                   "the server, its workspaces or the templates could not be set up");
}

// The rows gathered once from the node: the page's text is measured, which
// the gathering (each row's texts read from its node) precedes.
void BM_MyWorkspacesPageText(benchmark::State& state)
{
  CMyWorkspacesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  const VWX::CMyWorkspacesPageText tText([pSetting](const wchar_t* pszName) { return pSetting->Template(pszName); });
  const VWX::CMyWorkspacesPageText::TContent tContent = pSetting->Node().GetPageContent(wxID_ANY);
  size_t nLength = 0;
  for (auto _ : state)
  {
    nLength = tText.Build(tContent).length();
    benchmark::DoNotOptimize(nLength);
  }
  state.counters["chars"] = static_cast<double>(nLength);
}

// The gathering on its own, reported beside the page.
void BM_MyWorkspacesPageRows(benchmark::State& state)
{
  CMyWorkspacesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  // The first gathering computes each workspace's state once for the
  // node's life.
  size_t nRows = pSetting->Node().GetPageContent(wxID_ANY).aWorkspaces.size();
  for (auto _ : state)
  {
    nRows = pSetting->Node().GetPageContent(wxID_ANY).aWorkspaces.size();
    benchmark::DoNotOptimize(nRows);
  }
  state.counters["rows"] = static_cast<double>(nRows);
}

// What any page of these rows must do at least: write each filled row once.
void BM_MyWorkspacesRowsWritten(benchmark::State& state)
{
  CMyWorkspacesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  const VCM::CString strRow = pSetting->Template(L"MyWorkspaces_Row.html");
  std::vector<VCM::CString> aRows;
  size_t nTotal = 0;
  for (const VWX::CMyWorkspacesPageText::TWorkspace& tWorkspace : pSetting->Node().GetPageContent(wxID_ANY).aWorkspaces)
  {
    aRows.push_back(VWX::CMyWorkspacesPageText::AddWSRow(strRow, tWorkspace, true));
    nTotal += aRows.back().length();
  }
  for (auto _ : state)
  {
    wxString strPage;
    strPage.reserve(nTotal);
    for (const VCM::CString& strFilled : aRows)
      strPage += strFilled;
    benchmark::DoNotOptimize(strPage.length());
  }
  state.counters["rows"] = static_cast<double>(aRows.size());
}

void BM_MyWorkspacesNodeRefresh(benchmark::State& state)
{
  CMyWorkspacesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
    pSetting->Node().Refresh(0, true, false);
  state.counters["children"] = pSetting->Node().GetChildren().GetCount();
}

// What any list of the workspaces must do at least: walk them and get each
// one's root node.
void BM_WorkspaceListRootNodes(benchmark::State& state)
{
  CMyWorkspacesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nRoots = 0;
  for (auto _ : state)
  {
    VCM::CArray<VWX::CNodePtr> aRoots;
    pSetting->Factory().AppendWorkspaceRoots(aRoots);
    nRoots = aRoots.GetCount();
    benchmark::DoNotOptimize(nRoots);
  }
  state.counters["roots"] = nRoots;
}

BENCHMARK(BM_MyWorkspacesPageText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyWorkspacesPageRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyWorkspacesRowsWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyWorkspacesNodeRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkspaceListRootNodes)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("BM_MyWorkspacesPageText", "BM_MyWorkspacesRowsWritten", 3.0);
KOLVEX_BENCH_RATIO("BM_MyWorkspacesNodeRefresh", "BM_WorkspaceListRootNodes", 2.0);
