#pragma once
// The nodes of one repository of a server: its repository node, the
// repository's view, and the node factory of each of its workspaces, kept
// by workspace identifier. It owns the repository node and the workspace
// factories and holds a counted reference to the view.

#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VWXFactoryMap.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXReposNodePtr.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {

namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW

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

  // Takes the node out of its slot and deletes it; the repository node
  // stays until the factory goes.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return m_pConnectionFactory; }
  // The repository node, made on first use and named after the view's
  // repository.
  CReposNodePtr GetReposNode();
  // The repository's view, whose flag word tells which perspective kinds
  // the repository offers; null when there is none.
  VRO::CReposViewProxy* GetReposView() const;
  // The repository's single nodes, each made on first use and kept.
  CStreamsNodePtr GetStreamsNode();
  CMyWorkspacesNodePtr GetMyWorkspacesNode();
  CStreamHierarchyNodePtr GetStreamHierarchyNode();
  CIssueViewsNodePtr GetIssueViewsNode();
  CMIMEAdminNodePtr GetMIMEAdminNode();
  CReposScriptsNodePtr GetReposScriptsNode();
  CReportsNodePtr GetReportsNode();
  CMergePathsNodePtr GetMergePathsNode();
  CComponentsAdminNodePtr GetComponentsAdminNode();
  CArchivedChangesetsAllNodePtr GetArchivedChangesetsAllNode();
  // The repository in the navigation tree.
  CNavReposNodePtr GetNavReposNode();
  // The repository's workspaces in the navigation tree.
  CNavWorkspacesNodePtr GetNavWorkspacesNode();
  // The workspace's root folder node, through its workspace factory, made
  // on first use; a cached factory takes the given workspace object.
  CMappingFolderNodePtr GetMappingNode(VRW::TObjectRef<VRW::CWorkspace> workspace);

  // The page an issue type's form opened on last; 0 when none was stored.
  int GetIssueXRCInitPage(unsigned int nIssueTypeID) const;
  void SetIssueXRCInitPage(unsigned int nIssueTypeID, int nPage);

  // Takes another view object of the repository.
  void SetRepos(VRO::CReposViewProxy* pView);
  void SetReposView(VRO::CReposViewProxy* pView) { SetRepos(pView); }
  // The repository's custom action lists are loaded again on their next
  // use; the repository's nodes that keep such lists come with them.
  void ResetCustomActions() {}
  // The workspaces' nodes load their custom actions again on their next
  // use. No workspace node keeps a custom action list yet, so there is
  // nothing to forget.
  void ResetMappingCustomActions() {}

  const VCM::CMap<unsigned int, CMappingNodeFactory*>& GetMappingFactories() const
  {
    return m_tMappingFactories.GetMap();
  }
  // Takes the factory of a workspace, replacing (and deleting) one under
  // that id.
  void SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory);
  // Forgets a workspace's factory without deleting it: the caller owns it.
  void RemoveMappingFactory(const CMappingNodeFactory* pFactory) { m_tMappingFactories.Forget(pFactory); }

private:
  // The single nodes other than the repository node, in the order they are
  // deleted at teardown.
  enum ESingle
  {
    SINGLE_ISSUE_VIEWS,
    SINGLE_STREAMS,
    SINGLE_MY_WORKSPACES,
    SINGLE_STREAM_HIERARCHY,
    SINGLE_MIME_ADMIN,
    SINGLE_REPORTS,
    SINGLE_MERGE_PATHS,
    SINGLE_COMPONENTS_ADMIN,
    SINGLE_REPOS_SCRIPTS,
    SINGLE_ARCHIVED_CHANGESETS_ALL,
    SINGLE_NAV_REPOS,
    SINGLE_NAV_WORKSPACES,
    SINGLE_COUNT
  };
  template <class T> T* GetSingle(ESingle nSlot);

  CConnectionNodeFactory* m_pConnectionFactory;
  CReposNode* m_pReposNode;
  CNode* m_apSingles[SINGLE_COUNT];
  VCM::CMap<unsigned int, int> m_mapIssueXRCInitPages;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tReposView;
  CFactoryMap<CMappingNodeFactory> m_tMappingFactories;
};

} // namespace VWX
} // namespace KOLVEX
