#include "VROIssueStateEnum.h"

#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueStateEnum, VRM::CMsgTarget);

CIssueStateEnum::CIssueStateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueState>(pProxy, nHandle) {}

bool CIssueStateEnum::WriteRec(VCM::CBuffer& buffer, const TIssueState& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueStateEnum::ReadRec(TIssueState& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
