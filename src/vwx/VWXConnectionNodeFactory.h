#pragma once
// The nodes of one registered server: its connection node and, once
// connected, its repositories' factories, kept by repository identifier and
// owned here.

#include "VWXFactoryMap.h"
#include "VWXNodeFactory.h"

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CReposNodeFactory;

class CConnectionNodeFactory : public CNodeFactory
{
public:
  CConnectionNodeFactory();
  CConnectionNodeFactory(const CConnectionNodeFactory&) = delete;
  CConnectionNodeFactory& operator=(const CConnectionNodeFactory&) = delete;
  ~CConnectionNodeFactory() override;

  // It caches none of its nodes yet: it deletes the node.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return this; }

  // The proxy of the server's connection node; null when there is none.
  virtual VRM::CConnectionProxy* GetConnection() const { return nullptr; }
  // Drops cached texts and refreshes the connection node and its subtree.
  virtual void Refresh() {}

  const VCM::CMap<unsigned int, CReposNodeFactory*>& GetReposFactories() const { return m_tReposFactories.GetMap(); }
  // Takes the factory of a repository, replacing (and deleting) one under
  // that id.
  void SetReposFactory(unsigned int nReposID, CReposNodeFactory* pFactory);

private:
  CFactoryMap<CReposNodeFactory> m_tReposFactories;
};

} // namespace VWX
} // namespace KOLVEX
