// The attachment enumeration and the file types a repository view hands out.
#include "VROReposView.h"

#include "VROIssueFilePendingEnum.h"
#include "VROMIMEEnum.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

VRW::TObjectInvokeRef<CIssueFilePendingEnum> CReposView::GetIssueFileEnum(bool bStreamTypeItem)
{
  VCM::CBuffer arguments;
  arguments.AddWire([&](WIRE::CWriter& out) { out.PutBool(bStreamTypeItem); });
  return CRemoteCall::Begin<CIssueFilePendingEnum>(*this, METHOD_GET_ISSUE_FILE_ENUM, arguments);
}

CMIMEEnum* CReposView::GetMIMEEnum(bool bCreate)
{
  if (bCreate && !m_tMIMEEnum.IsOk())
  {
    VCM::CBuffer arguments;
    m_tMIMEEnum = CRemoteCall::Begin<CMIMEEnum>(*this, METHOD_GET_MIME_ENUM, arguments);
  }
  return m_tMIMEEnum.GetObject();
}

} // namespace VRO
} // namespace KOLVEX
