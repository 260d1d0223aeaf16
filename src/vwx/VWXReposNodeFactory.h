#pragma once
// The nodes of one repository of a server: its repository node and the node
// factory of each of its workspaces, kept by workspace identifier. It owns
// the workspace factories.

#include "VWXFactoryMap.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNodeFactory;
class CMappingNodeFactory;

class CReposNodeFactory
{
public:
  explicit CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory);
  CReposNodeFactory(const CReposNodeFactory&) = delete;
  CReposNodeFactory& operator=(const CReposNodeFactory&) = delete;
  virtual ~CReposNodeFactory();

  CConnectionNodeFactory* GetConnectionFactory() const { return m_pConnectionFactory; }
  // The repository node; not owned.
  CNodePtr GetReposNode() const { return m_tReposNode; }
  void SetReposNode(CNodePtr node) { m_tReposNode = node; }

  const VCM::CMap<unsigned int, CMappingNodeFactory*>& GetMappingFactories() const
  {
    return m_tMappingFactories.GetMap();
  }
  // Takes the factory of a workspace, replacing (and deleting) one under
  // that id.
  void SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory);

private:
  CConnectionNodeFactory* m_pConnectionFactory;
  CNodePtr m_tReposNode;
  CFactoryMap<CMappingNodeFactory> m_tMappingFactories;
};

} // namespace VWX
} // namespace KOLVEX
