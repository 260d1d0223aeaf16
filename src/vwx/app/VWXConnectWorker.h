#pragma once
// Follows one background connect of a server node through the connection's
// events until it ends: connected, dropped, or refused at the login. Then
// it refreshes the node, which loses its "Connecting..." child, and deletes
// itself. Made with new; registered with the application by the node.

#include "VWXCommandWorker.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNodeBase;

class CConnectWorker : public ICommandWorker
{
public:
  explicit CConnectWorker(CConnectionNodeBase* pNode) : m_pNode(pNode) {}
  // Leaves the application's list.
  ~CConnectWorker() override;

  bool OnConnected(VRM::CConnection* pConnection) override;
  bool OnDisconnected(VRM::CConnection* pConnection) override;
  bool OnDataReceived(VRM::CConnection* pConnection) override;

  CConnectionNodeBase* GetNode() const { return m_pNode; }

private:
  bool IsMine(VRM::CConnection* pConnection) const;
  // The connect has ended: the node refreshed, the worker deleted.
  bool Finish();

  CConnectionNodeBase* m_pNode;
};

} // namespace VWX
} // namespace KOLVEX
