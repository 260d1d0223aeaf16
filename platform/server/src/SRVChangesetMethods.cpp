#include "SRVChangesetMethods.h"

#include <memory>
#include <string>

#include "SRVIntegratedChanges.h"
#include "SRVPlaceholderChanges.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVStreamChangesetTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

// u32 stream, u32 kind, u32 other (read, unused), bool with the source,
// string text.
void SubmittedChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  CStreamChangesetTable::TQuery query;
  query.streamId = in.GetU32();
  query.kind = in.GetU32();
  const std::uint32_t other = in.GetU32();
  query.withSource = in.GetBool();
  query.text = in.GetString();
  if (!in.AtEnd()) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  // The changes of a stream the user may not read are never served.
  if (query.streamId != 0 && !CStreamAccess(c.db).Grants(query.streamId, c.context.userId, CStreamAccess::kRead)) {
    c.io.Note("submitted changesets of stream " + std::to_string(query.streamId) + ": denied");
    c.io.Send(ReplyTo(c.call, TStatus::kDenied));
    return;
  }
  c.io.Note("submitted changesets of stream " + std::to_string(query.streamId) + " kind " +
            std::to_string(query.kind) + (query.text.empty() ? "" : " with a filter"));
  std::unique_ptr<IRecordSource> source;
  if (CIntegratedChanges::IsKind(query.kind)) {
    source = std::make_unique<CIntegratedChanges>(c.db, c.repositoryId, query.streamId, query.kind, other);
  } else {
    source = std::make_unique<CStreamChangesetTable>(c.db, c.repositoryId, query);
  }
  HandOutEnum(c, CChangesetMethods::kChangesetEnumType,
              CPlaceholderChanges::Wrap(c.context, std::move(source), query.streamId));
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
