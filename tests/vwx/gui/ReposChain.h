#pragma once
// A repository node with its factory and view, and its server's factory and
// proxy, made the frame's context as far as the chain goes; the server's
// connection and version are the test's to set, and it never connects.

#include "VRMConnectionProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace TEST {

class CVersionProxy : public VRM::CConnectionProxy
{
public:
  CVersionProxy();
  bool IsConnected() override { return bConnected; }
  bool IsServerVersionAtLeast(int nMajor, int nMinor, bool) override;
  bool bConnected = false;
  int nYear = 2009;
  int nRevision = 2;
};

class CProxyConnectionFactory : public VWX::CConnectionNodeFactory
{
public:
  CProxyConnectionFactory() : VWX::CConnectionNodeFactory(nullptr) {}
  VRM::CConnectionProxy* GetConnection() const override { return pProxy; }
  VRM::CConnectionProxy* pProxy = nullptr;
};

// Where the chain from the context to the server is broken, if anywhere.
enum TChain
{
  NO_CONTEXT,
  NO_FACTORY,
  NO_REPOS_VIEW,
  NO_PROXY,
  WHOLE
};

class CReposChain
{
public:
  // The node becomes the main frame's repository context unless the chain
  // is NO_CONTEXT.
  CReposChain(TChain nChain, uint32_t nFlags);
  CVersionProxy& Proxy() { return *m_tProxy.GetObject(); }
  VWX::CReposNodePtr Node() const { return VWX::CReposNodePtr(m_pNode.get()); }
  void DeleteNode() { m_pNode.reset(); }

private:
  VRW::TObjectInvokeRef<CVersionProxy> m_tProxy;
  CProxyConnectionFactory m_tConnectionFactory;
  VWX::CReposNodeFactory m_tReposFactory;
  std::unique_ptr<VWX::CReposNode> m_pNode;
};

} // namespace TEST
} // namespace KOLVEX
