/*
 * Copies merge rules between the program's record and the wire record, field by field. WriteRec
 * and ReadRec cover the same six fields, and one left out of either would be lost on the way.
 */
#include "VROMergePathEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMergePathEnum, VRM::CMsgTarget);

CMergePathEnum::CMergePathEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CWalkedEnum<TMergePath>(pProxy, nHandle)
{
}

bool CMergePathEnum::WriteRec(VCM::CBuffer& buffer, const TMergePath& record)
{
  WIRE::TMergePathRecord wire;
  wire.id = record.nID;
  wire.sourceStreamId = record.nSrcStreamID;
  wire.destStreamId = record.nDstStreamID;
  wire.flags = record.nFlags;
  wire.pendingCount = record.nPendingCount;
  // The filters are a property set and need the codec's conversion in both directions; the other
  // five fields are integers, copied as they are.
  wire.filters = CRecordCodec::ToWire(record.propFilters);
  return CRecordCodec::Add(buffer, wire);
}

bool CMergePathEnum::ReadRec(TMergePath& record, VCM::CBuffer& buffer)
{
  WIRE::TMergePathRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.nSrcStreamID = wire.sourceStreamId;
  record.nDstStreamID = wire.destStreamId;
  record.nFlags = wire.flags;
  record.nPendingCount = wire.pendingCount;
  CRecordCodec::FromWire(wire.filters, record.propFilters);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
