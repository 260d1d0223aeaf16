#pragma once
// The nodes of one repository of a server: its repository node, the
// repository's view, and the node factory of each of its workspaces, kept
// by workspace identifier. It owns the workspace factories and holds a
// counted reference to the view.

#include "VRWObjectInvokeRef.h"
#include "VWXFactoryMap.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"

namespace KOLVEX {

namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CConnectionNodeFactory;
class CMappingNodeFactory;

class CReposNodeFactory : public CNodeFactory
{
public:
  explicit CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory);
  CReposNodeFactory(const CReposNodeFactory&) = delete;
  CReposNodeFactory& operator=(const CReposNodeFactory&) = delete;
  ~CReposNodeFactory() override;

  // Forgets the repository node when it is the one; deletes the node.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return m_pConnectionFactory; }
  // The repository node; not owned.
  CNodePtr GetReposNode() const { return m_tReposNode; }
  void SetReposNode(CNodePtr node) { m_tReposNode = node; }
  // The repository's view, whose flag word tells which perspective kinds
  // the repository offers; null when there is none.
  VRO::CReposViewProxy* GetReposView() const;
  void SetReposView(VRO::CReposViewProxy* pView);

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
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tReposView;
  CFactoryMap<CMappingNodeFactory> m_tMappingFactories;
};

} // namespace VWX
} // namespace KOLVEX
