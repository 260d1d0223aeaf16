#include "VROIssueTypeEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueTypeEnum, VRM::CMsgTarget);

CIssueTypeEnum::CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueType>(pProxy, nHandle) {}

bool CIssueTypeEnum::WriteRec(VCM::CBuffer& buffer, const TIssueType& record)
{
  WIRE::TNamedRecord wire;
  wire.id = record.nID;
  wire.name = CRecordCodec::ToWire(record.strName);
  return CRecordCodec::Add(buffer, wire);
}

bool CIssueTypeEnum::ReadRec(TIssueType& record, VCM::CBuffer& buffer)
{
  WIRE::TNamedRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strName = CRecordCodec::Text(wire.name);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
