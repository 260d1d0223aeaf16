#pragma once
// The main window of the graphical client.

#include "VCMArray.h"
#include "VWXNodePtr.h"

#include <cstdint>

namespace KOLVEX {

namespace VRM {
class CConnectionProxyBase;
} // namespace VRM

namespace VWX {

class CFrame
{
public:
  // A node registered for the notifications of one connection. The proxy
  // and the node are full pointers: neither is owned, and both must survive
  // addresses beyond 32 bits.
  struct TNotificationItem
  {
    TNotificationItem()
      : m_pProxy(nullptr), m_pNode(nullptr), m_nFirstKey(0), m_nSecondKey(0), m_nMask(0), m_nPending(0)
    {
    }

    VRM::CConnectionProxyBase* m_pProxy;
    CNode* m_pNode;
    // 0 matches any key.
    uint32_t m_nFirstKey;
    uint32_t m_nSecondKey;
    // One bit per notification kind.
    uint32_t m_nMask;
    // Kinds received and not yet delivered.
    uint32_t m_nPending;
  };

  // An asynchronous call and the nodes that wait for its reply.
  struct TAsyncMethodItem
  {
    TAsyncMethodItem() : m_aNodes(0), m_pProxy(nullptr), m_nCallID(0) {}

    VCM::CArray<CNodePtr> m_aNodes;
    VRM::CConnectionProxyBase* m_pProxy;
    uint32_t m_nCallID;
  };
};

} // namespace VWX
} // namespace KOLVEX
