// The issue requirements a repository view hands out, and its policies.
#include "VROReposView.h"

#include "VROIssuePermissionEnum.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

VRW::TObjectInvokeRef<CIssuePermissionEnum> CReposView::GetIssuePermissionEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CIssuePermissionEnum>(*this, METHOD_GET_ISSUE_PERMISSION_ENUM, arguments);
}

bool CReposView::IsPolicyEnabled(uint32_t nPolicy, uint32_t nID)
{
  bool bEnabled = false;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_IS_POLICY_ENABLED,
    [&](WIRE::CWriter& out) {
      out.PutU32(nPolicy);
      out.PutU32(nID);
    },
    [&](WIRE::CReader& in) { bEnabled = in.GetBool(); });
  return nStatus == CRemoteCall::STATUS_OK && bEnabled;
}

} // namespace VRO
} // namespace KOLVEX
