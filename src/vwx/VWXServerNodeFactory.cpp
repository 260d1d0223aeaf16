#include "VWXServerNodeFactory.h"

#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXRootNode.h"

namespace KOLVEX {
namespace VWX {

CServerNodeFactory::~CServerNodeFactory()
{
  Empty();
  delete m_pRootNode;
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
