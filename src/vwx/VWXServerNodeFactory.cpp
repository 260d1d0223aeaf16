#include "VWXServerNodeFactory.h"

#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXGettingStartedNode.h"
#include "VWXRootNode.h"

namespace KOLVEX {
namespace VWX {

CServerNodeFactory::~CServerNodeFactory()
{
  Empty();
  delete m_pRootNode;
  delete m_pGSWSNode;
  delete m_pGSStreamNode;
  delete m_pGSMergeNode;
  delete m_pGSProjectNode;
}

namespace {

CNodePtr GettingStarted(CGettingStartedNode*& pNode, const wchar_t* pszTitle)
{
  if (pNode == nullptr)
    pNode = new CGettingStartedNode(pszTitle);
  return CNodePtr(pNode);
}

} // namespace

CNodePtr CServerNodeFactory::GetGettingStartedWSNode()
{
  return GettingStarted(m_pGSWSNode, L"Getting Started: Navigating the GUI");
}

CNodePtr CServerNodeFactory::GetGettingStartedStreamNode()
{
  return GettingStarted(m_pGSStreamNode, L"Getting Started: Streams");
}

CNodePtr CServerNodeFactory::GetGettingStartedMergeNode()
{
  return GettingStarted(m_pGSMergeNode, L"Getting Started: Merging");
}

CNodePtr CServerNodeFactory::GetGettingStartedProjectNode()
{
  return GettingStarted(m_pGSProjectNode, L"Getting Started: Projects");
}

void CServerNodeFactory::Empty()
{
  __POSITION* pPosition = m_mapConnectionNodes.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CConnectionNode* pNode = nullptr;
    m_mapConnectionNodes.GetNextAssoc(pPosition, nID, pNode);
    delete pNode;
  }
  m_mapConnectionNodes.RemoveAll(true);
}

void CServerNodeFactory::SetConnectionNode(unsigned int nServerID, CConnectionNode* pNode)
{
  CConnectionNode* pOld = nullptr;
  if (m_mapConnectionNodes.GetAt(nServerID, pOld) && pOld != pNode)
    delete pOld;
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
    m_pRootNode = new CRootNode;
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
