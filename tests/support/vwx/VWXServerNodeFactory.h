#pragma once
// Test stand-in for the application's server node factory: it answers the
// connection node a test gives it for every registration and records the
// registrations it was asked about. Its header shadows the client's in test
// programs.

#include "VRMServerInfo.h"
#include "VWXConnectionNodePtr.h"

#include <mutex>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CServerNodeFactory
{
public:
  CServerNodeFactory() {}
  CServerNodeFactory(const CServerNodeFactory&) = delete;
  CServerNodeFactory& operator=(const CServerNodeFactory&) = delete;

  // Null makes every answer an empty handle.
  void SetConnectionNode(CConnectionNode* pNode);
  CConnectionNodePtr GetConnectionNode(const VRM::CServerInfo& info) const;
  // The connection ids of the registrations asked about, in order.
  std::vector<uint32_t> GetAskedConnectionIDs() const;

private:
  mutable std::mutex m_lock;
  CConnectionNode* m_pNode = nullptr;
  mutable std::vector<uint32_t> m_aAsked;
};

} // namespace VWX
} // namespace KOLVEX
