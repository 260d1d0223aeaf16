#pragma once
// User A of the demo repository logged in to the local server, with the
// connection database open and the repository's view online: what a
// workspace of this client needs to be made, listed and filled.

#include "HandshakeFixture.h"
#include "PathExists.h"

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROWorkspaceCalls.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

class WorkspaceTest : public HandshakeTest
{
protected:
  static constexpr unsigned int DEMO_DEV = 2;

  ~WorkspaceTest() override
  {
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  }

  // Users A and B, the demo seed with the repository flags of the tests.
  // More --add-user options in args take their passwords from strMoreInput.
  void Start(const std::string& strUser = "A", std::vector<std::string> args = {},
             const std::string& strMoreInput = "")
  {
    const std::vector<std::string> fixed = {"--seed-demo", "--repository", "demo:0x128082", "--add-user", "A",
                                            "--add-user", "B"};
    args.insert(args.begin(), fixed.begin(), fixed.end());
    m_pServer = StartServer("server", args, "pwA\npwB\n" + strMoreInput);
    Connect(strUser);
  }

  void Connect(const std::string& strUser)
  {
    MakeConnection();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetRegistered(false);
    const VCM::CString strName(strUser.c_str(), wxConvUTF8);
    const VCM::CString strPassword = VCM::CString(L"pw") + strName;
    Register(m_pServer->Port(), 3, strName.wc_str());
    m_tProxy.m_tInfo.SetPassword(strPassword);
    ASSERT_TRUE(m_tConnection->Connect(true) &&
                m_tConnection->Authenticate(L"workstation", strName.wc_str(), strPassword.wc_str()));
    ASSERT_TRUE(PollUntil([this] { return m_tConnection->GetUserRepos().GetCount() > 0; }));
    m_pView = NewDemoView();
  }

  // A repository view of demo for the first registration, online.
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> NewDemoView()
  {
    VDB::TUserReposRecord record;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(new VRO::CReposViewProxy(&m_tProxy, record));
    view->GoOnline();
    return view;
  }

  VRO::CWorkspaceEnum& Workspaces() { return *m_pView->GetWorkspaceEnum(); }

  // A workspace of demo_dev with one map, the whole stream in the folder.
  uint32_t AddMain(const std::string& strFolder, bool bInHome = false, const wchar_t* pszName = L"Main")
  {
    VCM::CArray<VCM::CFilePath> aLocalFolders;
    aLocalFolders.Add(VCM::CFilePath(VCM::CString(strFolder.c_str(), wxConvUTF8)));
    VCM::CArray<VCM::CFilePath> aStreamPaths;
    aStreamPaths.Add(VCM::CFilePath());
    uint32_t nID = 0;
    if (!Workspaces().AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStreamPaths, aLocalFolders, &nID, false, bInHome, false,
                                   pszName, false, false))
      return 0;
    return nID;
  }

  // The IDs of the server's registry rows of the user in demo.
  std::vector<uint32_t> ServerRows()
  {
    std::vector<uint32_t> aIDs;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    if (!view.IsOk())
      return aIDs;
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    EXPECT_EQ(VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords), 0u);
    for (const auto& record : aRecords)
      aIDs.push_back(record.id);
    return aIDs;
  }

  std::vector<uint32_t> MappingRows()
  {
    std::vector<uint32_t> aIDs;
    VRW::TObjectRef<VRW::CWorkspace> workspace;
    for (bool b = Workspaces().GetFirst(workspace); b; b = Workspaces().GetNext(workspace))
      aIDs.push_back(workspace.GetObject()->GetWorkspaceID());
    return aIDs;
  }

  static VCM::CArray<VCM::CFilePath> Paths(const std::vector<std::string>& aPaths)
  {
    VCM::CArray<VCM::CFilePath> aResult;
    for (const std::string& strPath : aPaths)
      aResult.Add(VCM::CFilePath(wxString::FromUTF8(strPath)));
    return aResult;
  }

  // A workspace of demo_dev with the maps as given, in the order the
  // registry takes them; 0 when refused.
  uint32_t AddMaps(const std::vector<std::string>& aStream, const std::vector<std::string>& aLocal,
                   bool bHistoric = false, bool bMonitor = false, int nLineEnding = 0)
  {
    uint32_t nID = 0;
    if (!Workspaces().AddWorkspace(DEMO_DEV, nLineEnding, L"/demo/demo_dev", Paths(aStream), Paths(aLocal), &nID,
                                   bHistoric, false, false, L"Main", false, bMonitor))
      return 0;
    return nID;
  }

  // The workspace brought to the stream's head by the repository view.
  bool UpdateWorkspace(VRW::TObjectRef<VRW::CWorkspace>& workspace, int nMode, VCM::CArray<VCM::CString>& aConflicts)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    return view.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(workspace), nMode, aConflicts, true);
  }

  // The logged-in user makes the folder of a stream hold exactly what a
  // folder of a stream held at a changeset (0: latest): one new changeset.
  unsigned Clobber(unsigned int nFrom, unsigned int nChangeset, const wchar_t* pszFrom, unsigned int nInto,
                   const wchar_t* pszInto)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
      view.IsOk() ? view->BeginSubmit(VRW::CWorkspacePtr(), L"") : VRW::TObjectInvokeRef<VRO::CSubmitState>();
    EXPECT_TRUE(submit.IsOk());
    if (!submit.IsOk())
      return 0xFF;
    unsigned int nNew = 0;
    const unsigned nResult =
      submit->ClobberStreamFolder(nNew, L"Changed elsewhere", nFrom, nChangeset, VCM::CFilePath(pszFrom), nInto,
                                  VCM::CFilePath(pszInto), true, L"", VCM::CArray<unsigned int>());
    submit->Release();
    return nResult;
  }

  static std::string ReadFile(const std::string& strPath)
  {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  // The temporary files of a get (".kolvex-get-*") anywhere below the
  // folder, none when it is missing.
  static std::vector<std::string> GetLeftovers(const std::string& strFolder)
  {
    std::vector<std::string> aFound;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(strFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
      if (it->path().filename().string().rfind(".kolvex-get-", 0) == 0)
        aFound.push_back(it->path().string());
    return aFound;
  }

  // A fresh folder of the test's own.
  std::string NewFolder(const std::string& strName)
  {
    const std::string strPath = m_tDir.File(strName);
    mkdir(strPath.c_str(), 0755);
    return strPath;
  }

  static bool Exists(const std::string& strPath) { return TEST::PathExists(strPath); }
  static unsigned Mode(const std::string& strPath)
  {
    struct stat info;
    return lstat(strPath.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
  }

  VRM::CConnectDB m_db{VCM::CFilePath()};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_pView;
};

} // namespace TEST
} // namespace KOLVEX
