/*
 * Translates the items of a changeset between the core's record and the wire record, in both
 * directions. The walked enumeration it derives from supplies the records and the buffer; the two
 * methods here must stay mirror images, so a field added to one belongs in the other.
 */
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
  wire.folderId = record.tFolderID;
  wire.renamePath = CRecordCodec::ToWire(record.pszRenamePath.GeneratePath());
  wire.baseRevision = record.nServerBaseRevision;
  wire.newRevision = record.nServerNewRevision;
  // An unset time travels as 0, which ReadRec turns back into an unset one.
  wire.time = record.oTimestamp.IsSet() ? static_cast<uint32_t>(record.oTimestamp.GetUTC()) : 0;
  wire.mimeType = CRecordCodec::ToWire(record.pszMIMEType);
  wire.lockFlags = record.dwLockFlags;
  return CRecordCodec::Add(buffer, wire);
}

// Assigns only what the wire record carries: nLocalBaseRevision, bReinstate and bMerge keep
// whatever the caller's record held before.
bool CChangeItemEnum::ReadRec(TChangeItem& record, VCM::CBuffer& buffer)
{
  WIRE::TChangeItemRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nChangeID = wire.changesetId;
  record.pszChangeID = CRecordCodec::Text(wire.changesetText);
  record.nItem = wire.position;
  record.nType = wire.type;
  // Paths travel as text, generated on writing and parsed again here.
  record.pszPath.Parse(CRecordCodec::Text(wire.path));
  record.tFileID = wire.fileId;
  record.tFolderID = wire.folderId;
  record.pszRenamePath.Parse(CRecordCodec::Text(wire.renamePath));
  record.nServerBaseRevision = wire.baseRevision;
  record.nServerNewRevision = wire.newRevision;
  // What the server holds after the change is what a workspace gets.
  record.nLocalNewRevision = wire.newRevision;
  record.oTimestamp = wire.time != 0 ? VCM::CTimestamp(wire.time) : VCM::CTimestamp();
  record.pszMIMEType = CRecordCodec::Text(wire.mimeType);
  record.dwLockFlags = wire.lockFlags;
  return true;
}

} // namespace VRO
} // namespace KOLVEX
