#pragma once
// The application's server node factory as the fake client side asks it:
// it answers the connection node a test gives it for every registration
// and records the registrations it was asked about.

#include "VRMServerInfo.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace KOLVEX {
namespace TEST {

// A server's connection node, told apart by its address.
class CFakeNode
{
};

class CFakeServerNodeFactory
{
public:
  CFakeServerNodeFactory() {}
  CFakeServerNodeFactory(const CFakeServerNodeFactory&) = delete;
  CFakeServerNodeFactory& operator=(const CFakeServerNodeFactory&) = delete;

  // Null makes every answer "no node".
  void SetConnectionNode(CFakeNode* pNode);
  CFakeNode* GetConnectionNode(const VRM::CServerInfo& info) const;
  // The connection ids of the registrations asked about, in order.
  std::vector<uint32_t> GetAskedConnectionIDs() const;

private:
  mutable std::mutex m_lock;
  CFakeNode* m_pNode = nullptr;
  mutable std::vector<uint32_t> m_aAsked;
};

} // namespace TEST
} // namespace KOLVEX
