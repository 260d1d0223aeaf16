#include "VROIssueFieldEnum.h"

#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFieldEnum, VRM::CMsgTarget);

CIssueFieldEnum::CIssueFieldEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueField>(pProxy, nHandle) {}

bool CIssueFieldEnum::WriteRec(VCM::CBuffer& buffer, const TIssueField& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueFieldEnum::ReadRec(TIssueField& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
