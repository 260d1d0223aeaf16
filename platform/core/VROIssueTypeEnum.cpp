#include "VROIssueTypeEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueTypeEnum, VRM::CMsgTarget);

CIssueTypeEnum::CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueType>(pProxy, nHandle) {}

bool CIssueTypeEnum::WriteRec(VCM::CBuffer& buffer, const TIssueType& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strName);
  return true;
}

bool CIssueTypeEnum::ReadRec(TIssueType& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strName);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
