#pragma once
// How the window benchmarks over a local server of their own log in: the
// user "ann" (password "secret") registered for 127.0.0.1 on the server's
// port, under a client name, connected and holding the view of one
// repository.

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRM {
class CConnectDB;
}
namespace VRO {
class CReposViewProxy;
}
namespace VWX {
class CConnectionNode;
class CConnectionNodeFactory;
} // namespace VWX
namespace BENCH {

class CLocalLogin
{
public:
  enum TNodes
  {
    // Connection nodes of the login's own: a node another benchmark left
    // under the same registration number would still speak to that
    // benchmark's server.
    OWN_NODES,
    // The application's nodes, for benchmarks that measure what the
    // application's tree makes of the server.
    APPLICATION_NODES
  };

  explicit CLocalLogin(TNodes nNodes = OWN_NODES, const wchar_t* pszClient = L"workstation");
  ~CLocalLogin();
  CLocalLogin(const CLocalLogin&) = delete;
  CLocalLogin& operator=(const CLocalLogin&) = delete;

  // Registers the server, connects and finds the repository; false when
  // any step failed.
  bool LogIn(uint16_t nPort, const wchar_t* pszRepos = L"demo");
  // Drops the login's own nodes, so that they end before the server does.
  void LogOut();

  VWX::CConnectionNode* Node() const { return m_pNode; }
  VRO::CReposViewProxy* View() const { return m_pView; }
  // Another repository of the same server, or null.
  VRO::CReposViewProxy* Repository(const wchar_t* pszName) const;

private:
  VWX::CConnectionNode* NewNode(uint16_t nPort);

  TNodes m_nNodes;
  const wchar_t* m_pszClient;
  // The registration needs the open connection database, and a benchmark
  // before may have closed the application's or left one of its own open
  // (whose registration numbers the client's nodes already use): the
  // default one, opened here when it is not the open one.
  std::unique_ptr<VRM::CConnectDB> m_pDB;
  std::unique_ptr<VWX::CConnectionNodeFactory> m_pNodes;
  VWX::CConnectionNode* m_pNode = nullptr;
  VRO::CReposViewProxy* m_pView = nullptr;
};

} // namespace BENCH
} // namespace KOLVEX
