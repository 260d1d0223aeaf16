#include "SRVMergeRuleMethods.h"

#include "SRVMergePathSource.h"
#include "SRVMergeStateSource.h"
#include "SRVPlaceholderChanges.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVViewCall.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

namespace {

void MergePaths(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  CMergePathSource::TQuery query;
  query.destStreamId = in.GetU32();
  query.sourceStreamId = in.GetU32();
  query.availableOnly = in.GetBool();
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the merge rules' query");
  }
  c.io.Note("merge rules into " + std::to_string(query.destStreamId) + " from " +
            std::to_string(query.sourceStreamId) + (query.availableOnly ? ", available only" : ""));
  HandOutEnum(c, CMergeRuleMethods::kMergePathEnumType,
              std::make_unique<CMergePathSource>(*c.context.hub, c.repositoryId, c.context.userId, query));
}

// The changes of a stream the user may not read are never served.
void MergePathChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  WIRE::TMergePathChangeRecord query;
  query.sourceStreamId = in.GetU32();
  query.destStreamId = in.GetU32();
  const std::uint32_t state = in.GetU32();
  if (!in.AtEnd() || state > 0xFFFF || !CMergeStateSource::IsState(static_cast<std::uint16_t>(state)) ||
      !c.StreamIsOurs(query.sourceStreamId) || !c.StreamIsOurs(query.destStreamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  query.state = static_cast<std::uint16_t>(state);
  if (!CStreamAccess(c.db).Grants(query.sourceStreamId, c.context.userId, CStreamAccess::kRead)) {
    c.io.Note("merge rule changes of stream " + std::to_string(query.sourceStreamId) + ": denied");
    c.io.Send(ReplyTo(c.call, TStatus::kDenied));
    return;
  }
  HandOutEnum(c, CMergeRuleMethods::kMergePathChangeEnumType,
              CPlaceholderChanges::Wrap(
                  c.context, std::make_unique<CMergeStateSource>(c.db, c.repositoryId, c.context.userId, query),
                  query.sourceStreamId));
}

void SetStreamAccess(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t count = in.GetU32();
  CStreamAccess::TEntries entries;
  for (std::uint32_t i = 0; i < count && i <= CStreamAccess::kMaxEntries; ++i) {
    const std::uint32_t user = in.GetU32();
    entries.emplace_back(user, in.GetU32());
  }
  std::uint8_t status = TStatus::kOk;
  if (!in.AtEnd() || count > CStreamAccess::kMaxEntries || !c.StreamIsOurs(streamId)) {
    status = TStatus::kFailed;
  } else if ((c.context.rights & CRights::kPermissions) == 0) {
    status = TStatus::kDenied;
  } else {
    CStreamAccess(c.db).Replace(streamId, entries);
  }
  c.io.Note("stream " + std::to_string(streamId) + " access: " + std::to_string(entries.size()) +
            " entries, status " + std::to_string(status));
  c.io.Send(ReplyTo(c.call, status));
}

}  // namespace

bool CMergeRuleMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kMergePaths: method = MergePaths; break;
    case kMergePathChanges: method = MergePathChanges; break;
    case kSetStreamAccess: method = SetStreamAccess; break;
    default: return false;
  }
  RunViewMethod(method, "merge rule", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
