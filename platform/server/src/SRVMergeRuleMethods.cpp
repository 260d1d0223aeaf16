#include "SRVMergeRuleMethods.h"

#include "SRVListedSource.h"
#include "SRVMergePathSource.h"
#include "SRVMergeStateSource.h"
#include "SRVPlaceholderChanges.h"
#include "SRVRecordList.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVViewCall.h"
#include "kolvex/wire/WIREDecodeError.h"

#include <utility>
#include <vector>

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

// Asked for by a trailing flag byte that older clients do not send.
constexpr std::uint8_t kRowsWithAnswer = 1;
// After the handle of a list too long for the answer.
constexpr std::uint8_t kDroppedAfterFetch = 1;
// Handle, count and the records after the status byte.
constexpr std::size_t kMaxReplyValues = WIRE::CFrame::kMaxLengthField - WIRE::CMessage::kHeaderSize;

// The whole list in the answer, under handle 0 as no object stays behind
// to fetch or release; false, with nothing sent, when it would not fit
// one frame: then the records listed are left in `records`.
bool AnswerWithRows(const TViewCall& c, IRecordSource& source, CRecordList& records) {
  source.ListInto(records);
  std::size_t size = 1 + 2 + 4;
  for (std::size_t i = 0; i < records.Size(); ++i) {
    size += records.Length(i);
  }
  if (size > kMaxReplyValues) {
    return false;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  WIRE::CWriter out = reply.Writer();
  out.PutU16(0);
  out.PutU32(static_cast<std::uint32_t>(records.Size()));
  for (std::size_t i = 0; i < records.Size(); ++i) {
    out.PutRaw(records.Data(i), records.Length(i));
  }
  c.io.Note("merge rule changes: " + std::to_string(records.Size()) + " records with the answer");
  c.io.Send(reply);
  return true;
}

// A list too long for one frame: an enumeration that goes once fetched, so
// the client releases nothing; the u8 1 after the handle says so.
void HandOutDroppedAfterFetch(const TViewCall& c, std::unique_ptr<IRecordSource> source) {
  const std::optional<std::uint16_t> handle =
      c.context.announceEnum ? c.context.announceEnum(CMergeRuleMethods::kMergePathChangeEnumType, std::move(source))
                             : std::nullopt;
  const bool drops = handle && c.context.dropAfterFetch && c.context.dropAfterFetch(*handle);
  const std::uint16_t number = handle.value_or(0);
  WIRE::CMessage reply = ReplyTo(c.call, number != 0 ? TStatus::kOk : TStatus::kFailed);
  if (number != 0) {
    WIRE::CWriter out = reply.Writer();
    out.PutU16(number);
    out.PutU8(drops ? kDroppedAfterFetch : 0);
  }
  c.io.Send(reply);
}

// The rule's changesets in the query's state, or why the call may not have
// them: 1 for a stream of another repository, 4 when the user may not read
// the source. The changes of a stream the user may not read are never served.
std::uint8_t OpenChanges(const TViewCall& c, const WIRE::TMergePathChangeRecord& query,
                         std::unique_ptr<IRecordSource>& source) {
  if (!c.StreamIsOurs(query.sourceStreamId) || !c.StreamIsOurs(query.destStreamId)) {
    return TStatus::kFailed;
  }
  if (!CStreamAccess(c.db).Grants(query.sourceStreamId, c.context.userId, CStreamAccess::kRead)) {
    c.io.Note("merge rule changes of stream " + std::to_string(query.sourceStreamId) + ": denied");
    return TStatus::kDenied;
  }
  source = CPlaceholderChanges::Wrap(c.context,
                                     std::make_unique<CMergeStateSource>(c.db, c.repositoryId, c.context.userId, query),
                                     query.sourceStreamId);
  return TStatus::kOk;
}

// The state as the call sent it, when it is one a rule's changeset can be in.
bool TakeState(std::uint32_t state, WIRE::TMergePathChangeRecord& query) {
  if (state > 0xFFFF || !CMergeStateSource::IsState(static_cast<std::uint16_t>(state))) {
    return false;
  }
  query.state = static_cast<std::uint16_t>(state);
  return true;
}

void MergePathChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  WIRE::TMergePathChangeRecord query;
  query.sourceStreamId = in.GetU32();
  query.destStreamId = in.GetU32();
  const std::uint32_t state = in.GetU32();
  const std::uint8_t flags = in.AtEnd() ? 0 : in.GetU8();
  std::unique_ptr<IRecordSource> source;
  const std::uint8_t status = !in.AtEnd() || (flags & ~kRowsWithAnswer) != 0 || !TakeState(state, query)
                                  ? TStatus::kFailed
                                  : OpenChanges(c, query, source);
  if (status != TStatus::kOk) {
    c.io.Send(ReplyTo(c.call, status));
  } else if ((flags & kRowsWithAnswer) == 0) {
    HandOutEnum(c, CMergeRuleMethods::kMergePathChangeEnumType, std::move(source));
  } else {
    // A list too long for the answer is fetched from the records already
    // listed, not listed a second time.
    CRecordList records;
    if (!AnswerWithRows(c, *source, records)) {
      HandOutDroppedAfterFetch(c, std::make_unique<CListedSource>(std::move(source), std::move(records)));
    }
  }
}

// One rule's part of the answer of several: its status and, when 0, its rows.
struct TRuleRows {
  std::uint8_t status = TStatus::kOk;
  CRecordList records;
};

// The lists of many rules in one answer, each as method 171 would give it,
// so a window showing them all waits for one round trip instead of one per
// rule. Only the leading rules whose lists fit one frame are answered; the
// client asks again from the first one left out.
void RulesPathChanges(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  WIRE::TMergePathChangeRecord query;
  const std::uint32_t state = in.GetU32();
  const std::uint32_t count = in.GetU32();
  if (!TakeState(state, query) || count > CMergeRuleMethods::kMaxRulesPerCall) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t source = in.GetU32();
    asked.emplace_back(source, in.GetU32());
  }
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the rules of the merge state query");
  }
  std::vector<TRuleRows> rules;
  std::size_t size = 1 + 4;
  for (const auto& [source, destination] : asked) {
    query.sourceStreamId = source;
    query.destStreamId = destination;
    TRuleRows rule;
    std::unique_ptr<IRecordSource> records;
    rule.status = OpenChanges(c, query, records);
    std::size_t length = 1;
    if (rule.status == TStatus::kOk) {
      records->ListInto(rule.records);
      length += 4;
      for (std::size_t i = 0; i < rule.records.Size(); ++i) {
        length += rule.records.Length(i);
      }
    }
    if (size + length > kMaxReplyValues) {
      break;
    }
    size += length;
    rules.push_back(std::move(rule));
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  WIRE::CWriter out = reply.Writer();
  out.PutU32(static_cast<std::uint32_t>(rules.size()));
  for (const TRuleRows& rule : rules) {
    out.PutU8(rule.status);
    if (rule.status != TStatus::kOk) {
      continue;
    }
    out.PutU32(static_cast<std::uint32_t>(rule.records.Size()));
    for (std::size_t i = 0; i < rule.records.Size(); ++i) {
      out.PutRaw(rule.records.Data(i), rule.records.Length(i));
    }
  }
  c.io.Note("merge rule changes of " + std::to_string(rules.size()) + " of " + std::to_string(count) +
            " rules with the answer");
  c.io.Send(reply);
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
    case kRulesPathChanges: method = RulesPathChanges; break;
    default: return false;
  }
  RunViewMethod(method, "merge rule", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
