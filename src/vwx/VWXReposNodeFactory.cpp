/*
 * Makes the nodes of one repository on demand, caches them and deletes them at the end. The single
 * nodes share one array of slots, filled through GetSingle, while the workspace nodes are reached
 * through a factory per workspace, found by workspace id. Callers get handles to nodes that stay
 * owned here, so a handle must not be used once its node has been removed or the factory is gone.
 * RemoveNode empties a slot, and the next request for that node builds a new one.
 */
#include "VWXReposNodeFactory.h"

#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXComponentsAdminNode.h"
#include "VWXIssueViewsNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergePathsNode.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXNavReposNode.h"
#include "VWXNavWorkspacesNode.h"
#include "VWXNode.h"
#include "VWXReportsNode.h"
#include "VWXReposNode.h"
#include "VWXReposScriptsNode.h"
#include "VWXStreamHierarchyNode.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

// The map deletes the workspace factories, so whatever may destroy it is
// defined where their class is complete.
CReposNodeFactory::CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory, VRO::CReposViewProxy* pRepos)
  : m_pConnectionFactory(pConnectionFactory), m_pReposNode(nullptr), m_apSingles(),
    m_tReposView(VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pRepos))
{
}

// The workspace factories go first, as their nodes may hang below the
// repository's; the repository node goes last, as every other node of the
// repository may still name it.
CReposNodeFactory::~CReposNodeFactory()
{
  // Deletes the workspace factories while the single nodes and the repository node are still
  // alive.
  m_tMappingFactories.DeleteAll();
  for (CNode*& pNode : m_apSingles)
  {
    delete pNode;
    // The loop variable is a reference, so this clears the slot itself and no deleted node stays
    // reachable through the array during the rest of the teardown.
    pNode = nullptr;
  }
  delete m_pReposNode;
  m_pReposNode = nullptr;
}

// The repository node stays cached and alive: the connection's tree and
// the perspectives keep it while the repository is listed.
void CReposNodeFactory::RemoveNode(CNode* pNode)
{
  // Null is accepted and ignored, like the repository node.
  if (pNode == nullptr || pNode == m_pReposNode)
    return;
  // Slots are matched by node id and cleared before the delete below, so that no getter can hand
  // out the deleted node. A node that sits in no slot is deleted all the same.
  for (CNode*& pSingle : m_apSingles)
    if (pSingle != nullptr && pSingle->GetNodeID() == pNode->GetNodeID())
      pSingle = nullptr;
  delete pNode;
}

// Returns the node in a slot, creating it the first time. The cast back to T is unchecked, so a
// slot must be used with one node class only; each getter below pairs its own slot with its class.
template <class T> T* CReposNodeFactory::GetSingle(ESingle nSlot)
{
  // The constructor value-initialises the array, so an unused slot is reliably null.
  if (m_apSingles[nSlot] == nullptr)
    m_apSingles[nSlot] = new T(this);
  return static_cast<T*>(m_apSingles[nSlot]);
}

// This getter and the similar ones below wrap the cached node in its typed handle. Repeated calls
// give the same node until RemoveNode takes it away.
CStreamsNodePtr CReposNodeFactory::GetStreamsNode()
{
  return CStreamsNodePtr(GetSingle<CStreamsNode>(SINGLE_STREAMS));
}

CMyWorkspacesNodePtr CReposNodeFactory::GetMyWorkspacesNode()
{
  return CMyWorkspacesNodePtr(GetSingle<CMyWorkspacesNode>(SINGLE_MY_WORKSPACES));
}

CStreamHierarchyNodePtr CReposNodeFactory::GetStreamHierarchyNode()
{
  return CStreamHierarchyNodePtr(GetSingle<CStreamHierarchyNode>(SINGLE_STREAM_HIERARCHY));
}

CIssueViewsNodePtr CReposNodeFactory::GetIssueViewsNode()
{
  return CIssueViewsNodePtr(GetSingle<CIssueViewsNode>(SINGLE_ISSUE_VIEWS));
}

CMIMEAdminNodePtr CReposNodeFactory::GetMIMEAdminNode()
{
  return CMIMEAdminNodePtr(GetSingle<CMIMEAdminNode>(SINGLE_MIME_ADMIN));
}

CReposScriptsNodePtr CReposNodeFactory::GetReposScriptsNode()
{
  return CReposScriptsNodePtr(GetSingle<CReposScriptsNode>(SINGLE_REPOS_SCRIPTS));
}

CReportsNodePtr CReposNodeFactory::GetReportsNode()
{
  return CReportsNodePtr(GetSingle<CReportsNode>(SINGLE_REPORTS));
}

CMergePathsNodePtr CReposNodeFactory::GetMergePathsNode()
{
  return CMergePathsNodePtr(GetSingle<CMergePathsNode>(SINGLE_MERGE_PATHS));
}

CComponentsAdminNodePtr CReposNodeFactory::GetComponentsAdminNode()
{
  return CComponentsAdminNodePtr(GetSingle<CComponentsAdminNode>(SINGLE_COMPONENTS_ADMIN));
}

CArchivedChangesetsAllNodePtr CReposNodeFactory::GetArchivedChangesetsAllNode()
{
  return CArchivedChangesetsAllNodePtr(GetSingle<CArchivedChangesetsAllNode>(SINGLE_ARCHIVED_CHANGESETS_ALL));
}

// The navigation tree has a repository node of its own, separate from the one GetReposNode
// returns, so removing this one leaves the other alone.
CNavReposNodePtr CReposNodeFactory::GetNavReposNode()
{
  return CNavReposNodePtr(GetSingle<CNavReposNode>(SINGLE_NAV_REPOS));
}

CNavWorkspacesNodePtr CReposNodeFactory::GetNavWorkspacesNode()
{
  return CNavWorkspacesNodePtr(GetSingle<CNavWorkspacesNode>(SINGLE_NAV_WORKSPACES));
}

CMappingFolderNodePtr CReposNodeFactory::GetMappingNode(VRW::TObjectRef<VRW::CWorkspace> workspace)
{
  // An empty reference gives an empty handle, and no factory is made for it.
  VRW::CWorkspace* pWorkspace = workspace.GetObject();
  if (pWorkspace == nullptr)
    return CMappingFolderNodePtr();
  const unsigned int nID = pWorkspace->GetWorkspaceID();
  CMappingNodeFactory* pFactory = nullptr;
  // A null entry is treated like a missing one. When workspace 7 is asked for again through
  // another object, its factory is kept and only pointed at the new object, so the factory is not
  // built anew.
  if (!m_tMappingFactories.GetMap().GetAt(nID, pFactory) || pFactory == nullptr)
  {
    pFactory = new CMappingNodeFactory(this, VRW::CWorkspacePtr(pWorkspace));
    // Stored before its node is requested; from here on the map owns the factory.
    m_tMappingFactories.Set(nID, pFactory);
  }
  else if (pFactory->GetWorkspace().GetObject() != pWorkspace)
    pFactory->SetWorkspace(VRW::CWorkspacePtr(pWorkspace));
  return pFactory->GetMappingNode();
}

int CReposNodeFactory::GetIssueXRCInitPage(unsigned int nIssueTypeID) const
{
  int nPage = 0;
  // An unknown issue type and a stored page 0 give the same answer.
  return m_mapIssueXRCInitPages.GetAt(nIssueTypeID, nPage) ? nPage : 0;
}

void CReposNodeFactory::SetIssueXRCInitPage(unsigned int nIssueTypeID, int nPage)
{
  m_mapIssueXRCInitPages.SetAt(nIssueTypeID, nPage);
}

CReposNodePtr CReposNodeFactory::GetReposNode()
{
  // The new node reads its name from the view while it is constructed, so without a view it starts
  // with an empty one.
  if (m_pReposNode == nullptr)
    m_pReposNode = new CReposNode(this);
  return CReposNodePtr(m_pReposNode);
}

VRO::CReposViewProxy* CReposNodeFactory::GetReposView() const
{
  return m_tReposView.GetObject();
}

void CReposNodeFactory::SetRepos(VRO::CReposViewProxy* pView)
{
  // Replaces the counted reference only. The nodes already made are kept, and the repository node
  // asks for the view anew each time, so its tree text and title change with it.
  m_tReposView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pView);
}

void CReposNodeFactory::SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory)
{
  // Ownership passes to the map, which deletes the factory at teardown unless RemoveMappingFactory
  // takes it out first.
  m_tMappingFactories.Set(nWorkspaceID, pFactory);
}

} // namespace VWX
} // namespace KOLVEX
