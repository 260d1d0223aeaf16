/*
 * Carries file type records between the program's form and the wire's, and finds one by the name
 * of its MIME type. A lookup computes an ID from the name's wire form, asks for the record by that
 * ID and then compares the name. WriteRec and ReadRec handle the same five fields, so a field
 * added to one has to be added to the other.
 */
#include "VROMIMEEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMIMEEnum, VRM::CMsgTarget);

CMIMEEnum::CMIMEEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<VDB::TMIMERecord>(pProxy, nHandle)
{
}

unsigned int CMIMEEnum::IDOf(const VCM::CString& strType)
{
  return WIRE::CRecordCodec::FileTypeId(CRecordCodec::ToWire(strType));
}

bool CMIMEEnum::GetByType(const VCM::CString& strType, VDB::TMIMERecord& record)
{
  // Two names may share an ID: only the one asked for counts.
  VDB::TMIMERecord found;
  // An empty name is turned away first, before an ID is computed or GetByID called.
  if (strType.empty() || !GetByID(IDOf(strType), found) || found.Type != strType)
    return false;
  record = found;
  return true;
}

bool CMIMEEnum::WriteRec(VCM::CBuffer& buffer, const VDB::TMIMERecord& record)
{
  WIRE::TFileTypeRecord wire;
  wire.type = CRecordCodec::ToWire(record.Type);
  wire.description = CRecordCodec::ToWire(record.Description);
  wire.filters = CRecordCodec::ToWire(record.Filters);
  wire.flags = CRecordCodec::ToWire(record.Flags);
  wire.properties = CRecordCodec::ToWire(record.Properties);
  return CRecordCodec::Add(buffer, wire);
}

bool CMIMEEnum::ReadRec(VDB::TMIMERecord& record, VCM::CBuffer& buffer)
{
  WIRE::TFileTypeRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.Type = CRecordCodec::Text(wire.type);
  record.Description = CRecordCodec::Text(wire.description);
  record.Filters = CRecordCodec::Text(wire.filters);
  record.Flags = CRecordCodec::Text(wire.flags);
  CRecordCodec::FromWire(wire.properties, record.Properties);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
