#include "VROChangeItemEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeItemEnum, VRM::CMsgTarget);

CChangeItemEnum::CChangeItemEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CWalkedEnum<TChangeItem>(pProxy, nHandle)
{
}

bool CChangeItemEnum::WriteRec(VCM::CBuffer& buffer, const TChangeItem& record)
{
  WIRE::TChangeItemRecord wire;
  wire.changesetId = record.nChangeID;
  wire.changesetText = CRecordCodec::ToWire(record.pszChangeID);
  wire.position = record.nItem;
  wire.type = record.nType;
  wire.path = CRecordCodec::ToWire(record.pszPath.GeneratePath());
  wire.fileId = record.tFileID;
  return CRecordCodec::Add(buffer, wire);
}

bool CChangeItemEnum::ReadRec(TChangeItem& record, VCM::CBuffer& buffer)
{
  WIRE::TChangeItemRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nChangeID = wire.changesetId;
  record.pszChangeID = CRecordCodec::Text(wire.changesetText);
  record.nItem = wire.position;
  record.nType = wire.type;
  record.pszPath.Parse(CRecordCodec::Text(wire.path));
  record.tFileID = wire.fileId;
  return true;
}

} // namespace VRO
} // namespace KOLVEX
