#include "VROIssueFormEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormEnum, VRM::CMsgTarget);

CIssueFormEnum::CIssueFormEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueForm>(pProxy, nHandle) {}

bool CIssueFormEnum::WriteRec(VCM::CBuffer& buffer, const TIssueForm& record)
{
  return CRecordCodec::AddNamed(buffer, record);
}

bool CIssueFormEnum::ReadRec(TIssueForm& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
