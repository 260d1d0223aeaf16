// The attachment enumeration a repository view hands out.
#include "VROReposView.h"

#include "VROIssueFilePendingEnum.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

VRW::TObjectInvokeRef<CIssueFilePendingEnum> CReposView::GetIssueFileEnum(bool bStreamTypeItem)
{
  VCM::CBuffer arguments;
  arguments.AddWire([&](WIRE::CWriter& out) { out.PutBool(bStreamTypeItem); });
  return CRemoteCall::Begin<CIssueFilePendingEnum>(*this, METHOD_GET_ISSUE_FILE_ENUM, arguments);
}

} // namespace VRO
} // namespace KOLVEX
