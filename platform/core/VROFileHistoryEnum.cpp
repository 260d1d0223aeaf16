/*
 * Turns one entry of a file's history into its wire record and back. Numbers are copied, text is
 * sent as UTF-8, and the integrations form a nested list, each with a stream, a path and its own
 * changeset IDs. WriteRec() and ReadRec() mirror each other field by field, so a field added to
 * one is needed in the other.
 */
#include "VROFileHistoryEnum.h"

#include "VRORecordCodec.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileHistoryEnum, VRM::CMsgTarget);

CFileHistoryEnum::CFileHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<THistoryItem>(pProxy, nHandle)
{
}

bool CFileHistoryEnum::WriteRec(VCM::CBuffer& buffer, const THistoryItem& record)
{
  WIRE::TFileHistoryRecord wire;
  // The wire has one byte for the kind, so only 0 to 255 survive: 259 would arrive as 3.
  wire.kind = static_cast<uint8_t>(record.nKind);
  wire.streamId = record.nStreamID;
  wire.fileId = record.nFileID;
  wire.revision = record.nRevision;
  wire.changesetId = record.nChangesetID;
  wire.changesetText = record.pszChangeID.ToUTF8String();
  wire.description = record.strDescription.ToUTF8String();
  wire.user = record.strUser.ToUTF8String();
  wire.time = record.nTime;
  wire.mimeType = record.strMIMEType.ToUTF8String();
  wire.changeType = record.nChangeType;
  wire.path = record.strPath.ToUTF8String();
  // Two integrations with changesets 4, 7 and 9 stay apart as {4, 7} and {9}, since wireSource is
  // new on each pass.
  for (int i = 0; i < record.tIntegrations.aIntegrations.GetCount(); ++i)
  {
    const VCM::TIntegration& source = record.tIntegrations.aIntegrations[i];
    WIRE::TFileHistoryIntegration wireSource;
    wireSource.streamId = source.nStreamID;
    wireSource.path = source.strPath.ToUTF8String();
    for (int j = 0; j < source.aChangeIDs.GetCount(); ++j)
      wireSource.changesets.push_back(source.aChangeIDs[j]);
    wire.integrations.push_back(std::move(wireSource));
  }
  return CRecordCodec::Add(buffer, wire);
}

bool CFileHistoryEnum::ReadRec(THistoryItem& record, VCM::CBuffer& buffer)
{
  WIRE::TFileHistoryRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nKind = wire.kind;
  record.nStreamID = wire.streamId;
  record.nFileID = wire.fileId;
  record.nRevision = wire.revision;
  record.nChangesetID = wire.changesetId;
  record.pszChangeID = CRecordCodec::Text(wire.changesetText);
  record.strDescription = CRecordCodec::Text(wire.description);
  record.strUser = CRecordCodec::Text(wire.user);
  record.nTime = wire.time;
  record.strMIMEType = CRecordCodec::Text(wire.mimeType);
  record.nChangeType = wire.changeType;
  record.strPath = CRecordCodec::Text(wire.path);
  // The record may have been filled before; its other fields are overwritten, but integrations are
  // appended and would pile up behind the old ones.
  record.tIntegrations.aIntegrations.RemoveAll(false);
  for (const auto& source : wire.integrations)
  {
    VCM::TIntegration integration;
    integration.nStreamID = source.streamId;
    integration.strPath = CRecordCodec::Text(source.path);
    for (uint32_t nChange : source.changesets)
      integration.aChangeIDs.Add(nChange);
    record.tIntegrations.aIntegrations.Add(integration);
  }
  return true;
}

} // namespace VRO
} // namespace KOLVEX
