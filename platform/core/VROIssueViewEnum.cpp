/*
 * Writes and reads issue view records field by field; the Put calls and the Get calls must keep
 * the same order. CRecordCodec converts texts and id arrays to wire values, while
 * WIRE::CRecordCodec lays out the id lists.
 */
#include "VROIssueViewEnum.h"

#include "VRORecordCodec.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueViewEnum, VRM::CMsgTarget);

CIssueViewEnum::CIssueViewEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TIssueView>(pProxy, nHandle)
{
}

bool CIssueViewEnum::WriteRec(VCM::CBuffer& buffer, const TIssueView& record)
{
  const std::string strName = CRecordCodec::ToWire(record.strName);
  // Checked before AddWire so that a refused record adds nothing to the buffer. The name's limit
  // counts wire bytes, not characters: 65535 pass, 65536 do not.
  if (strName.size() > 0xFFFF || record.aTypeIDs.GetCount() > 0xFFFF || record.aStateIDs.GetCount() > 0xFFFF)
    return false;
  buffer.AddWire([&](WIRE::CWriter& out) {
    out.PutU32(record.nID);
    out.PutU32(record.nParentID);
    out.PutBool(record.bFolder);
    out.PutString(strName);
    WIRE::CRecordCodec::PutIds(out, CRecordCodec::ToWire(record.aTypeIDs));
    WIRE::CRecordCodec::PutIds(out, CRecordCodec::ToWire(record.aStateIDs));
  });
  return true;
}

bool CIssueViewEnum::ReadRec(TIssueView& record, VCM::CBuffer& buffer)
{
  buffer.GetWire([&](WIRE::CReader& in) {
    record.nID = in.GetU32();
    record.nParentID = in.GetU32();
    record.bFolder = in.GetBool();
    record.strName = CRecordCodec::Text(in.GetString());
    // The record may still hold the ids of an earlier read, and Add would append to them.
    record.aTypeIDs.RemoveAll(false);
    for (const uint32_t nID : WIRE::CRecordCodec::GetIds(in))
      record.aTypeIDs.Add(nID);
    record.aStateIDs.RemoveAll(false);
    for (const uint32_t nID : WIRE::CRecordCodec::GetIds(in))
      record.aStateIDs.Add(nID);
  });
  return true;
}

} // namespace VRO
} // namespace KOLVEX
