#include "VROConnectionEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CConnectionEnum, VRM::CMsgTarget);

CConnectionEnum::CConnectionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TClientConnection>(pProxy, nHandle)
{
}

bool CConnectionEnum::WriteRec(VCM::CBuffer& buffer, const TClientConnection& record)
{
  WIRE::TClientConnectionRecord wire;
  wire.id = record.nID;
  wire.user = CRecordCodec::ToWire(record.strUser);
  wire.host = CRecordCodec::ToWire(record.strHost);
  return CRecordCodec::Add(buffer, wire);
}

bool CConnectionEnum::ReadRec(TClientConnection& record, VCM::CBuffer& buffer)
{
  WIRE::TClientConnectionRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strUser = CRecordCodec::Text(wire.user);
  record.strHost = CRecordCodec::Text(wire.host);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
