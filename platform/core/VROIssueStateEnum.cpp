#include "VROIssueStateEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueStateEnum, VRM::CMsgTarget);

CIssueStateEnum::CIssueStateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueState>(pProxy, nHandle) {}

bool CIssueStateEnum::WriteRec(VCM::CBuffer& buffer, const TIssueState& record)
{
  buffer.Add(static_cast<uint32_t>(record.nId));
  buffer.Add(static_cast<uint32_t>(record.nType));
  buffer.Add(record.strName);
  buffer.Add(record.bActive);
  buffer.Add(static_cast<uint32_t>(record.nActivationActionId));
  return CRecordCodec::AddIDs(buffer, record.anValidActions);
}

bool CIssueStateEnum::ReadRec(TIssueState& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nId);
  buffer.Get(record.nType);
  buffer.Get(record.strName);
  buffer.Get(record.bActive);
  buffer.Get(record.nActivationActionId);
  CRecordCodec::GetIDs(buffer, record.anValidActions);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
