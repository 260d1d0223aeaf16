/*
 * Makes the nodes of one workspace, owns them and hands out handles to them. The root folder and
 * the navigation node are made at the first request and then reused, while file nodes are found
 * again by ID and given the newer record. RemoveNode clears whichever member holds a node, so that
 * a later request makes a fresh one.
 */
#include "VWXMappingNodeFactory.h"

#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// Keeps the order of first arrival and drops null, so callers need not test.
void AddOnce(std::vector<CNode*>& aNodes, CNode* pNode)
{
  if (pNode == nullptr)
    return;
  for (CNode* pHeld : aNodes)
  {
    if (pHeld == pNode)
      return;
  }
  aNodes.push_back(pNode);
}

} // namespace

CMappingNodeFactory::CMappingNodeFactory(CReposNodeFactory* pReposFactory, const VRW::CWorkspacePtr& workspace)
  : m_pReposFactory(pReposFactory), m_tWorkspace(workspace)
{
}

// The navigation node goes before the root folder it names.
CMappingNodeFactory::~CMappingNodeFactory()
{
  delete m_pNavWorkspaceNode;
  m_pNavWorkspaceNode = nullptr;
}

void CMappingNodeFactory::ResetCustomActions()
{
  // Before the root folder is made there is nothing to reset, as its flag starts out false.
  if (m_pRootFolder)
    m_pRootFolder->SetCustomActionsLoaded(false);
}

void CMappingNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode == nullptr)
    return;
  // The handle does not own the node; left set, it would have RefreshParentNodes use a destroyed
  // one.
  if (static_cast<CNode*>(m_tRootNode) == pNode)
    m_tRootNode = CNodePtr();
  if (m_pNavWorkspaceNode == pNode)
  {
    m_pNavWorkspaceNode = nullptr;
    delete pNode;
    return;
  }
  if (m_pRootFolder.get() == pNode)
  {
    // The reset destroys the folder, so the method must return before the delete at its end.
    m_pRootFolder.reset();
    return;
  }
  for (auto it = m_mapFileNodes.begin(); it != m_mapFileNodes.end(); ++it)
  {
    if (it->second.get() == pNode)
    {
      // Erasing the entry destroys the node too; going on would delete it twice.
      m_mapFileNodes.erase(it);
      return;
    }
  }
  // A node that no member holds is deleted as well, so the caller must not use pNode afterwards.
  delete pNode;
}

CMappingFolderNodePtr CMappingNodeFactory::GetMappingNode()
{
  if (!m_pRootFolder)
  {
    m_pRootFolder.reset(new CMappingFolderNode(this, VRO::TFolder(), 0, VCM::CFilePath()));
    // A root node already set is kept.
    if (!m_tRootNode)
      m_tRootNode = CNodePtr(m_pRootFolder.get());
  }
  return CMappingFolderNodePtr(m_pRootFolder.get());
}

CNavWorkspaceNodePtr CMappingNodeFactory::GetNavWorkspaceNode()
{
  if (m_pNavWorkspaceNode == nullptr)
    m_pNavWorkspaceNode = new CNavWorkspaceNode(this);
  return CNavWorkspaceNodePtr(static_cast<CNavWorkspaceNode*>(m_pNavWorkspaceNode));
}

CConnectionNodeFactory* CMappingNodeFactory::GetConnectionFactory()
{
  return m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
}

CMappingFileNodePtr CMappingNodeFactory::GetMappingFileNode(const VRO::TFile& file, unsigned int nID,
                                                            const VCM::CFilePath& relative, bool bCreate)
{
  auto found = m_mapFileNodes.find(nID);
  if (found != m_mapFileNodes.end())
  {
    // A known node is updated even when bCreate is false; that flag only governs making a new one.
    found->second->UpdateFile(file, relative);
    return CMappingFileNodePtr(found->second.get());
  }
  if (!bCreate)
    return CMappingFileNodePtr();
  CMappingFileNode* pNode = new CMappingFileNode(this, file, nID, relative);
  m_mapFileNodes[nID].reset(pNode);
  return CMappingFileNodePtr(pNode);
}

void CMappingNodeFactory::RefreshParentNodes(CNodePtr node)
{
  VCM::CArray<CNodePtr> aNodes;
  if (node)
    aNodes.Add(node);
  RefreshParentNodes(aNodes);
}

// Each node once, however many of the given nodes share it as a parent.
void CMappingNodeFactory::RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes)
{
  std::vector<CNode*> aToRefresh;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CNode* pNode = aNodes[i];
    AddOnce(aToRefresh, pNode);
    if (pNode == nullptr)
      continue;
    // The parents as they stand: reading them must not refresh the node
    // ahead of its turn.
    const VCM::CArray<CNodePtr>& aParents = pNode->GetParents();
    for (int j = 0; j < aParents.GetCount(); ++j)
      AddOnce(aToRefresh, aParents[j]);
  }
  // The root and the repository node come last. For nodes A and B sharing parent P the order is A,
  // P, B, root, repository; if P is the root it keeps its earlier place.
  AddOnce(aToRefresh, m_tRootNode);
  if (m_pReposFactory != nullptr)
    AddOnce(aToRefresh, static_cast<CNode*>(CNodePtr(m_pReposFactory->GetReposNode())));
  for (CNode* pNode : aToRefresh)
    pNode->Refresh(0, false, true);
}

void CMappingNodeFactory::Refresh(bool /*bRecursive*/) {}

} // namespace VWX
} // namespace KOLVEX
