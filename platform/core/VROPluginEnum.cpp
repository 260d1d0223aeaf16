#include "VROPluginEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CPluginEnum, VRM::CMsgTarget);

CPluginEnum::CPluginEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TPluginDetails>(pProxy, nHandle) {}

bool CPluginEnum::WriteRec(VCM::CBuffer& buffer, const TPluginDetails& record)
{
  WIRE::TNamedRecord wire;
  wire.id = record.nID;
  wire.name = CRecordCodec::ToWire(record.strName);
  return CRecordCodec::Add(buffer, wire);
}

bool CPluginEnum::ReadRec(TPluginDetails& record, VCM::CBuffer& buffer)
{
  WIRE::TNamedRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strName = CRecordCodec::Text(wire.name);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
