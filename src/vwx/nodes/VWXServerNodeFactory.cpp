/*
 * Creates the top-level tree nodes on demand and tears them down. Nodes that exist once sit in one
 * pointer slot each, filled by Singleton and cleared by ForgetSlot or DeleteSlot, while connection
 * nodes sit in a map keyed by connection ID. Ownership differs between the two: slot nodes are
 * deleted here directly, but a connection node belongs to its own factory, which is created here
 * and later reached only through the node. RefreshWorkspace starts from the same map and descends
 * to the mapping factories.
 */
#include "VWXServerNodeFactory.h"

#include "VRMServerInfo.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCreateProjectStreamViewNode.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXGettingStartedProjectNode.h"
#include "VWXGettingStartedStreamNode.h"
#include "VWXGettingStartedWSNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyReviewsRootNode.h"
#include "VWXNavRootNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

template <class T>
T* Singleton(T*& pNode, CServerNodeFactory* pFactory)
{
  // The slot is passed by reference, so the new node is stored in the member itself and the next
  // request finds it.
  if (pNode == nullptr)
    pNode = new T(pFactory);
  return pNode;
}

template <class T>
void DeleteSlot(T*& pNode)
{
  delete pNode;
  // A null slot lets Singleton make a new node later, and makes a second Empty, such as the
  // destructor's, do nothing here.
  pNode = nullptr;
}

template <class T>
bool ForgetSlot(T*& pHeld, const CNode* pNode)
{
  // Nodes are matched by node ID, not by address. The slot is only cleared here; deleting the node
  // is left to RemoveNode.
  if (pHeld == nullptr || pHeld->GetNodeID() != pNode->GetNodeID())
    return false;
  pHeld = nullptr;
  return true;
}

} // namespace

CServerNodeFactory::CServerNodeFactory()
  : m_pRootNode(nullptr), m_pMyReviewsRootNode(nullptr), m_pNavRootNode(nullptr), m_pGSWSNode(nullptr),
    m_pGSMergeNode(nullptr), m_pGSStreamNode(nullptr), m_pGSProjectNode(nullptr),
    m_pCreateProjectStreamViewNode(nullptr)
{
}

CServerNodeFactory::~CServerNodeFactory()
{
  Empty();
}

CRootNodePtr CServerNodeFactory::GetRootNode()
{
  return CRootNodePtr(Singleton(m_pRootNode, this));
}

CMyReviewsRootNodePtr CServerNodeFactory::GetMyReviewsRootNode()
{
  return CMyReviewsRootNodePtr(Singleton(m_pMyReviewsRootNode, this));
}

CGettingStartedWSNodePtr CServerNodeFactory::GetGettingStartedWSNode()
{
  return CGettingStartedWSNodePtr(Singleton(m_pGSWSNode, this));
}

CGettingStartedStreamNodePtr CServerNodeFactory::GetGettingStartedStreamNode()
{
  return CGettingStartedStreamNodePtr(Singleton(m_pGSStreamNode, this));
}

CGettingStartedMergeNodePtr CServerNodeFactory::GetGettingStartedMergeNode()
{
  return CGettingStartedMergeNodePtr(Singleton(m_pGSMergeNode, this));
}

CGettingStartedProjectNodePtr CServerNodeFactory::GetGettingStartedProjectNode()
{
  return CGettingStartedProjectNodePtr(Singleton(m_pGSProjectNode, this));
}

CCreateProjectStreamViewNodePtr CServerNodeFactory::GetCreateProjectStreamViewNode()
{
  return CCreateProjectStreamViewNodePtr(Singleton(m_pCreateProjectStreamViewNode, this));
}

CNavRootNodePtr CServerNodeFactory::GetNavRootNode()
{
  return CNavRootNodePtr(Singleton(m_pNavRootNode, this));
}

bool CServerNodeFactory::HasRootNode() const
{
  // Tests the slot directly, because GetRootNode would create the node just to answer the
  // question.
  return m_pRootNode != nullptr && m_pRootNode->IsInitialised();
}

bool CServerNodeFactory::HasMyReviewsRootNode() const
{
  return m_pMyReviewsRootNode != nullptr && m_pMyReviewsRootNode->IsInitialised();
}

CConnectionNodePtr CServerNodeFactory::GetConnectionNode(const VRM::CServerInfo& info)
{
  const unsigned int nID = info.GetConnectionID();
  CConnectionNode* pNode = nullptr;
  // A null entry counts as missing and is overwritten by SetAt below.
  if (m_mapConnectionNodes.GetAt(nID, pNode) && pNode != nullptr)
    return CConnectionNodePtr(pNode);
  // No member keeps the new factory. The node in the map is the only way back to it, through
  // GetConnectionFactory, which is how Empty finds it to delete.
  CConnectionNodeFactory* pFactory = new CConnectionNodeFactory(this);
  pNode = static_cast<CConnectionNode*>(pFactory->GetConnectionNode(info));
  m_mapConnectionNodes.SetAt(nID, pNode);
  return CConnectionNodePtr(pNode);
}

void CServerNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode == nullptr)
    return;
  if (pNode->GetType() == NODE_TYPE_CONNECTION)
  {
    // The map is searched by node ID because its key, the connection ID, is not asked of the node.
    __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
    while (pPosition != nullptr)
    {
      unsigned int nID = 0;
      CConnectionNode* pHeld = nullptr;
      m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pHeld);
      if (pHeld != nullptr && pHeld->GetNodeID() == pNode->GetNodeID())
      {
        // The walk ends right after the removal, so the position is not used on the changed map.
        m_mapConnectionNodes.RemoveAt(nID);
        break;
      }
    }
    return;
  }
  // The chain stops at the first slot that held the node. The delete below follows whether or not
  // a slot matched.
  ForgetSlot(m_pRootNode, pNode) || ForgetSlot(m_pMyReviewsRootNode, pNode) || ForgetSlot(m_pNavRootNode, pNode) ||
    ForgetSlot(m_pGSWSNode, pNode) || ForgetSlot(m_pGSStreamNode, pNode) || ForgetSlot(m_pGSMergeNode, pNode) ||
    ForgetSlot(m_pGSProjectNode, pNode) || ForgetSlot(m_pCreateProjectStreamViewNode, pNode);
  delete pNode;
}

void CServerNodeFactory::Empty()
{
  __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pNode = nullptr;
    m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pNode);
    // Deleting the factory takes its connection node along. GetNextAssoc has already moved the
    // position on, and the stale pointers left in the map are dropped by RemoveAll below.
    if (pNode != nullptr)
      delete pNode->GetConnectionFactory();
  }
  m_mapConnectionNodes.RemoveAll(true);
  DeleteSlot(m_pRootNode);
  DeleteSlot(m_pMyReviewsRootNode);
  DeleteSlot(m_pNavRootNode);
  DeleteSlot(m_pGSWSNode);
  DeleteSlot(m_pGSMergeNode);
  DeleteSlot(m_pGSStreamNode);
  DeleteSlot(m_pGSProjectNode);
  DeleteSlot(m_pCreateProjectStreamViewNode);
}

void CServerNodeFactory::RefreshWorkspace(VRW::TObjectRef<VRW::CWorkspace> workspace)
{
  if (!workspace.IsOk())
    return;
  const uint32_t nWorkspaceID = workspace.GetObject()->GetWorkspaceID();
  __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pNode = nullptr;
    m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pNode);
    CConnectionNodeFactory* pFactory = pNode != nullptr ? pNode->GetConnectionFactory() : nullptr;
    if (pFactory == nullptr)
      continue;
    // Three maps are nested here: connections, then the repositories of each, then the mappings of
    // each repository. Null entries are skipped at every level.
    __POSITION* pRepos = pFactory->GetReposFactories().GetStartPosition();
    while (pRepos != nullptr)
    {
      unsigned int nReposID = 0;
      CReposNodeFactory* pReposFactory = nullptr;
      pFactory->GetReposFactories().GetNextAssoc(pRepos, nReposID, pReposFactory);
      if (pReposFactory == nullptr)
        continue;
      __POSITION* pMapping = pReposFactory->GetMappingFactories().GetStartPosition();
      while (pMapping != nullptr)
      {
        unsigned int nMappingID = 0;
        CMappingNodeFactory* pMappingFactory = nullptr;
        pReposFactory->GetMappingFactories().GetNextAssoc(pMapping, nMappingID, pMappingFactory);
        // The walk goes on after a match, since several mapping factories may stand for the same
        // workspace.
        if (pMappingFactory != nullptr && pMappingFactory->GetWorkspace().IsOk() &&
            pMappingFactory->GetWorkspace().GetObject()->GetWorkspaceID() == nWorkspaceID)
          pMappingFactory->Refresh(true);
      }
    }
  }
}

} // namespace VWX
} // namespace KOLVEX
