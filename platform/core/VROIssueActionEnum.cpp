#include "VROIssueActionEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueActionEnum, VRM::CMsgTarget);

CIssueActionEnum::CIssueActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueAction>(pProxy, nHandle) {}

bool CIssueActionEnum::WriteRec(VCM::CBuffer& buffer, const TIssueAction& record)
{
  buffer.Add(static_cast<uint32_t>(record.nId));
  buffer.Add(static_cast<uint32_t>(record.nType));
  buffer.Add(record.strName);
  buffer.Add(record.strLabel);
  buffer.Add(static_cast<uint32_t>(record.nEndState));
  return true;
}

bool CIssueActionEnum::ReadRec(TIssueAction& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nId);
  buffer.Get(record.nType);
  buffer.Get(record.strName);
  buffer.Get(record.strLabel);
  buffer.Get(record.nEndState);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
