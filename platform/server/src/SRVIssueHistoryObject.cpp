/*
 * Answers the calls on one repository's issue history: three listings that differ only in their
 * SQL condition, and one change that ties an entry to a changeset. OnMessage sorts the calls;
 * Entries sends its own reply, while Associate returns a status that OnMessage sends. Decode and
 * store errors from either end as a failed reply. Each query is limited to m_repositoryId, so ids
 * of other repositories behave like unknown ones.
 */
#include "SRVIssueHistoryObject.h"

#include <vector>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVIssueCaller.h"
#include "SRVIssueRefusal.h"
#include "SRVRecordBytes.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVSystemEvent.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

namespace {

// What a reply holds beside its status and count.
constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

void ExpectEnd(WIRE::CReader& in) {
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
}

}  // namespace

void CIssueHistoryObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // Without a caller id or a hub the call is only noted and gets no reply.
  if (message.GetCallerId() == 0 || m_context.hub == nullptr) {
    io.Note("issue history code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  try {
    // Entries has sent its reply when it returns, so this branch must leave before the status
    // reply below.
    if (message.GetCode() == kEntries || message.GetCode() == kChangeEntries || message.GetCode() == kReviewEntries) {
      Entries(io, message);
      return;
    }
    const std::uint8_t status = message.GetCode() == kAssociate ? Associate(message) : TStatus::kNotSupported;
    io.Note("issue history method " + std::to_string(message.GetCode()) + ": status " + std::to_string(status));
    io.Send(ReplyTo(message, status));
  } catch (const WIRE::EDecodeError& e) {
    // Entries sends as its last step, after the rows are read, so an error while decoding or
    // querying leads to this one reply and not to a second one.
    io.Note(std::string("issue history: the payload does not decode: ") + e.what());
    io.Send(ReplyTo(message, TStatus::kFailed));
  } catch (const EStoreError& e) {
    io.Note(std::string("issue history: ") + e.what());
    io.Send(ReplyTo(message, TStatus::kFailed));
  }
}

// As many entries as one reply holds; an issue of another repository has
// none here. Number 0 names no changeset and no review.
void CIssueHistoryObject::Entries(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t number = in.GetU32();
  ExpectEnd(in);
  // An entry without a changeset holds change_id 0, so the test against 0 keeps number 0 from
  // selecting all of those entries. The condition is one of these fixed texts; the number itself
  // is bound.
  const char* condition = call.GetCode() == kChangeEntries   ? "h.change_id = ?1 AND ?1 <> 0"
                          : call.GetCode() == kReviewEntries ? "i.review_change_id = ?1 AND ?1 <> 0"
                                                             : "h.issue_id = ?1";
  CStatement rows(m_context.hub->Store().Handle(),
                  (std::string("SELECT h.id, h.issue_id, h.change_id, h.action_id, h.operator_id, h.description, "
                               "h.hours, h.time FROM issue_history h JOIN issue i ON i.id = h.issue_id WHERE ") +
                   condition + " AND i.repository_id = ?2 ORDER BY h.issue_id, h.id")
                      .c_str());
  rows.Bind(1, number).Bind(2, m_repositoryId);
  TBytes records;
  std::uint16_t count = 0;
  // The count travels as a u16; stopping at 65535 keeps it from wrapping to 0.
  while (rows.Step() && count < 0xFFFF) {
    WIRE::TIssueHistoryRecord r{static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)),
                                static_cast<std::uint32_t>(rows.Int(2)), static_cast<std::uint32_t>(rows.Int(3)),
                                static_cast<std::uint32_t>(rows.Int(4)), rows.Text(5), rows.Text(6),
                                static_cast<std::uint32_t>(rows.Int(7))};
    const TBytes one = RecordBytes(r);
    // Records go in whole: the list ends before the first one that would pass the room, even if a
    // later one were small enough.
    if (records.size() + one.size() > kReplyRoom) {
      break;
    }
    records.insert(records.end(), one.begin(), one.end());
    ++count;
  }
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  // The count precedes the records on the wire, which is why they are gathered in a buffer first.
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  io.Send(reply);
}

// Checks run from the entry to the caller to the changeset, and each refusal leaves before
// anything is written. The changeset arrives as its text and is stored as its row id.
std::uint8_t CIssueHistoryObject::Associate(WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t entryId = in.GetU32();
  const std::string changeText = in.GetString();
  ExpectEnd(in);
  sqlite3* db = m_context.hub->Store().Handle();
  const TIssueCaller caller = TIssueCaller::Load(db, m_context.userId, m_context.rights);
  const std::string what = "name changeset '" + changeText + "' for history entry " + std::to_string(entryId);
  CStatement entry(db,
                   "SELECT h.operator_id, h.change_id FROM issue_history h JOIN issue i ON i.id = h.issue_id "
                   "WHERE h.id = ?1 AND i.repository_id = ?2");
  entry.Bind(1, entryId).Bind(2, m_repositoryId);
  // An unknown entry is refused before rights are looked at, so status 4 is given only for an
  // entry that exists in this repository.
  if (!entry.Step()) {
    return RefuseIssueChange(*m_context.hub, caller.name, TStatus::kFailed, what, "no such entry");
  }
  // Either condition is enough: operators may complete their own entries without the issues right,
  // and holders of the right may complete those of others.
  if (static_cast<std::uint32_t>(entry.Int(0)) != caller.userId && (caller.rights & CRights::kIssues) == 0) {
    return RefuseIssueChange(*m_context.hub, caller.name, TStatus::kDenied, what, "not the entry's operator");
  }
  CStatement change(db, "SELECT id FROM changeset WHERE repository_id = ?1 AND id_text = ?2");
  change.Bind(1, m_repositoryId).Bind(2, changeText);
  // An entry's changeset is set once and not replaced. When the entry has one, the lookup is not
  // stepped; otherwise this Step also places the row whose id the update reads.
  if (entry.Int(1) != 0 || !change.Step()) {
    return RefuseIssueChange(*m_context.hub, caller.name, TStatus::kFailed, what,
                             entry.Int(1) != 0 ? "the entry names a changeset already" : "no such changeset");
  }
  // Opened only after all checks have passed; the update and its log row take effect together at
  // Commit.
  CAdminChange done(*m_context.hub);
  CStatement(db, "UPDATE issue_history SET change_id = ?2 WHERE id = ?1").Bind(1, entryId).Bind(2, change.Int(0)).Run();
  done.LogEvent(caller.name + " named changeset " + changeText + " for history entry " + std::to_string(entryId),
                TSystemEvent::Row(caller.name));
  done.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
