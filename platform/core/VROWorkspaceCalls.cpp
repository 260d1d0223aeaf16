/*
 * Turns workspace and stream requests into remote calls: one lambda packs the arguments, another
 * unpacks the reply, and Call runs them on either side of CRemoteCall::Status. The order of puts
 * and gets in those lambdas is the wire layout, so it cannot change on this side alone. Outputs
 * count only with STATUS_OK, because a reader may have filled some of them before decoding failed.
 * A list of changes can take several calls, which ChangedItems repeats until it holds the total
 * the server announced.
 */
#include "VROWorkspaceCalls.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VDBMappingRecord.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VRWWorkspace.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX {
namespace VRO {

WIRE::TWorkspaceRecord CWorkspaceCalls::Record(const VDB::TMappingRecord& row, uint32_t nFlags)
{
  WIRE::TWorkspaceRecord record;
  record.id = row.MappingID;
  record.streamId = row.StreamID;
  record.name = row.Name.ToUTF8String();
  record.friendlyName = row.FriendlyName.ToUTF8String();
  record.flags = nFlags & ~VRW::CWorkspace::FLAG_UNSENT;
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  // Fills both arrays in step, so index i in each belongs to the same map; the loop below takes
  // its bound from the stream paths alone.
  row.GetMultiPathEntries(aStream, aLocal);
  for (int i = 0; i < aStream.GetCount(); ++i)
    record.maps.emplace_back(aStream[i].GeneratePath().ToUTF8String(), aLocal[i].GeneratePath().ToUTF8String());
  return record;
}

namespace {

// The status, and the reply read by fnRead when it is 0; a reply that does
// not decode is the server's failure.
uint8_t Call(VRM::CMsgTarget& view, uint16_t nMethod, const std::function<void(WIRE::CWriter&)>& fnWrite,
             const std::function<void(WIRE::CReader&)>& fnRead)
{
  VCM::CBuffer arguments;
  if (fnWrite)
    arguments.AddWire(fnWrite);
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(view, nMethod, arguments, reply);
  // With a refusal the reply is not read at all, so whatever the reader would have set keeps its
  // earlier value. Requests without a reader end here too, with the bare status.
  if (nStatus != CWorkspaceCalls::STATUS_OK || !fnRead)
    return nStatus;
  try
  {
    reply.GetWire(fnRead);
  }
  catch (const EBaseException&)
  {
    return CWorkspaceCalls::STATUS_FAILED;
  }
  return nStatus;
}

template <class TRecord>
void ReadRecords(WIRE::CReader& in, std::vector<TRecord>& aRecords)
{
  // A 16-bit count precedes the records, so one reply carries at most 65535 of them; a count of 0
  // adds nothing.
  for (uint16_t n = in.GetU16(); n > 0; --n)
  {
    TRecord record;
    WIRE::CRecordCodec::Get(in, record);
    aRecords.push_back(record);
  }
}

} // namespace

uint8_t CWorkspaceCalls::Add(const WIRE::TWorkspaceRecord& record, uint32_t& nID)
{
  // Cleared beforehand so that a refusal leaves 0 and not the caller's old value.
  nID = 0;
  return Call(
    m_view, METHOD_ADD_WORKSPACE, [&](WIRE::CWriter& out) { WIRE::CRecordCodec::Put(out, record); },
    [&](WIRE::CReader& in) { nID = in.GetU32(); });
}

uint8_t CWorkspaceCalls::Update(const WIRE::TWorkspaceRecord& record)
{
  return Call(
    m_view, METHOD_UPDATE_WORKSPACE,
    [&](WIRE::CWriter& out) {
      // The ID travels ahead of the record, which Add sends without such a prefix.
      out.PutU32(record.id);
      WIRE::CRecordCodec::Put(out, record);
    },
    nullptr);
}

uint8_t CWorkspaceCalls::Delete(uint32_t nID)
{
  return Call(m_view, METHOD_DELETE_WORKSPACE, [&](WIRE::CWriter& out) { out.PutU32(nID); }, nullptr);
}

uint8_t CWorkspaceCalls::List(std::vector<WIRE::TWorkspaceRecord>& aRecords)
{
  aRecords.clear();
  return Call(m_view, METHOD_LIST_WORKSPACES, nullptr, [&](WIRE::CReader& in) { ReadRecords(in, aRecords); });
}

uint8_t CWorkspaceCalls::ListFolder(uint32_t nStreamID, const std::string& strFolder, uint32_t& nFolderID,
                                    std::vector<WIRE::TFileItemRecord>& aItems)
{
  aItems.clear();
  return Call(
    m_view, METHOD_LIST_FOLDER,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutString(strFolder);
    },
    [&](WIRE::CReader& in) {
      // The folder's own ID comes before the counted items. It is not reset beforehand, so after a
      // refusal it still holds what the caller passed in.
      nFolderID = in.GetU32();
      ReadRecords(in, aItems);
    });
}

uint8_t CWorkspaceCalls::Head(uint32_t nStreamID, uint32_t& nHead)
{
  return Call(m_view, METHOD_HEAD, [&](WIRE::CWriter& out) { out.PutU32(nStreamID); },
              [&](WIRE::CReader& in) { nHead = in.GetU32(); });
}

uint8_t CWorkspaceCalls::ChangesSince(uint32_t nStreamID, uint32_t nSince, uint32_t& nHead,
                                      std::vector<WIRE::TFileItemRecord>& aItems, bool bAnyName)
{
  // Only the stream and the starting changeset are packed here; ChangedItems appends the item
  // index for each page.
  return ChangedItems(
    m_view, METHOD_CHANGES_SINCE,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nSince);
    },
    nHead, aItems, bAnyName);
}

uint8_t CWorkspaceCalls::ChangedItems(VRM::CMsgTarget& target, uint16_t nMethod,
                                      const std::function<void(WIRE::CWriter&)>& fnArguments, uint32_t& nHead,
                                      std::vector<WIRE::TFileItemRecord>& aItems, bool bAnyName)
{
  aItems.clear();
  uint32_t nTotal = 0;
  // Each pass asks for the items from the current size of the array onwards. With a total of 250
  // and pages of 100, the indexes sent are 0, 100 and 200, and the loop ends at 250. A total of 0
  // ends it after one call with an empty array.
  do
  {
    const size_t nBefore = aItems.size();
    const uint8_t nStatus = Call(
      target, nMethod,
      [&](WIRE::CWriter& out) {
        // Runs again for every page, so the caller's lambda must write the same arguments each
        // time.
        fnArguments(out);
        out.PutU32(static_cast<uint32_t>(aItems.size()));
      },
      [&](WIRE::CReader& in) {
        // Head and total are overwritten by every page, so the last page's values decide when to
        // stop and what the caller receives.
        nHead = in.GetU32();
        nTotal = in.GetU32();
        for (uint16_t n = in.GetU16(); n > 0; --n)
        {
          WIRE::TFileItemRecord record;
          if (bAnyName)
            WIRE::CRecordCodec::GetAnyName(in, record);
          else
            WIRE::CRecordCodec::Get(in, record);
          aItems.push_back(record);
        }
      });
    // Pages already read stay in the array when a later one fails.
    if (nStatus != STATUS_OK)
      return nStatus;
    // A page that brings nothing new would never end the walk.
    if (aItems.size() == nBefore && aItems.size() < nTotal)
      return STATUS_FAILED;
  } while (aItems.size() < nTotal);
  return STATUS_OK;
}

uint8_t CWorkspaceCalls::Revision(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, TRevisionInfo& info)
{
  return Call(
    m_view, METHOD_REVISION,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nFileID);
      out.PutU32(nRevision);
    },
    [&](WIRE::CReader& in) {
      info.nChangesetID = in.GetU32();
      info.nSize = in.GetU32();
      info.sha1 = in.GetSHA1();
      info.nPieceSize = in.GetU32();
    });
}

} // namespace VRO
} // namespace KOLVEX
