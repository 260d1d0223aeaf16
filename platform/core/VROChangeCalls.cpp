/*
 * Turns each request into one remote method call on the repository view: one callback writes the
 * arguments, another, where an answer is expected, reads the records. The fields have to be
 * written in the order the server reads them. The call's status goes back to the caller unchanged;
 * only Changing may need several calls for one request.
 */
#include "VROChangeCalls.h"

#include "VROReposView.h"
#include "VRORemoteCall.h"
#include "kolvex/wire/WIRERecordCodec.h"

#include <atomic>

namespace KOLVEX {
namespace VRO {

namespace {

// Reads a 16-bit count, then that many records. The caller's earlier contents are dropped, and a
// count of 0 leaves the list empty.
template <class TRecord>
void ReadList(WIRE::CReader& in, std::vector<TRecord>& aRecords)
{
  aRecords.clear();
  for (uint16_t n = in.GetU16(); n > 0; --n)
  {
    TRecord record;
    WIRE::CRecordCodec::Get(in, record);
    aRecords.push_back(record);
  }
}

} // namespace

uint8_t CChangeCalls::FileStatus(uint32_t nStreamID, std::vector<WIRE::TFileStatusRecord>& aStatus)
{
  return CRemoteCall::WireStatus(
    m_view, METHOD_FILE_STATUS, [&](WIRE::CWriter& out) { out.PutU32(nStreamID); },
    [&](WIRE::CReader& in) { ReadList(in, aStatus); });
}

uint8_t CChangeCalls::Lock(uint32_t nStreamID, uint32_t nFileID, bool bLock)
{
  return CRemoteCall::WireStatus(
    m_view, METHOD_LOCK,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nFileID);
      out.PutBool(bLock);
    },
    nullptr);
}

uint8_t CChangeCalls::Changing(uint32_t nStreamID, uint32_t nWorkspaceID, const std::vector<uint32_t>& aFileIDs,
                               bool bChanging, const TLocalChange* pLocal)
{
  // One call per id list a message can hold beside the stream, the
  // workspace, the flag and the local changeset.
  const size_t nTail = pLocal != nullptr ? sizeof(uint32_t) + sizeof(uint16_t) + pLocal->strDescription.size() : 0;
  // A ten-byte description makes nTail 4 + 2 + 10 = 16, so 4 + 4 + 1 + 16 = 25 bytes are set aside
  // before the ids are counted.
  const size_t nPerCall =
    WIRE::CRecordCodec::IdsFitting(sizeof(uint32_t) + sizeof(uint32_t) + sizeof(uint8_t) + nTail);
  // With room for 100 ids, 250 files go out as 100, 100 and 50. An empty list sends nothing and
  // returns STATUS_OK.
  for (size_t nFirst = 0; nFirst < aFileIDs.size(); nFirst += nPerCall)
  {
    const std::vector<uint32_t> aSome(
      aFileIDs.begin() + static_cast<std::ptrdiff_t>(nFirst),
      aFileIDs.begin() + static_cast<std::ptrdiff_t>(std::min(aFileIDs.size(), nFirst + nPerCall)));
    const uint8_t nStatus = CRemoteCall::WireStatus(
      m_view, METHOD_CHANGING,
      [&](WIRE::CWriter& out) {
        out.PutU32(nStreamID);
        out.PutU32(nWorkspaceID);
        WIRE::CRecordCodec::PutIds(out, aSome);
        out.PutBool(bChanging);
        if (pLocal != nullptr)
        {
          out.PutU32(pLocal->nNumber);
          out.PutString(pLocal->strDescription);
        }
      },
      nullptr);
    // The first refusal ends the loop; batches already accepted are not taken back here.
    if (nStatus != STATUS_OK)
      return nStatus;
  }
  return STATUS_OK;
}

namespace {

std::atomic<uint32_t> s_nChangesetsAsked(0);

} // namespace

uint32_t CChangeCalls::ChangesetsAsked()
{
  return s_nChangesetsAsked.load();
}

uint8_t CChangeCalls::Changesets(uint32_t nStreamID, uint32_t nAfter, std::vector<WIRE::TChangesetSummaryRecord>& aChanges)
{
  // Counted before the call, so requests that fail count too.
  s_nChangesetsAsked.fetch_add(1);
  return CRemoteCall::WireStatus(
    m_view, METHOD_CHANGESETS,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nAfter);
    },
    [&](WIRE::CReader& in) { ReadList(in, aChanges); });
}

} // namespace VRO
} // namespace KOLVEX
