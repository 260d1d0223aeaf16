/*
 * Converts group records between TGroup and the wire record that CRecordCodec puts into and takes
 * from a buffer. WriteRec and ReadRec must cover the same fields, since a field handled on one
 * side only is lost on the way.
 */
#include "VROGroupEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CGroupEnum, VRM::CMsgTarget);

CGroupEnum::CGroupEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TGroup>(pProxy, nHandle) {}

bool CGroupEnum::WriteRec(VCM::CBuffer& buffer, const TGroup& record)
{
  WIRE::TGroupRecord wire;
  wire.id = record.nID;
  wire.name = CRecordCodec::ToWire(record.strName);
  wire.description = CRecordCodec::ToWire(record.strDescription);
  wire.memberIds = CRecordCodec::ToWire(record.aMemberIDs);
  return CRecordCodec::Add(buffer, wire);
}

bool CGroupEnum::ReadRec(TGroup& record, VCM::CBuffer& buffer)
{
  WIRE::TGroupRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strName = CRecordCodec::Text(wire.name);
  record.strDescription = CRecordCodec::Text(wire.description);
  // Fills the caller's array in place, unlike the texts, which are returned and assigned.
  CRecordCodec::FromWire(wire.memberIds, record.aMemberIDs);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
