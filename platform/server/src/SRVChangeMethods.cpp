/*
 * Serves four repository-view calls: file status, locking, marking files as changing, and listing
 * changesets. OnCall picks the function by method code and has RunViewMethod run it. Each function
 * reads its arguments in wire order, refuses leftover bytes or a stream that is not the view's,
 * and only then touches the store. The two listing calls share SendRecords, which cuts the answer
 * to one frame.
 */
#include "SRVChangeMethods.h"

#include <optional>
#include <string>
#include <vector>

#include "SRVChangeState.h"
#include "SRVChangeTable.h"
#include "SRVCurrentChangesetTable.h"
#include "SRVStoreTransaction.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVViewCall.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// Keeps 64 bytes of the frame back for the rest of the reply, such as the status and the count.
constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

// As many records as one reply holds, after their count.
template <class TRecord>
void SendRecords(const TViewCall& c, const std::vector<TRecord>& list) {
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  for (const TRecord& record : list) {
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    // Each record is encoded apart first, so one that fails or does not fit leaves no partial
    // bytes behind. The loop stops there instead of skipping, so what is sent is an unbroken start
    // of the list. The count is 16 bits wide and would wrap to 0 after 65535.
    if (count == 0xFFFF || !WIRE::CRecordCodec::Put(out, record) || records.size() + one.size() > kReplyRoom) {
      break;
    }
    records.insert(records.end(), one.begin(), one.end());
    ++count;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  c.io.Send(reply);
}

void FileStatus(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  SendRecords(c, CChangeState(c.db).Status(streamId, c.context.userId));
}

void Lock(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t fileId = in.GetU32();
  const bool lock = in.GetBool();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  CChangeState state(c.db);
  const bool done = lock ? state.Lock(streamId, fileId, c.context.userId, c.context.clientName)
                         : state.Unlock(streamId, fileId, c.context.userId);
  c.io.Note("file " + std::to_string(fileId) + (lock ? " lock" : " unlock") + " by user " +
            std::to_string(c.context.userId) + (done ? ": done" : ": refused"));
  // A lock that was not granted is always reported as held by another, while a failed unlock gets
  // the general failure.
  c.io.Send(ReplyTo(c.call, done ? TStatus::kOk : (lock ? CChangeMethods::kLockedByOther : TStatus::kFailed)));
}

void Changing(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t workspaceId = in.GetU32();
  const std::vector<std::uint32_t> fileIds = WIRE::CRecordCodec::GetIds(in);
  const bool changing = in.GetBool();
  // The optional tail names the local changeset the files are changed in.
  std::optional<CCurrentChangesetTable::TLocal> local;
  if (!in.AtEnd()) {
    // The braces matter: they fix evaluation from left to right, so the number is read before the
    // string, which function-call parentheses would not promise.
    local = CCurrentChangesetTable::TLocal{in.GetU32(), in.GetString()};
  }
  // Asked again after the tail, so bytes beyond it are refused too.
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  // The changing marks and the held changeset are written together, so neither is stored without
  // the other.
  CStoreTransaction transaction(c.db);
  CChangeState(c.db).SetChanging(streamId, fileIds, c.context.userId, workspaceId, changing, c.context.clientName);
  CCurrentChangesetTable held(c.db);
  // Without the tail only the marks are set. When changing is false a tail is read but not used,
  // and the files are released whatever it names.
  if (changing && local) {
    held.Hold(streamId, workspaceId, c.context.userId, *local, c.context.clientName, fileIds);
  } else if (!changing) {
    held.Release(streamId, workspaceId, c.context.userId, fileIds);
  }
  transaction.Commit();
  c.io.Send(ReplyTo(c.call, TStatus::kOk));
}

void Changesets(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t after = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  SendRecords(c, CChangeState(c.db).Changesets(streamId, after));
}

}  // namespace

bool CChangeMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                            WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kFileStatus: method = FileStatus; break;
    case kLock: method = Lock; break;
    case kChanging: method = Changing; break;
    case kChangesets: method = Changesets; break;
    default: return false;
  }
  RunViewMethod(method, "change", context, repositoryId, io, call);
  // True means the call was taken, even if its answer is a failure.
  return true;
}

}  // namespace KOLVEX::SRV
