#include "SRVChangesetMethods.h"

#include <memory>
#include <string>

#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStreamChangesetTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

void HandOut(const TViewCall& c, std::uint8_t type, std::unique_ptr<IRecordSource> source) {
  const std::optional<std::uint16_t> handle =
      c.context.announceEnum ? c.context.announceEnum(type, std::move(source)) : std::nullopt;
  WIRE::CMessage reply = ReplyTo(c.call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  c.io.Send(reply);
}

// u32 stream, u32 kind, u32 other (read, unused), bool with the source,
// string text.
void SubmittedChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  CStreamChangesetTable::TQuery query;
  query.streamId = in.GetU32();
  query.kind = in.GetU32();
  in.GetU32();
  query.withSource = in.GetBool();
  query.text = in.GetString();
  if (!in.AtEnd()) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  c.io.Note("submitted changesets of stream " + std::to_string(query.streamId) + " kind " +
            std::to_string(query.kind) + (query.text.empty() ? "" : " with a filter"));
  HandOut(c, CChangesetMethods::kChangesetEnumType,
          std::make_unique<CStreamChangesetTable>(c.db, c.repositoryId, query));
}

}  // namespace

bool CChangesetMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kSubmittedChanges: method = SubmittedChanges; break;
    default: return false;
  }
  RunViewMethod(method, "changeset", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
