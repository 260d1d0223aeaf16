#include "VWXReposNodeFactory.h"

#include "VROReposViewProxy.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

// The map deletes the workspace factories, so whatever may destroy it is
// defined where their class is complete.
CReposNodeFactory::CReposNodeFactory(CConnectionNodeFactory* pConnectionFactory)
  : m_pConnectionFactory(pConnectionFactory)
{
}

CReposNodeFactory::~CReposNodeFactory() {}

void CReposNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode != nullptr && static_cast<CNode*>(m_tReposNode) == pNode)
    m_tReposNode = CNodePtr();
  delete pNode;
}

VRO::CReposViewProxy* CReposNodeFactory::GetReposView() const
{
  return m_tReposView.GetObject();
}

void CReposNodeFactory::SetReposView(VRO::CReposViewProxy* pView)
{
  m_tReposView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pView);
}

void CReposNodeFactory::SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory)
{
  m_tMappingFactories.Set(nWorkspaceID, pFactory);
}

} // namespace VWX
} // namespace KOLVEX
