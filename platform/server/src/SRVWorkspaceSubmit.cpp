/*
 * Gathers one submit over several calls and turns it into a changeset. Pieces, a token and batches
 * of items collect in members until the batch marked last sets off the checks and the write.
 * OnCall picks the handler and turns decode and store errors into a failed reply. Submit lets
 * AnswerRepeated settle a token already used, then moves the gathered state into locals and runs
 * its checks in turn, the first refusal fixing the status. A status of kOk leads on to the
 * transaction, and SendResult, shared with Shelve, reports either outcome. Pieces must arrive
 * before the last batch, because the items' bytes are read back from m_uploads by digest.
 */
#include "SRVWorkspaceSubmit.h"

#include "SRVChangesetOrigin.h"

#include <ctime>
#include <optional>
#include <set>

#include "SRVChangeMoveTable.h"
#include "SRVChangeState.h"
#include "SRVChangesetClientTable.h"
#include "SRVSubmitTokenTable.h"
#include "SRVUserTable.h"
#include "SRVSystemEvent.h"
#include "SRVCurrentChangesetTable.h"
#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVFullyMergedIssues.h"
#include "SRVIssueRequirements.h"
#include "SRVIssueRows.h"
#include "SRVStatement.h"
#include "SRVMergeWork.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStreamWork.h"
#include "SRVSubmitIntoSource.h"
#include "SRVWorkspaceMergeTable.h"
#include "SRVStoreError.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREPlainPath.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

namespace {

// The first issue the merge would leave half merged, as a refusal names
// it: its reference as stored, no action.
std::optional<CSubmitIssues::TRefused> NotFullyMerged(sqlite3* db, std::uint32_t repositoryId,
                                                      const CWorkspaceMergeTable::TMerge& merge,
                                                      const std::vector<CChangeTable::TItem>& apply) {
  // FirstUnmerged judges the merge by the paths this submit really writes, so the set is built
  // from the checked items rather than from the merge's own record.
  std::set<std::string> paths;
  for (const CChangeTable::TItem& item : apply) {
    paths.insert(item.path);
  }
  const std::optional<std::uint32_t> issue = CFullyMergedIssues(db, repositoryId).FirstUnmerged(merge, paths);
  if (!issue) {
    return std::nullopt;
  }
  // The issue's number as text stands in for the reference when no stored row is found, so the
  // client has something to show.
  CSubmitIssues::TRefused refused{*issue, std::to_string(*issue), 0, ""};
  if (const std::optional<WIRE::TIssueRecord> stored = CIssueRows(db, repositoryId).One(*issue)) {
    refused.ref = stored->ref;
  }
  return refused;
}

}  // namespace

// The context is kept by reference and must outlive this object. The upload right covers some
// stream of the repository, as the target is unknown until the items come; Submit asks again for
// the stream itself.
CWorkspaceSubmit::CWorkspaceSubmit(const TObjectContext& context, std::uint32_t repositoryId)
    : m_context(context),
      m_repositoryId(repositoryId),
      m_mayUpload(CMergeWork(context.hub->Store().Handle(), context.userId).MaySubmitToSome(repositoryId)),
      m_uploads(context.hub->Store().DataDir()) {}

bool CWorkspaceSubmit::IsPlainPath(const std::string& path) { return WIRE::CPlainPath::IsPlain(path); }

// As the record codec reads it, but the path as the bytes it is: a name
// that is not UTF-8 is a name the stream cannot hold (8), not a payload
// that does not decode (1).
WIRE::TSubmitItemRecord CWorkspaceSubmit::GetItem(WIRE::CReader& in) {
  WIRE::TSubmitItemRecord item;
  item.action = in.GetU8();
  item.fileId = in.GetU32();
  // The path is a 16-bit byte count followed by that many bytes. The count is read in a statement
  // of its own because it has to leave the reader before Take does.
  const std::size_t size = in.GetU16();
  item.path.assign(reinterpret_cast<const char*>(in.Take(size, "path")), size);
  item.baseRevision = in.GetU32();
  item.sha1 = in.GetSHA1();
  item.size = in.GetU32();
  return item;
}

// One set serves both kinds of position, since an item has a single action. With items [delete a,
// add b], the move {0, 1} passes, {1, 0} fails on the actions, and a second {0, 1} fails on the
// insert. The bounds are tested first, as the positions come straight from the client and index
// the list. No moves at all is a valid pairing.
bool CWorkspaceSubmit::MovesPair(const std::vector<WIRE::TSubmitItemRecord>& items, const std::vector<TMove>& moves) {
  std::set<std::uint32_t> used;
  for (const TMove& move : moves) {
    if (move.deleteAt >= items.size() || move.addAt >= items.size() ||
        items[move.deleteAt].action != WIRE::TSubmitItemRecord::kDelete ||
        items[move.addAt].action != WIRE::TSubmitItemRecord::kAdd || !used.insert(move.deleteAt).second ||
        !used.insert(move.addAt).second) {
      return false;
    }
  }
  return true;
}

// True says the call was one of these, whatever became of it: a failure shows in the reply's
// status, not in the return value.
bool CWorkspaceSubmit::OnCall(ISessionIo& io, WIRE::CMessage& call) {
  if (call.GetCode() != kPutPiece && call.GetCode() != kSubmitItems && call.GetCode() != kSubmitToken &&
      call.GetCode() != kShelveItems) {
    return false;
  }
  try {
    if (call.GetCode() == kPutPiece) {
      PutPiece(io, call);
    } else if (call.GetCode() == kShelveItems) {
      Shelve(io, call);
    } else if (call.GetCode() == kSubmitToken) {
      PutToken(io, call);
    } else {
      Submit(io, call);
    }
  } catch (const WIRE::EDecodeError& e) {
    // What the call gathered before it broke off goes with it.
    m_items.clear();
    m_moves.clear();
    m_issues.Clear();
    m_shelved.clear();
    m_shelvedBytes.clear();
    io.Note(std::string("submit: the payload does not decode: ") + e.what());
    io.Send(ReplyTo(call, TStatus::kFailed));
  } catch (const EStoreError& e) {
    io.Note(std::string("submit: ") + e.what());
    io.Send(ReplyTo(call, TStatus::kFailed));
  }
  return true;
}

// The pieces of one digest come in order; a piece beyond the upload limit
// is refused.
void CWorkspaceSubmit::PutPiece(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const WIRE::TRaw20 sha1 = in.GetSHA1();
  const std::vector<std::uint8_t> bytes = in.GetBinary();
  // The piece is measured against the limit before it is appended, together with what is held for
  // other digests. With 511 MiB held, a piece of 1 MiB still fits and one byte more is refused.
  if (!in.AtEnd() || m_uploads.Size() + bytes.size() > kMaxUpload) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  if (!m_mayUpload) {
    io.Note("submit: piece refused, no submit right");
    io.Send(ReplyTo(call, TStatus::kDenied));
    return;
  }
  if (!m_uploads.Append(sha1, bytes.data(), bytes.size())) {
    io.Note("submit: the piece cannot be kept in the uploads folder");
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  io.Send(ReplyTo(call, TStatus::kOk));
}

void CWorkspaceSubmit::PutToken(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::string token = in.GetString();
  if (!in.AtEnd() || token.size() > CSubmitTokenTable::kMaxToken) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  // The token stays in force until the next call of this kind replaces it; an empty one switches
  // off the lookup in AnswerRepeated.
  m_token = token;
  io.Send(ReplyTo(call, TStatus::kOk));
}

// Submit asks this before its own checks. A client that lost the reply sends the same items again,
// and their bases are by then out of date through its own changeset, so the checks would refuse
// what in fact succeeded.
bool CWorkspaceSubmit::AnswerRepeated(ISessionIo& io, WIRE::CMessage& call) {
  if (m_token.empty()) {
    return false;
  }
  const std::optional<std::uint32_t> made =
      CSubmitTokenTable(m_context.hub->Store().Handle()).Find(m_repositoryId, m_token);
  if (!made) {
    return false;
  }
  // The repeated items were gathered like new ones, so they are dropped here; otherwise they would
  // join the next submit's list.
  m_items.clear();
  m_moves.clear();
  m_mergeId = 0;
  m_issues.Clear();
  io.Note("repeated submit token '" + m_token + "': changeset " + std::to_string(*made) + ", nothing written");
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutU32(*made);
  // The flag after the number marks a repeated answer; a changeset just made is answered by
  // SendResult with the number alone.
  reply.Writer().PutBool(true);
  io.Send(reply);
  return true;
}

void CWorkspaceSubmit::Submit(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  // Every batch carries these four fields, but the stream, workspace and description that count
  // are those of the last one.
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t workspaceId = in.GetU32();
  const std::string description = in.GetString();
  const bool last = in.GetBool();
  // The 16-bit count allows 65535 items a call, so a submit of the full 200000 takes at least four
  // calls.
  for (std::uint16_t n = in.GetU16(); n > 0; --n) {
    m_items.push_back(GetItem(in));
  }
  // The moves the client marks, in an optional tail: the pair of a move
  // may lie in two calls, so its positions count every item sent so far.
  for (std::uint16_t n = in.AtEnd() ? 0 : in.GetU16(); n > 0; --n) {
    // If the first call brought three items and the second two, the second call's items are at
    // positions 3 and 4. A position may point to an item still to come, so MovesPair checks them
    // after the last call.
    TMove move;
    move.deleteAt = in.GetU32();
    move.addAt = in.GetU32();
    m_moves.push_back(move);
  }
  // The tail's parts have no tags, so they are told apart by order: a merge number needs a move
  // count before it, if only 0, and issue actions need a merge number.
  if (!in.AtEnd()) {
    m_mergeId = in.GetU32();
  }
  // The issue actions, after the merge number (0 when there is none); a
  // payload without them is a submit without issues.
  const bool issuesFit = in.AtEnd() || m_issues.Read(in);
  // Bytes left over refuse the call just as too many items do. The limits are tested at every
  // batch, not just the last, so the lists cannot grow far beyond kMaxItems, and a refusal drops
  // the earlier batches too.
  if (!in.AtEnd() || !issuesFit || m_items.size() > kMaxItems || m_moves.size() > kMaxItems) {
    m_items.clear();
    m_moves.clear();
    m_mergeId = 0;
    m_issues.Clear();
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  if (!last) {
    io.Send(ReplyTo(call, TStatus::kOk));
    return;
  }
  if (AnswerRepeated(io, call)) {
    return;
  }
  // The locals take over the gathered lists so that the next submit starts empty, whether this one
  // is made or refused. The clear calls matter because a moved-from vector is not guaranteed to be
  // empty.
  const std::vector<WIRE::TSubmitItemRecord> items = std::move(m_items);
  const std::vector<TMove> moves = std::move(m_moves);
  CSubmitIssues issues = std::move(m_issues);
  m_items.clear();
  m_moves.clear();
  m_issues.Clear();
  sqlite3* db = m_context.hub->Store().Handle();
  CChangeTable changes(db);
  // Only the merge this workspace of this user started into this stream.
  const std::uint32_t mergeId = m_mergeId;
  m_mergeId = 0;
  const std::optional<CWorkspaceMergeTable::TMerge> merge =
      mergeId != 0 ? CWorkspaceMergeTable(db).Find(mergeId) : std::nullopt;
  // True when no merge was found as well; a merge number that matches no merge is caught
  // separately in the condition below.
  const bool mergeFits = !merge || (merge->workspaceId == workspaceId && merge->destStreamId == streamId &&
                                    merge->userId == m_context.userId && merge->repositoryId == m_repositoryId);
  std::uint8_t status = TStatus::kOk;
  if (items.empty() || changes.RepositoryOf(streamId) != m_repositoryId || !MovesPair(items, moves) ||
      (mergeId != 0 && !merge) || !mergeFits) {
    status = TStatus::kFailed;
  } else if (!CMergeWork(db, m_context.userId).MaySubmitTo(streamId)) {
    status = CMergeWork::kNoSubmitRight;
  } else if (CStreamWork(db).LockedByOther(streamId, m_context.userId)) {
    status = CStreamWork::kStreamLocked;
  }
  // The stream's files as the workspaces list them, and their locks, read
  // once for all the items.
  std::map<std::string, CFileTree::TItem> files;
  // Locks map a file's id to the user holding it.
  std::map<std::uint32_t, std::uint32_t> locks;
  CChangeState state(db);
  if (status == TStatus::kOk) {
    for (const CFileTree::TItem& item : *CFileTree(db).Snapshot(streamId)) {
      if (!item.folder) {
        files[item.path] = item;
      }
    }
    locks = state.Locks(streamId);
  }
  std::set<std::string> seen;
  std::vector<std::uint32_t> done;
  std::vector<CChangeTable::TItem> apply;
  for (const WIRE::TSubmitItemRecord& item : items) {
    // The first refused item decides the status of the whole submit. The lists below may then be
    // incomplete, which does no harm as they are written only under kOk.
    if (status != TStatus::kOk) {
      break;
    }
    const auto there = files.find(item.path);
    const auto owner = there == files.end() ? locks.end() : locks.find(there->second.id);
    // A deleted file keeps its entry in the snapshot, so being listed is not enough. An add may
    // bring such a path back, while an edit or delete of it is refused.
    const bool live = there != files.end() && !there->second.deleted;
    if (!IsPlainPath(item.path) || !seen.insert(item.path).second || item.action > WIRE::TSubmitItemRecord::kDelete) {
      // A path listed twice is refused here too. Were it let through, both items would be checked
      // against the same head, though the first would already have changed it.
      status = kInvalidName;
    } else if (owner != locks.end() && owner->second != m_context.userId) {
      status = kLockedByOther;
    } else if (item.action == WIRE::TSubmitItemRecord::kAdd
                   ? live
                   : !live || there->second.last.revision != item.baseRevision) {
      // With the head at revision 5, an edit or delete based on 4 ends here. An add is judged by
      // the path being free, and its base revision is not looked at.
      status = kStaleBase;
    } else if (item.action == WIRE::TSubmitItemRecord::kDelete) {
      apply.push_back({item.path, "delete", ""});
    } else {
      // Empty bytes need no piece.
      const std::string bytes = m_uploads.Read(item.sha1);
      // The digest is computed again from the stored bytes, since the one sent with a piece is
      // merely the client's claim. An empty file passes with size 0 and the SHA-1 of no bytes.
      if (bytes.size() != item.size || WIRE::CSHA1::Of(bytes.data(), bytes.size()) != item.sha1) {
        status = kBadBytes;
      } else {
        apply.push_back({item.path, item.action == WIRE::TSubmitItemRecord::kAdd ? "add" : "edit", bytes});
      }
    }
    if (there != files.end()) {
      // An add over a deleted file counts as well, because that file has an id whose marks may
      // need clearing.
      done.push_back(there->second.id);
    }
  }
  // Every issue action is checked before anything is written.
  std::optional<CIssueWorkflow> workflow;
  std::optional<CSubmitIssues::TRefused> refused;
  if (status == TStatus::kOk && !issues.Empty()) {
    // The workflow is made only when there are issue actions, and it outlives the check because
    // Write uses the same one inside the transaction.
    workflow.emplace(*m_context.hub, m_repositoryId, TIssueCaller::Load(db, m_context.userId, m_context.rights));
    status = issues.Check(*workflow);
    if (status != TStatus::kOk) {
      refused = issues.Refused(db, m_repositoryId);
    }
  }
  // The stream's requirements hold once every action may be taken.
  std::string requiredType;
  if (status == TStatus::kOk) {
    const std::optional<std::uint32_t> unmet =
        CIssueRequirements(db, m_repositoryId)
            .Unmet(streamId, m_context.userId, issues.Types(db, m_repositoryId), merge.has_value());
    if (unmet) {
      status = kIssueRequired;
      CStatement name(db, "SELECT name FROM issue_type WHERE id = ?1");
      name.Bind(1, *unmet);
      requiredType = name.Step() ? name.Text(0) : std::to_string(*unmet);
      // The refusal has no issue to name, but SendResult writes the type's name only behind a
      // refusal's fields, so an empty one is set.
      refused = CSubmitIssues::TRefused{};
    }
  }
  if (status == TStatus::kOk && merge &&
      CIssueRequirements(db, m_repositoryId).FullyMergedRequired(streamId, m_context.userId)) {
    refused = NotFullyMerged(db, m_repositoryId, *merge, apply);
    status = refused ? kNotFullyMerged : status;
  }
  std::uint32_t changesetId = 0;
  std::vector<std::uint32_t> issueEvents;
  if (status == TStatus::kOk) {
    // Everything up to the commit stands or falls together: the token, moves, merge links and
    // issue actions all refer to the changeset number made first.
    CStoreTransaction transaction(db);
    changesetId = changes.Commit(streamId, description, "", apply);
    state.NoteSubmitter(changesetId, m_context.userId, static_cast<std::uint32_t>(time(nullptr)));
    CChangesetOrigin(db).Note(changesetId, workspaceId, m_context.userId, m_repositoryId);
    CStreamWork(db).LinkSubmitted(changesetId, workspaceId);
    CChangesetClientTable(db).Note(changesetId, m_context.clientName);
    // Noted in the same transaction, so a token is found later exactly when its changeset exists.
    if (!m_token.empty()) {
      CSubmitTokenTable(db).Note(m_repositoryId, m_token, changesetId);
    }
    for (const TMove& move : moves) {
      // Move positions index the list as sent; MovesPair has already shown them to be within it.
      CChangeMoveTable(db).Note(changesetId, items[move.deleteAt].path, items[move.addAt].path);
    }
    // Paths new to the stream have no marks to clear.
    state.ClearChanging(streamId, m_context.userId, done);
    CCurrentChangesetTable(db).Release(streamId, 0, m_context.userId, done);
    if (merge) {
      std::set<std::string> paths;
      for (const CChangeTable::TItem& item : apply) {
        paths.insert(item.path);
      }
      CWorkspaceMergeTable(db).Submitted(*merge, changesetId, paths);
    }
    CSubmitIntoSource(db, m_context.userId).After(*changes.Find(changesetId));
    if (workflow) {
      issueEvents = issues.Write(*workflow, changesetId);
    }
    transaction.Commit();
    // The pieces go and the events are announced after the commit, so that no listener hears of an
    // event that was not stored. A refused submit leaves its pieces in m_uploads.
    m_uploads.Clear();
    for (std::uint32_t event : issueEvents) {
      m_context.hub->AnnounceEvent(event);
    }
  }
  io.Note("submit to stream " + std::to_string(streamId) + " from workspace " + std::to_string(workspaceId) +
          " of " + std::to_string(items.size()) + " items, " + std::to_string(moves.size()) +
          " moves: status " + std::to_string(status) + ", changeset " + std::to_string(changesetId));
  SendResult(io, call, "Submit", streamId, status, changesetId, refused, requiredType);
}

void CWorkspaceSubmit::SendResult(ISessionIo& io, WIRE::CMessage& call, const char* action, std::uint32_t streamId,
                                  std::uint8_t status, std::uint32_t number,
                                  const std::optional<CSubmitIssues::TRefused>& refused,
                                  const std::string& requiredType) {
  // Refusals that reach this point enter the event log; a batch turned away while being read is
  // answered directly and does not.
  if (status != TStatus::kOk) {
    LogRefusal(action, streamId, status);
  }
  WIRE::CMessage reply = ReplyTo(call, status);
  if (status == TStatus::kOk) {
    // The payload's shape follows the status: the number alone after kOk, the refused action's
    // four fields when there is one, and otherwise nothing.
    reply.Writer().PutU32(number);
  } else if (refused) {
    // A client that reads nothing after a refusal's status ignores it.
    WIRE::CWriter out = reply.Writer();
    out.PutU32(refused->issueId);
    out.PutString(refused->ref);
    out.PutU32(refused->actionId);
    out.PutString(refused->action);
    // A refusal for the stream's issue requirements names the type missing.
    if (!requiredType.empty()) {
      // Being last and optional, the name leaves the fields before it in place: status 27 carries
      // it, status 28 ends after the action.
      out.PutString(requiredType);
    }
  }
  io.Send(reply);
}

// A refused submit or shelve is a row of the event log, as the
// administrator looks for why a user's changes did not arrive.
void CWorkspaceSubmit::LogRefusal(const char* action, std::uint32_t streamId, std::uint8_t status) {
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_context.hub->Store().Handle()).Find(m_context.userId);
  // A user no longer found is named by number, so the refusal is still logged.
  const std::string name = user ? user->name : std::to_string(m_context.userId);
  m_context.hub->LogEvent(std::string(action) + " to stream " + std::to_string(streamId) + " by " + name +
                              " refused: status " + std::to_string(status),
                          TSystemEvent::Row(name));
}

}  // namespace KOLVEX::SRV
