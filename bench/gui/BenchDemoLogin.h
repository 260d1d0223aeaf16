#pragma once
// How the benchmarks that measure against a local server log in: as "ann"
// (password "secret") from the client "workstation", to the demo
// repository.

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRM {
class CServerInfo;
}
namespace VRO {
class CReposViewProxy;
}
namespace VWX {
class CConnectionNode;
class CConnectionNodeFactory;
} // namespace VWX
namespace BENCH {

// The registration of the server on 127.0.0.1 at that port, added to the
// connection database; false when it could not be added.
bool AddDemoRegistration(uint16_t nPort, VRM::CServerInfo& info);
// Connects the node and hands out the demo repository's view; false when
// either fails.
bool ConnectToDemo(VWX::CConnectionNode* pNode, VRO::CReposViewProxy*& pView);

// Logged in through connection nodes of its own: a node another benchmark
// left under the same registration number would still speak to that
// benchmark's server.
class CDemoLogin
{
public:
  CDemoLogin();
  ~CDemoLogin();
  CDemoLogin(const CDemoLogin&) = delete;
  CDemoLogin& operator=(const CDemoLogin&) = delete;

  bool Connect(uint16_t nPort);
  VWX::CConnectionNode* Node() const { return m_pNode; }
  VRO::CReposViewProxy* View() const { return m_pView; }

private:
  std::unique_ptr<VWX::CConnectionNodeFactory> m_pNodes;
  VWX::CConnectionNode* m_pNode = nullptr;
  VRO::CReposViewProxy* m_pView = nullptr;
};

} // namespace BENCH
} // namespace KOLVEX
