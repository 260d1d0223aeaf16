/*
 * Runs a server process, logs one user in over a connection and keeps a repository view through
 * which workspaces are made and updated. Start must come first, since NewWorkspace and Update go
 * through m_tView, which is empty until then. The connection and m_proxy refer to each other, so
 * the destructor takes them apart in a set order. Start returns its result but leaves m_bReady
 * alone, and Ready only reads that flag.
 */
#include "BenchWorkspaceServer.h"

#include "VROReposView.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace BENCH {

void WriteBytes(const std::string& strPath, const std::string& strBytes, mode_t nMode)
{
  const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nMode);
  if (nFd >= 0 && write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
    perror("write");
  if (nFd >= 0)
    close(nFd);
}

CBenchServer::~CBenchServer()
{
  // The view goes first, then both references to the connection, while m_proxy, whose address the
  // connection was given, is still whole. Left to member destruction, m_tOnline would be released
  // only in the middle of m_proxy's own.
  m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
  m_proxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  m_tConnection = VRW::TObjectInvokeRef<VRM::CConnectionImpl>();
}

bool CBenchServer::Start(const std::string& strBase, const std::vector<std::string>& aArguments,
                         std::chrono::seconds timeout)
{
  // Port 0 lets the system choose a free port; the real one is read back through Port() below.
  std::vector<std::string> aAll{"--data", strBase + "/data", "--port", "0", "--seed-demo", "--add-user", "A"};
  aAll.insert(aAll.end(), aArguments.begin(), aArguments.end());
  m_pServer = std::make_unique<SRV::TEST::CServerProcess>(aAll, strBase + "/server.err", "pwA\n", 0, timeout);
  m_tConnection = VRW::TObjectInvokeRef<VRM::CConnectionImpl>(new VRM::CConnectionImpl(&m_proxy));
  m_proxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  m_proxy.m_tInfo.SetServer(L"127.0.0.1");
  m_proxy.m_tInfo.SetPort(m_pServer->Port());
  m_proxy.m_tInfo.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  m_proxy.m_tInfo.SetUser(L"A");
  m_proxy.m_tInfo.SetPassword(L"pwA");
  m_proxy.m_tInfo.SetClient(L"bench");
  const bool bConnected = m_tConnection->Connect(true);
  const bool bReady = bConnected && m_tConnection->Authenticate(L"bench", L"A", L"pwA");
  // A failed login is printed but does not end the setup: the view is still made, so m_tView is
  // set whichever result is returned.
  if (!bReady)
    fprintf(stderr, "server '%s', connected %d\n", m_pServer->FirstLine().c_str(), bConnected ? 1 : 0);
  VDB::TUserReposRecord record;
  record.ConnectionID = 1;
  record.ReposID = 1;
  record.ReposName = L"demo";
  m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(&m_proxy, record));
  m_tView->GoOnline();
  return bReady;
}

bool CBenchServer::StartWithImports(const std::string& strBase, uint32_t nStream, int nCount)
{
  mkdir(strBase.c_str(), 0700);
  mkdir((strBase + "/one").c_str(), 0700);
  WriteBytes(strBase + "/one/i.txt", "imported\n");
  std::vector<std::string> aArguments;
  // With nStream 3 and nCount 2 this adds four arguments, "--import" and "3:" plus the folder's
  // path, twice over; a count of 0 adds none.
  for (int i = 0; i < nCount; ++i)
  {
    aArguments.push_back("--import");
    aArguments.push_back(std::to_string(nStream) + ":" + strBase + "/one");
  }
  // The server imports them all before it listens.
  return Start(strBase, aArguments, std::chrono::seconds(300));
}

VRW::CWorkspacePtr CBenchServer::NewWorkspace(uint32_t nStream, const std::string& strFolder,
                                              const std::string& strName)
{
  mkdir(strFolder.c_str(), 0700);
  VCM::CArray<VCM::CFilePath> aLocalFolders;
  aLocalFolders.Add(VCM::CFilePath(VCM::CString::FromUTF8Strict(strFolder)));
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  aStreamPaths.Add(VCM::CFilePath());
  uint32_t nID = 0;
  VRO::CWorkspaceEnum* pWorkspaces = m_tView->GetWorkspaceEnum();
  // A refusal gives an empty pointer, which Update answers with false.
  if (!pWorkspaces->AddWorkspace(nStream, 0, L"/demo/bench", aStreamPaths, aLocalFolders, &nID, false, false, false,
                                 VCM::CString::FromUTF8Strict(strName), false, false))
    return VRW::CWorkspacePtr();
  return VRW::CWorkspacePtr(pWorkspaces->GetWorkspaceByID(nID));
}

bool CBenchServer::Ready(benchmark::State& state, const char* pszWhy) const
{
  if (m_bReady)
    return true;
  // SkipWithError does not leave the benchmark function, so the caller has to return on false.
  state.SkipWithError(pszWhy);
  return false;
}

bool CBenchServer::Update(VRW::CWorkspacePtr workspace)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tView->GetReposViewOnline();
  VCM::CArray<VCM::CString> aConflicts;
  return view.IsOk() && workspace.IsOk() && view->UpdateToLatest(workspace, 1, aConflicts, true);
}

} // namespace BENCH
} // namespace KOLVEX
