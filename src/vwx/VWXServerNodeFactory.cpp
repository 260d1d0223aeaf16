/*
 * Keeps one map from server identifier to connection node and mirrors it in the root's child list,
 * which exists only once the root has been asked for. Nodes are created on demand or handed in,
 * and get deleted here, so handles given out earlier dangle after a removal. Whatever deletes a
 * connection node first takes it out of the root's list.
 */
#include "VWXServerNodeFactory.h"

#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXGettingStartedNode.h"
#include "VWXRootNode.h"

namespace KOLVEX {
namespace VWX {

CServerNodeFactory::~CServerNodeFactory()
{
  // The connection nodes go first because Empty still calls into the root to unlink them.
  Empty();
  delete m_pRootNode;
  delete m_pGSWSNode;
  delete m_pGSStreamNode;
  delete m_pGSMergeNode;
  delete m_pGSProjectNode;
}

namespace {

// The slot comes in by reference, so the first call fills the factory's own member and later calls
// return that same node.
CNodePtr GettingStarted(CGettingStartedNode*& pNode, TNodeType nKind, CNodeFactory* pFactory,
                        const wchar_t* pszTitle)
{
  if (pNode == nullptr)
    pNode = new CGettingStartedNode(nKind, pFactory, pszTitle);
  return CNodePtr(pNode);
}

// Clears the slot when it holds this node, so the next request makes a new one instead of
// returning a deleted pointer.
void Forget(CGettingStartedNode*& pHeld, const CNode* pNode)
{
  if (pHeld == pNode)
    pHeld = nullptr;
}

} // namespace

CNodePtr CServerNodeFactory::GetGettingStartedWSNode()
{
  return GettingStarted(m_pGSWSNode, NODE_TYPE_GETTING_STARTED_WS, this, L"Getting Started: Navigating the GUI");
}

CNodePtr CServerNodeFactory::GetGettingStartedStreamNode()
{
  return GettingStarted(m_pGSStreamNode, NODE_TYPE_GETTING_STARTED_STREAM, this, L"Getting Started: Streams");
}

CNodePtr CServerNodeFactory::GetGettingStartedMergeNode()
{
  return GettingStarted(m_pGSMergeNode, NODE_TYPE_GETTING_STARTED_MERGE, this, L"Getting Started: Merging");
}

CNodePtr CServerNodeFactory::GetGettingStartedProjectNode()
{
  return GettingStarted(m_pGSProjectNode, NODE_TYPE_GETTING_STARTED_PROJECT, this, L"Getting Started: Projects");
}

void CServerNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode == nullptr)
    return;
  // With the root pointer cleared, LeaveRoot below does nothing for the root itself, and the next
  // GetRootNode rebuilds it from the map.
  if (pNode == m_pRootNode)
    m_pRootNode = nullptr;
  for (CGettingStartedNode** ppHeld : {&m_pGSWSNode, &m_pGSStreamNode, &m_pGSMergeNode, &m_pGSProjectNode})
    Forget(*ppHeld, pNode);
  // The map is searched by pointer, since the node's identifier isn't at hand; the loop stops
  // right after RemoveAt, so the position isn't used on a changed map.
  __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pHeld = nullptr;
    m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pHeld);
    if (pHeld == pNode)
    {
      m_mapConnectionNodes.RemoveAt(nID);
      break;
    }
  }
  LeaveRoot(pNode);
  delete pNode;
}

// The root lists the connection nodes; one that goes leaves its list, so
// the root never leads to a node that is gone.
void CServerNodeFactory::LeaveRoot(CNode* pNode)
{
  if (m_pRootNode != nullptr && pNode != m_pRootNode)
    m_pRootNode->RemoveChild(pNode);
}

void CServerNodeFactory::Empty()
{
  __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pNode = nullptr;
    m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pNode);
    LeaveRoot(pNode);
    delete pNode;
  }
  // Until this call the map still holds pointers to nodes already deleted above.
  m_mapConnectionNodes.RemoveAll(true);
}

void CServerNodeFactory::SetConnectionNode(unsigned int nServerID, CConnectionNode* pNode)
{
  CConnectionNode* pOld = nullptr;
  // Setting the same node again under its identifier must not delete it.
  if (m_mapConnectionNodes.GetAt(nServerID, pOld) && pOld != pNode)
  {
    LeaveRoot(pOld);
    delete pOld;
  }
  m_mapConnectionNodes.SetAt(nServerID, pNode);
  if (m_pRootNode != nullptr)
    m_pRootNode->AddChild(pNode);
}

CConnectionNodePtr CServerNodeFactory::GetConnectionNode(const VRM::CServerInfo& info) const
{
  CConnectionNode* pNode = nullptr;
  if (!m_mapConnectionNodes.GetAt(info.GetConnectionID(), pNode))
    pNode = nullptr;
  return CConnectionNodePtr(pNode);
}

CRootNodePtr CServerNodeFactory::GetRootNode()
{
  if (m_pRootNode == nullptr)
  {
    m_pRootNode = new CRootNode(this);
    // Nodes registered before the root existed are only in the map: with servers 3 and 7 set
    // earlier, both join here, while a later 9 is added by SetConnectionNode.
    __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
    while (pPosition != nullptr)
    {
      unsigned int nID = 0;
      CConnectionNode* pNode = nullptr;
      m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pNode);
      m_pRootNode->AddChild(pNode);
    }
  }
  return CRootNodePtr(m_pRootNode);
}

} // namespace VWX
} // namespace KOLVEX
