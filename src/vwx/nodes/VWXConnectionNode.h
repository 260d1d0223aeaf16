#pragma once
// A registered server in the explorer tree. It owns the server's connection
// proxy, which records itself in the local connection database and shows
// its messages in the main window, and lists the server's repositories and
// the administration nodes the user's rights allow. The server's node
// factory owns the node.

#include "VRMConnectionProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXConnectionNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNode : public CConnectionNodeBase
{
public:
  CConnectionNode(CConnectionNodeFactory* pFactory, const VRM::CServerInfo& info);
  // Closes the server's connection down; nothing it throws gets out.
  ~CConnectionNode() override;

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  VRM::CConnectionProxy* GetConnection() const override { return m_tProxy.GetObject(); }

private:
  void AppendAdministration(VCM::CArray<CNodePtr>& aChildren, unsigned int nAccess);

  VRW::TObjectInvokeRef<VRM::CConnectionProxy> m_tProxy;
};

} // namespace VWX
} // namespace KOLVEX
