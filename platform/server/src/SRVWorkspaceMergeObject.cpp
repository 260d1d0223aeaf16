/*
 * Carries one workspace merge from request to item list, keeping its state between calls in
 * m_request, m_mergeId and m_items. Prepare and AddReferences gather the request, Start has
 * CWorkspaceMergePlan turn it into changesets and items and stores the merge, and Items then hands
 * the result out in pages. m_mergeId is zero until a start stores the merge: Prepare,
 * AddReferences and Start refuse once it is set, Items refuses until then, and Cleanup sets it
 * back. Handlers return a status and write to the reply only on success.
 */
#include "SRVWorkspaceMergeObject.h"

#include "SRVChangeTable.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

// The order of these calls is the wire layout, so a reader has to follow it. baseSha1 is written
// even when hasBase is false, which keeps the sequence of fields the same for each item.
void PutItem(WIRE::CWriter& out, const CWorkspaceMergePlan::TItem& item) {
  out.PutString(item.path);
  out.PutU8(item.action);
  out.PutU32(item.destFileId);
  out.PutU32(item.destRevision);
  out.PutU32(item.sourceFileId);
  out.PutU32(item.sourceRevision);
  out.PutSHA1(item.sha1);
  out.PutU32(item.size);
  out.PutString(item.mimeType);
  out.PutBool(item.hasBase);
  out.PutSHA1(item.baseSha1);
}

}  // namespace

void CWorkspaceMergeObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCallerId() == 0) {
    io.Note("workspace merge: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  WIRE::CMessage reply;
  std::uint8_t status = TStatus::kFailed;
  try {
    status = Dispatch(io, message, reply);
  } catch (const std::exception& e) {
    io.Note(std::string("workspace merge: ") + e.what());
    status = TStatus::kFailed;
  }
  if (status != TStatus::kOk) {
    // Dispatch has already made a reply marked kOk, so a refusal needs a new one with its own
    // status.
    reply = ReplyTo(message, status);
  }
  io.Send(reply);
}

std::uint8_t CWorkspaceMergeObject::Dispatch(ISessionIo& io, WIRE::CMessage& call, WIRE::CMessage& reply) {
  reply = ReplyTo(call, TStatus::kOk);
  WIRE::CReader& in = call.Reader();
  switch (call.GetCode()) {
    case kPrepare: return Prepare(in);
    case kAddReferences: return AddReferences(in);
    // Start and Cleanup take no arguments, so leftover bytes are refused here; the handlers that
    // read arguments check the end themselves.
    case kStart: return in.AtEnd() ? Start(io, reply) : TStatus::kFailed;
    case kItems: return Items(in, reply);
    case kDescription: return Description(in, reply);
    case kCleanup: return in.AtEnd() ? Cleanup() : TStatus::kFailed;
    default: return TStatus::kNotSupported;
  }
}

std::uint8_t CWorkspaceMergeObject::Prepare(WIRE::CReader& in) {
  CWorkspaceMergePlan::TRequest request;
  request.sourceStreamId = in.GetU32();
  request.mode = in.GetU8();
  request.options = in.GetU32();
  for (std::uint16_t n = in.GetU16(); n > 0; --n) {
    CWorkspaceMergePlan::TPair pair;
    pair.sourceFolder = in.GetString();
    pair.destFolder = in.GetString();
    pair.description = in.GetString();
    request.pairs.push_back(pair);
  }
  if (!in.AtEnd() || m_mergeId != 0) {
    return TStatus::kFailed;
  }
  // Replacing the whole request also drops references added earlier, so Prepare has to come before
  // AddReferences. With m_tooMany cleared below, it is also the one way on after a refused piece.
  m_request = request;
  m_tooMany = false;
  return TStatus::kOk;
}

std::uint8_t CWorkspaceMergeObject::AddReferences(WIRE::CReader& in) {
  const std::uint32_t count = in.GetU32();
  std::vector<std::string> references;
  for (std::uint32_t i = 0; i < count && !m_tooMany; ++i) {
    references.push_back(in.GetString());
  }
  // The limit covers the sum of the pieces: with 99990 references held, a piece of 10 is taken and
  // one of 11 refused. A malformed piece, or one sent after the start, sets m_tooMany as well.
  if (m_tooMany || !in.AtEnd() || m_mergeId != 0 ||
      m_request.references.size() + references.size() > CWorkspaceMergePlan::kMaxReferences) {
    // Kept from here: a start after a refused piece would merge part of
    // the selection.
    m_tooMany = true;
    return TStatus::kFailed;
  }
  m_request.references.insert(m_request.references.end(), references.begin(), references.end());
  return TStatus::kOk;
}

std::uint8_t CWorkspaceMergeObject::Start(ISessionIo& io, WIRE::CMessage& reply) {
  if (m_tooMany || m_mergeId != 0) {
    return TStatus::kFailed;
  }
  sqlite3* db = m_context.hub->Store().Handle();
  CWorkspaceMergeTable::TMerge merge;
  merge.repositoryId = m_repositoryId;
  merge.workspaceId = m_workspaceId;
  merge.userId = m_context.userId;
  merge.destStreamId = m_destStreamId;
  std::vector<CWorkspaceMergePlan::TItem> items;
  // The plan is made before the transaction opens, so a refused merge leaves no record and
  // m_mergeId stays zero.
  const std::uint8_t status = CWorkspaceMergePlan(db, m_repositoryId, m_context.userId).Make(m_request, merge, items);
  if (status != TStatus::kOk) {
    io.Note("workspace merge into workspace " + std::to_string(m_workspaceId) + " not started: status " +
            std::to_string(status));
    return status;
  }
  CChangeTable changes(db);
  std::string references;
  for (const std::uint32_t id : merge.changesets) {
    references += (references.empty() ? "" : ",") + changes.Find(id)->idText;
  }
  // The merge's record, its changesets and the merge-log row are committed together.
  CStoreTransaction transaction(db);
  m_mergeId = CWorkspaceMergeTable(db).Insert(merge);
  changes.LogMerge("workspace", merge.sourceStreamId, merge.destStreamId, references, false, 0,
                   "options " + std::to_string(m_request.options));
  transaction.Commit();
  m_items = std::move(items);
  io.Note("workspace merge " + std::to_string(m_mergeId) + " from stream " + std::to_string(merge.sourceStreamId) +
          " into workspace " + std::to_string(m_workspaceId) + ": references '" + references + "', " +
          std::to_string(m_items.size()) + " items");
  reply.Writer().PutU32(m_mergeId);
  reply.Writer().PutU32(static_cast<std::uint32_t>(m_items.size()));
  // A merge by issue names no source: its stream follows.
  if (m_request.mode == CWorkspaceMergePlan::kIssues) {
    reply.Writer().PutU32(merge.sourceStreamId);
  }
  return TStatus::kOk;
}

std::uint8_t CWorkspaceMergeObject::Items(WIRE::CReader& in, WIRE::CMessage& reply) const {
  const std::uint32_t first = in.GetU32();
  if (!in.AtEnd() || m_mergeId == 0) {
    return TStatus::kFailed;
  }
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  // A page ends at the end of the list, at the limit of the 16-bit count, or before the first item
  // that would exceed kReplyRoom. If a page from 0 holds 200 items, the next call asks from 200; a
  // position past the end gives a count of 0 with kOk.
  for (std::size_t at = first; at < m_items.size() && count < 0xFFFF; ++at) {
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    PutItem(out, m_items[at]);
    if (records.size() + one.size() > kReplyRoom) {
      break;
    }
    records.insert(records.end(), one.begin(), one.end());
    ++count;
  }
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  return TStatus::kOk;
}

std::uint8_t CWorkspaceMergeObject::Description(WIRE::CReader& in, WIRE::CMessage& reply) const {
  // Works on a copy, so asking for descriptions changes neither the prepared request nor a started
  // merge.
  CWorkspaceMergePlan::TRequest request = m_request;
  request.sourceStreamId = in.GetU32();
  if (!in.AtEnd()) {
    return TStatus::kFailed;
  }
  std::string text;
  const std::uint8_t status =
      CWorkspaceMergePlan(m_context.hub->Store().Handle(), m_repositoryId, m_context.userId)
          .Description(request, m_destStreamId, text);
  // A wire string holds no more.
  if (status != TStatus::kOk || text.size() > 0xFFFF) {
    return status != TStatus::kOk ? status : TStatus::kFailed;
  }
  reply.Writer().PutString(text);
  return TStatus::kOk;
}

std::uint8_t CWorkspaceMergeObject::Cleanup() {
  if (m_mergeId != 0) {
    CWorkspaceMergeTable(m_context.hub->Store().Handle()).Delete(m_mergeId);
  }
  // m_request is kept, so the same merge can be started again without another Prepare unless
  // m_tooMany is set.
  m_mergeId = 0;
  m_items.clear();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
