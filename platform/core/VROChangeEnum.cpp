#include "VROChangeEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeEnum, VRM::CMsgTarget);

CChangeEnum::CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CWalkedEnum<TChange>(pProxy, nHandle)
{
}

// The display text travels as strDisplayID, the one text of the record a
// changeset list shows in place of its number. The submitting user has no
// member of its own: the client name says who submitted it from where.
bool CChangeEnum::WriteRec(VCM::CBuffer& buffer, const TChange& record)
{
  WIRE::TChangesetSummaryRecord wire;
  wire.id = record.nID;
  wire.idText = record.pszID.ToUTF8String();
  wire.description = record.pszDescription.ToUTF8String();
  wire.time = record.oTimestamp.IsSet() ? static_cast<uint32_t>(record.oTimestamp.GetUTC()) : 0;
  wire.itemCount = record.nItemCount;
  wire.streamId = record.nStreamID;
  wire.displayText = CRecordCodec::ToWire(record.strDisplayID);
  wire.refNo = record.nRefNo;
  wire.clientName = record.pszClientName.ToUTF8String();
  wire.mergeChange = record.bIsMergeChange;
  wire.ownerUserId = record.nClientId;
  wire.ownerWorkspaceId = record.nMappingID;
  wire.integState = record.nIntegState;
  wire.itemType = record.tItemType;
  for (int i = 0; i < record.aIntegs.GetCount(); ++i)
    wire.integrations.emplace_back(record.aIntegs[i].nID, CRecordCodec::ToWire(record.aIntegs[i].strName));
  wire.mergedFrom = CRecordCodec::ToWire(record.oMergedFrom);
  return CRecordCodec::Add(buffer, wire);
}

bool CChangeEnum::ReadRec(TChange& record, VCM::CBuffer& buffer)
{
  WIRE::TChangesetSummaryRecord wire;
  CRecordCodec::Get(buffer, wire);
  FromWire(wire, record);
  return true;
}

void CChangeEnum::FromWire(const WIRE::TChangesetSummaryRecord& wire, TChange& record)
{
  record.nID = wire.id;
  record.pszID.SetUTF8(wire.idText);
  record.pszDescription.SetUTF8(wire.description);
  record.oTimestamp = wire.time != 0 ? VCM::CTimestamp(wire.time) : VCM::CTimestamp();
  record.nItemCount = wire.itemCount;
  record.nStreamID = wire.streamId;
  record.strDisplayID = CRecordCodec::Text(wire.displayText);
  // A submitted changeset's reference number is the server's own.
  record.nRefNo = wire.refNo;
  record.nServerRefNo = wire.refNo;
  record.pszClientName.SetUTF8(wire.clientName);
  record.bIsMergeChange = wire.mergeChange;
  record.nClientId = wire.ownerUserId;
  record.nMappingID = wire.ownerWorkspaceId;
  record.nIntegState = wire.integState;
  record.tItemType = wire.itemType;
  record.aIntegs.RemoveAll(false);
  for (const auto& link : wire.integrations)
  {
    VDB::TChangeInteg integ;
    integ.nID = link.first;
    integ.strName = CRecordCodec::Text(link.second);
    record.aIntegs.Add(integ);
  }
  CRecordCodec::FromWire(wire.mergedFrom, record.oMergedFrom);
}

void CChangeEnum::AddLocal(const TChange& change)
{
  SetLocal();
  AddRec(change);
}

unsigned char CChangeEnum::UpdateDescription(uint32_t nRefNo, const VCM::CString& strText)
{
  // The call pumps the connection, and what it dispatches may release the
  // last counted reference: the object lives until the answer is read.
  VRW::TObjectInvokeRef<VRM::CMsgTarget> hold(GetRefCount() > 0 ? this : nullptr);
  VCM::CBuffer arguments;
  arguments.Add(nRefNo);
  arguments.Add(strText);
  VCM::CBuffer reply = MethodCall(METHOD_UPDATE_DESCRIPTION, arguments, false);
  if (reply.GetUnreadSize() < 1)
    return STATUS_NOT_SENT;
  uint8_t nStatus = STATUS_NOT_SENT;
  reply.Get(nStatus);
  return nStatus;
}

} // namespace VRO
} // namespace KOLVEX
