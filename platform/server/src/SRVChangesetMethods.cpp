#include "SRVChangesetMethods.h"

#include <memory>
#include <string>
#include <type_traits>

#include "SRVChangeDescriptions.h"
#include "SRVChangeIntegrationTree.h"
#include "SRVChangeItemSyncObject.h"
#include "SRVUnshelveObject.h"
#include "SRVCurrentChangesetTable.h"
#include "SRVFileTree.h"
#include "SRVListedRecords.h"
#include "SRVIntegratedChanges.h"
#include "SRVPlaceholderChanges.h"
#include "SRVReply.h"
#include "SRVShelvesetTable.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVStreamChangesetTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

// u32 stream, u32 kind, u32 other (the other stream of the integration
// kinds, the changeset of kind 5), bool with the source, string text.
void SubmittedChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  CStreamChangesetTable::TQuery query;
  query.streamId = in.GetU32();
  query.kind = in.GetU32();
  const std::uint32_t other = in.GetU32();
  query.changesetId = other;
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
  // One changeset by its number: its description may be replaced through it.
  if (query.kind == CStreamChangesetTable::kOne) {
    source = std::make_unique<CChangeDescriptions>(c.context, c.db, c.repositoryId, query.changesetId,
                                                   std::move(source));
  }
  HandOutEnum(c, CChangesetMethods::kChangesetEnumType,
              CPlaceholderChanges::Wrap(c.context, std::move(source), query.streamId));
}

// The one u32 of the payload; false, the call answered, when it is not
// the whole payload.
bool OnlyU32(const TViewCall& c, std::uint32_t& value) {
  WIRE::CReader& in = c.call.Reader();
  value = in.GetU32();
  if (!in.AtEnd()) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return false;
  }
  return true;
}

// The payload's one u32 (a stream, 0 for every stream of the repository,
// or a changeset's number) to the list the enumeration of that type hands
// out.
template <class TRecord>
using TLister = std::vector<TRecord> (*)(sqlite3* db, std::uint32_t repositoryId, std::uint32_t value);

template <class TRecord, TLister<TRecord> kList>
void ListBy(const TViewCall& c) {
  std::uint32_t value = 0;
  if (!OnlyU32(c, value)) {
    return;
  }
  constexpr bool kItems = std::is_same_v<TRecord, WIRE::TChangeItemRecord>;
  sqlite3* db = c.db;
  const std::uint32_t repositoryId = c.repositoryId;
  HandOutEnum(c, kItems ? CChangesetMethods::kChangeItemEnumType : CChangesetMethods::kChangesetEnumType,
          std::make_unique<CListedRecords<TRecord>>([db, repositoryId, value] { return kList(db, repositoryId, value); }));
}

template <CShelvesetTable::TKind kKind>
std::vector<WIRE::TChangesetSummaryRecord> HeldChanges(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId) {
  return CShelvesetTable(db).List(repositoryId, kKind, streamId);
}

template <CShelvesetTable::TKind kKind>
std::vector<WIRE::TChangeItemRecord> HeldItems(sqlite3* db, std::uint32_t repositoryId, std::uint32_t id) {
  return CShelvesetTable(db).Items(repositoryId, kKind, id);
}

std::vector<WIRE::TChangesetSummaryRecord> CurrentChanges(sqlite3* db, std::uint32_t repositoryId,
                                                          std::uint32_t streamId) {
  return CCurrentChangesetTable(db).List(repositoryId, streamId);
}

std::vector<WIRE::TChangeItemRecord> CurrentItems(sqlite3* db, std::uint32_t repositoryId, std::uint32_t id) {
  return CCurrentChangesetTable(db).Items(repositoryId, id);
}

// u32 kind (0 shelved, 1 review), u32 number, u32 item, bool the server's
// bytes: the size, digest and piece size of the bytes, whose pieces method
// 68 serves, and the item's path.
void HeldContent(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t kind = in.GetU32();
  const std::uint32_t id = in.GetU32();
  const std::uint32_t position = in.GetU32();
  const bool serverSide = in.GetBool();
  const std::optional<CShelvesetTable::TContent> content =
      in.AtEnd() && kind <= CShelvesetTable::kReview
          ? CShelvesetTable(c.db).Content(c.repositoryId, static_cast<CShelvesetTable::TKind>(kind), id, position,
                                          serverSide)
          : std::nullopt;
  if (!content) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutU32(content->size);
  reply.Writer().PutSHA1(content->sha1);
  reply.Writer().PutU32(CFileTree::kPieceSize);
  reply.Writer().PutString(content->path);
  c.io.Send(reply);
}

// u32 a submitted changeset's number: status 0 and the tree of the
// changesets that took it in; 1 for a changeset of no stream of the
// repository, 4 for one of a stream the user may not read.
void MergedTo(const TViewCall& c) {
  std::uint32_t changesetId = 0;
  if (!OnlyU32(c, changesetId)) {
    return;
  }
  const std::optional<CChangeTable::TChangeset> change = CChangeTable(c.db).Find(changesetId);
  if (!change || change->repositoryId != c.repositoryId) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  if (!CStreamAccess(c.db).Grants(change->streamId, c.context.userId, CStreamAccess::kRead)) {
    c.io.Note("merged to of changeset " + std::to_string(changesetId) + ": denied");
    c.io.Send(ReplyTo(c.call, TStatus::kDenied));
    return;
  }
  c.io.Note("merged to of changeset " + std::to_string(changesetId));
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  WIRE::CWriter writer = reply.Writer();
  WIRE::CRecordCodec::PutIntegrations(writer, CChangeIntegrationTree(c.db).MergedTo(changesetId));
  c.io.Send(reply);
}

}  // namespace

bool CChangesetMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  if (CChangeItemSyncObject::OnCall(context, repositoryId, io, call) ||
      CUnshelveObject::OnCall(context, repositoryId, io, call)) {
    return true;
  }
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kSubmittedChanges: method = SubmittedChanges; break;
    case kShelveChanges: method = ListBy<WIRE::TChangesetSummaryRecord, HeldChanges<CShelvesetTable::kShelved>>; break;
    case kReviewChanges: method = ListBy<WIRE::TChangesetSummaryRecord, HeldChanges<CShelvesetTable::kReview>>; break;
    case kShelveItems: method = ListBy<WIRE::TChangeItemRecord, HeldItems<CShelvesetTable::kShelved>>; break;
    case kReviewItems: method = ListBy<WIRE::TChangeItemRecord, HeldItems<CShelvesetTable::kReview>>; break;
    case kHeldContent: method = HeldContent; break;
    case kCurrentChanges: method = ListBy<WIRE::TChangesetSummaryRecord, CurrentChanges>; break;
    case kCurrentItems: method = ListBy<WIRE::TChangeItemRecord, CurrentItems>; break;
    case kMergedTo: method = MergedTo; break;
    default: return false;
  }
  RunViewMethod(method, "changeset", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
