#pragma once
// The local server of a benchmark's own, in a fresh folder under /tmp: the
// demo seed, its user "ann" (password "secret"), and the client logged in
// to it through a factory of connection nodes. The folder goes, with the
// server's store, when the object goes.

#include "ServerProcess.h"
#include "VRMServerInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {
class CConnectionNode;
} // namespace VWX
namespace BENCH {

class CBenchDemoServer
{
public:
  // pszPrefix names the folder, so that one left by a killed run is known;
  // Dir() is empty when it could not be made.
  explicit CBenchDemoServer(const char* pszPrefix);
  ~CBenchDemoServer();
  CBenchDemoServer(const CBenchDemoServer&) = delete;
  CBenchDemoServer& operator=(const CBenchDemoServer&) = delete;

  const std::string& Dir() const { return m_strDir; }
  // A server on the folder's store, aMore after the seed's flags; its
  // Port() is 0 when it did not start listening.
  std::unique_ptr<SRV::TEST::CServerProcess> Serve(const std::vector<std::string>& aMore) const;
  // Serve, kept as the server Connect logs in to; false when it does not listen.
  bool Start(const std::vector<std::string>& aMore);

  // The server registered and connected through the node nodes make for
  // it (the application's factory, or one of the benchmark's own); the
  // demo repository's view, null when a step fails.
  template <class TNodes>
  VRO::CReposViewProxy* Connect(TNodes& nodes, VWX::CConnectionNode** ppNode = nullptr)
  {
    VRM::CServerInfo info;
    if (!Register(info))
      return nullptr;
    VWX::CConnectionNode* pNode = static_cast<VWX::CConnectionNode*>(nodes.GetConnectionNode(info));
    if (ppNode != nullptr)
      *ppNode = pNode;
    return OpenDemo(pNode);
  }

private:
  bool Register(VRM::CServerInfo& info) const;
  static VRO::CReposViewProxy* OpenDemo(VWX::CConnectionNode* pNode);

  std::string m_strDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

} // namespace BENCH
} // namespace KOLVEX
