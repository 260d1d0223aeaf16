#include "VWXConnectionNodeFactory.h"

#include "VWXNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// The map deletes the repository factories, so whatever may destroy it is
// defined where their class is complete.
CConnectionNodeFactory::CConnectionNodeFactory() {}

CConnectionNodeFactory::~CConnectionNodeFactory() {}

void CConnectionNodeFactory::RemoveNode(CNode* pNode)
{
  delete pNode;
}

void CConnectionNodeFactory::SetReposFactory(unsigned int nReposID, CReposNodeFactory* pFactory)
{
  m_tReposFactories.Set(nReposID, pFactory);
}

} // namespace VWX
} // namespace KOLVEX
