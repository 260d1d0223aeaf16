#pragma once
// The nodes of one repository of a server: its repository node, the
// repository's view, and the node factory of each of its workspaces, kept
// by workspace identifier. It owns the repository node and the workspace
// factories and holds a counted reference to the view.

#include "VRWObjectInvokeRef.h"
#include "VWXFactoryMap.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXReposNodePtr.h"

namespace KOLVEX {

namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CConnectionNodeFactory;
class CMappingNodeFactory;
class CReposNode;

class CReposNodeFactory : public CNodeFactory
{
public:
  // The view may be null: the factory then has none until SetRepos.
  CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory, VRO::CReposViewProxy* pRepos);
  CReposNodeFactory(const CReposNodeFactory&) = delete;
  CReposNodeFactory& operator=(const CReposNodeFactory&) = delete;
  ~CReposNodeFactory() override;

  // Forgets the repository node when it is the one; deletes the node.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return m_pConnectionFactory; }
  // The repository node, made on first use and named after the view's
  // repository.
  CReposNodePtr GetReposNode();
  // The repository's view, whose flag word tells which perspective kinds
  // the repository offers; null when there is none.
  VRO::CReposViewProxy* GetReposView() const;
  // Takes another view object of the repository.
  void SetRepos(VRO::CReposViewProxy* pView);
  void SetReposView(VRO::CReposViewProxy* pView) { SetRepos(pView); }
  // The repository's custom action lists are loaded again on their next
  // use; the repository's nodes that keep such lists come with them.
  void ResetCustomActions() {}

  const VCM::CMap<unsigned int, CMappingNodeFactory*>& GetMappingFactories() const
  {
    return m_tMappingFactories.GetMap();
  }
  // Takes the factory of a workspace, replacing (and deleting) one under
  // that id.
  void SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory);

private:
  CConnectionNodeFactory* m_pConnectionFactory;
  CReposNode* m_pReposNode;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tReposView;
  CFactoryMap<CMappingNodeFactory> m_tMappingFactories;
};

} // namespace VWX
} // namespace KOLVEX
