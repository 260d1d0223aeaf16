#include "VWXReposNodeFactory.h"

#include "VROReposViewProxy.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"
#include "VWXReposNode.h"

namespace KOLVEX {
namespace VWX {

// The map deletes the workspace factories, so whatever may destroy it is
// defined where their class is complete.
CReposNodeFactory::CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory, VRO::CReposViewProxy* pRepos)
  : m_pConnectionFactory(pConnectionFactory), m_pReposNode(nullptr),
    m_tReposView(VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pRepos))
{
}

// The workspace factories go with the map, after the repository node.
CReposNodeFactory::~CReposNodeFactory()
{
  delete m_pReposNode;
}

void CReposNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode != nullptr && m_pReposNode != nullptr && pNode->GetNodeID() == m_pReposNode->GetNodeID())
    m_pReposNode = nullptr;
  delete pNode;
}

CReposNodePtr CReposNodeFactory::GetReposNode()
{
  if (m_pReposNode == nullptr)
  {
    VRO::CReposViewProxy* pView = GetReposView();
    m_pReposNode = new CReposNode(this, pView != nullptr ? pView->GetReposName() : VCM::CString());
  }
  return CReposNodePtr(m_pReposNode);
}

VRO::CReposViewProxy* CReposNodeFactory::GetReposView() const
{
  return m_tReposView.GetObject();
}

void CReposNodeFactory::SetRepos(VRO::CReposViewProxy* pView)
{
  m_tReposView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pView);
}

void CReposNodeFactory::SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory)
{
  m_tMappingFactories.Set(nWorkspaceID, pFactory);
}

} // namespace VWX
} // namespace KOLVEX
