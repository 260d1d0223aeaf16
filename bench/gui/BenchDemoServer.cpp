/*
 * Runs a demo server on a temporary folder and logs a client in to it. Start launches the server,
 * Register describes its actual port to the client, and OpenDemo connects a node and fetches the
 * view. Register refuses until Start has succeeded.
 */
#include "BenchDemoServer.h"

#include "VRMConnectionProxy.h"
#include "VWXConnectionNode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace KOLVEX {
namespace BENCH {

CBenchDemoServer::CBenchDemoServer(const char* pszPrefix)
{
  std::string strTemplate = std::string("/tmp/") + pszPrefix + "-XXXXXX";
  if (::mkdtemp(strTemplate.data()) != nullptr)
    m_strDir = strTemplate;
}

CBenchDemoServer::~CBenchDemoServer()
{
  // The server's store lies in the folder, so the server object goes before the folder is removed.
  m_pServer.reset();
  std::error_code error;
  if (!m_strDir.empty() && (std::filesystem::remove_all(m_strDir, error), error))
    std::fprintf(stderr, "could not remove %s: %s\n", m_strDir.c_str(), error.message().c_str());
}

std::unique_ptr<SRV::TEST::CServerProcess> CBenchDemoServer::Serve(const std::vector<std::string>& aMore) const
{
  // Port 0 lets the system choose a free port; Port() tells which one it was.
  std::vector<std::string> args{"--data", m_strDir + "/data", "--port", "0", "--add-user", "ann", "--seed-demo"};
  args.insert(args.end(), aMore.begin(), aMore.end());
  // Seeding many changesets takes the server a while before it listens.
  return std::make_unique<SRV::TEST::CServerProcess>(args, m_strDir + "/stderr.txt", "secret\n", 0,
                                                    std::chrono::seconds(300));
}

bool CBenchDemoServer::Start(const std::vector<std::string>& aMore)
{
  m_pServer = Serve(aMore);
  // A server that does not listen stays in m_pServer with port 0, which is why Register tests
  // both.
  return m_pServer->Port() != 0;
}

bool CBenchDemoServer::Register(VRM::CServerInfo& info) const
{
  if (!m_pServer || m_pServer->Port() == 0)
    return false;
  info.SetServer(L"127.0.0.1");
  info.SetPort(m_pServer->Port());
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(L"workstation");
  return info.Add();
}

VRO::CReposViewProxy* CBenchDemoServer::OpenDemo(VWX::CConnectionNode* pNode)
{
  // The header's Connect passes the node on unchecked, so a null one ends here.
  if (pNode == nullptr)
    return nullptr;
  pNode->Connect();
  VRO::CReposViewProxy* pView = nullptr;
  if (!pNode->GetConnection()->IsConnected() || !pNode->GetConnection()->GetReposByName(L"demo", pView))
    return nullptr;
  return pView;
}

} // namespace BENCH
} // namespace KOLVEX
