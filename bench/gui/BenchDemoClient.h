#pragma once
// What the window benchmarks over a local server of their own share: a
// fresh folder for the server's data, removed with everything in it at the
// end, and the client logged in to the server as "ann" (password
// "secret") with the demo repository's view.

#include <cstdint>
#include <memory>
#include <string>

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
}
namespace BENCH {

class CBenchFolder
{
public:
  // Under /tmp, its name beginning with the tag; Path() empty when it
  // could not be made.
  explicit CBenchFolder(const char* pszTag);
  ~CBenchFolder();
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;

  const std::string& Path() const { return m_strPath; }

private:
  std::string m_strPath;
};

class CDemoClient
{
public:
  CDemoClient();
  ~CDemoClient();
  CDemoClient(const CDemoClient&) = delete;
  CDemoClient& operator=(const CDemoClient&) = delete;

  // Registers 127.0.0.1 on that port and logs in with nodes of its own: a
  // node another benchmark left under the same registration number would
  // still speak to that benchmark's server. False when any step failed.
  bool Connect(uint16_t nPort);
  VWX::CConnectionNode* Node() const { return m_pNode; }
  VRO::CReposViewProxy* View() const { return m_pView; }

private:
  // A benchmark before may have left a database of its own the current
  // one, whose registration numbers the client's nodes already use.
  std::unique_ptr<VRM::CConnectDB> m_pDB;
  std::unique_ptr<VWX::CConnectionNodeFactory> m_pNodes;
  VWX::CConnectionNode* m_pNode = nullptr;
  VRO::CReposViewProxy* m_pView = nullptr;
};

} // namespace BENCH
} // namespace KOLVEX
