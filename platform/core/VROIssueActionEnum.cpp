#include "VROIssueActionEnum.h"

#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueActionEnum, VRM::CMsgTarget);

CIssueActionEnum::CIssueActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueAction>(pProxy, nHandle) {}

bool CIssueActionEnum::WriteRec(VCM::CBuffer& buffer, const TIssueAction& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueActionEnum::ReadRec(TIssueAction& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
