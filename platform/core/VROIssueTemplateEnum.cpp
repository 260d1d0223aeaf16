/*
 * Writes and reads issue templates through the codec's helpers for named records; a write passes
 * on the helper's answer, a read answers true once the helper returns.
 */
#include "VROIssueTemplateEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueTemplateEnum, VRM::CMsgTarget);

CIssueTemplateEnum::CIssueTemplateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueTemplate>(pProxy, nHandle) {}

bool CIssueTemplateEnum::WriteRec(VCM::CBuffer& buffer, const TIssueTemplate& record)
{
  return CRecordCodec::AddNamed(buffer, record);
}

bool CIssueTemplateEnum::ReadRec(TIssueTemplate& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
