/*
 * Carries server event log entries between TEvent and the wire: the ID is copied unchanged, while
 * the name and properties go through CRecordCodec both ways, so both methods must cover the same
 * fields or a value is lost in transit.
 */
#include "VROEventEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CEventEnum, VRM::CMsgTarget);

CEventEnum::CEventEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TEvent>(pProxy, nHandle) {}

bool CEventEnum::WriteRec(VCM::CBuffer& buffer, const TEvent& record)
{
  WIRE::TEventRecord wire;
  wire.id = record.nID;
  wire.name = CRecordCodec::ToWire(record.strName);
  wire.properties = CRecordCodec::ToWire(record.tProperties);
  return CRecordCodec::Add(buffer, wire);
}

bool CEventEnum::ReadRec(TEvent& record, VCM::CBuffer& buffer)
{
  WIRE::TEventRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strName = CRecordCodec::Text(wire.name);
  CRecordCodec::FromWire(wire.properties, record.tProperties);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
