#include "VWXIssueAdminNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueTypeEnum.h"
#include "VWXIssueAdminTypeNode.h"

namespace KOLVEX {
namespace VWX {

void CIssueAdminNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CConnectionNodeFactory* pFactory = GetNodeFactory() != nullptr ? GetNodeFactory()->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  if (pProxy == nullptr || !pProxy->IsOnline())
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetRawConnection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  if (pTypes == nullptr)
    return;
  VRO::TIssueType type;
  unsigned int nPosition = 0;
  for (bool bMore = pTypes->GetFirst(type, nPosition); bMore; bMore = pTypes->GetNext(type, nPosition))
    aChildren.Add(CNodePtr(pFactory->GetIssueAdminTypeNode(type)));
}

} // namespace VWX
} // namespace KOLVEX
