#include "VROIssueTypeEnum.h"

#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueTypeEnum, VRM::CMsgTarget);

CIssueTypeEnum::CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueType>(pProxy, nHandle) {}

bool CIssueTypeEnum::WriteRec(VCM::CBuffer& buffer, const TIssueType& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueTypeEnum::ReadRec(TIssueType& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
