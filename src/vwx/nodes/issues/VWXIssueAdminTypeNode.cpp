#include "VWXIssueAdminTypeNode.h"

#include "VWXIssueAdminFormEditorNode.h"

namespace KOLVEX {
namespace VWX {

void CIssueAdminTypeNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CConnectionNodeFactory* pFactory = GetNodeFactory() != nullptr ? GetNodeFactory()->GetConnectionFactory() : nullptr;
  if (pFactory != nullptr)
    aChildren.Add(CNodePtr(pFactory->GetIssueAdminFormEditorNode(m_tType)));
}

} // namespace VWX
} // namespace KOLVEX
