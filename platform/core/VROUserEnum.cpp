/*
 * Converts user records between the client's structure and the wire record on behalf of the
 * enumerator base. WriteRec and ReadRec must cover the same fields, because one handled on a
 * single side would be lost on the way.
 */
#include "VROUserEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CUserEnum, VRM::CMsgTarget);

CUserEnum::CUserEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TUser>(pProxy, nHandle) {}

bool CUserEnum::WriteRec(VCM::CBuffer& buffer, const TUser& record)
{
  WIRE::TUserRecord wire;
  wire.id = record.nID;
  wire.name = CRecordCodec::ToWire(record.strName);
  wire.description = CRecordCodec::ToWire(record.strDescription);
  wire.groupIds = CRecordCodec::ToWire(record.aGroupIDs);
  wire.flags = record.nFlags;
  // The codec's own result is the answer, so its failure reaches the caller.
  return CRecordCodec::Add(buffer, wire);
}

bool CUserEnum::ReadRec(TUser& record, VCM::CBuffer& buffer)
{
  WIRE::TUserRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.strName = CRecordCodec::Text(wire.name);
  record.strDescription = CRecordCodec::Text(wire.description);
  CRecordCodec::FromWire(wire.groupIds, record.aGroupIDs);
  record.nFlags = wire.flags;
  return true;
}

} // namespace VRO
} // namespace KOLVEX
