/*
 * Keeps the access lists of streams and folders in stream_permission and serves three calls of the
 * repository view. OnCall picks a handler by the call's code and passes it to RunViewMethod.
 * Update and SetPermissions read the whole request, check that the stream belongs to the
 * repository, ask Grants for the right, and only then write inside Logged, so a refused call
 * changes nothing. Grants takes its list from Effective, which climbs the holding folders through
 * Own and ends at CAccessTable.
 */
#include "SRVStreamProperties.h"

#include <string>

#include "SRVAccessTable.h"
#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"
#include "SRVStreamWork.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

// Deeper than any folder tree the server makes; a cycle ends here.
constexpr int kMaxDepth = 64;

}  // namespace

// The key holds the position and not the principal, so one list may name the same principal twice.
void CStreamProperties::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS stream_permission (stream_id INTEGER NOT NULL, kind INTEGER NOT NULL, "
                   "position INTEGER NOT NULL, principal_id INTEGER NOT NULL, mask INTEGER NOT NULL, "
                   "PRIMARY KEY (stream_id, kind, position))");
}

CStreamProperties::TEntries CStreamProperties::Own(std::uint32_t kind, std::uint32_t streamId) const {
  TEntries entries;
  CStatement rows(m_db,
                  "SELECT principal_id, mask FROM stream_permission WHERE stream_id = ?1 AND kind = ?2 "
                  "ORDER BY position",
                  CStatement::TKept{});
  rows.Bind(1, streamId).Bind(2, kind);
  while (rows.Step()) {
    entries.emplace_back(static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)));
  }
  return entries;
}

// Lists are never merged: a single entry of its own hides everything the stream would inherit.
// With stream 7 in folder 3 and only folder 3 holding entries, Own(7) is empty, folder_id leads to
// 3, and Own(3) is returned.
CStreamProperties::TEntries CStreamProperties::Effective(std::uint32_t kind, std::uint32_t streamId) const {
  long long at = streamId;
  for (int depth = 0; depth < kMaxDepth && at != 0; ++depth) {
    TEntries entries = Own(kind, static_cast<std::uint32_t>(at));
    if (!entries.empty()) {
      return entries;
    }
    CStatement holder(m_db, "SELECT COALESCE(folder_id, 0) FROM stream WHERE id = ?1", CStatement::TKept{});
    holder.Bind(1, at);
    // A top-level item and an id without a row both give 0, which ends the climb and leaves the
    // decision to the global table.
    at = holder.Step() ? holder.Int(0) : 0;
  }
  return CAccessTable(m_db, static_cast<int>(kind)).Read();
}

bool CStreamProperties::Applies(std::uint32_t principal, std::uint32_t mask, std::uint32_t userId) const {
  // Tested before the group bit, so principal 0 means everyone whatever its mask says.
  if (principal == 0) {
    return true;
  }
  if ((mask & kGroupEntry) == 0) {
    return principal == userId;
  }
  CStatement member(m_db, "SELECT 1 FROM group_member WHERE group_id = ?1 AND user_id = ?2", CStatement::TKept{});
  member.Bind(1, principal).Bind(2, userId);
  return member.Step();
}

// Entries only add rights: the first one that applies and shares a bit with the right decides, and
// none can take a right away. For right 0x20, the entry (5, 0x21) passes the mask test, and its
// bit 0x1 then makes Applies look for the user in group 5. An empty list grants nothing.
bool CStreamProperties::Grants(std::uint32_t kind, std::uint32_t streamId, std::uint32_t userId,
                               std::uint32_t right) const {
  for (const auto& [principal, mask] : Effective(kind, streamId)) {
    if ((mask & right) != 0 && Applies(principal, mask, userId)) {
      return true;
    }
  }
  return false;
}

void CStreamProperties::Replace(std::uint32_t kind, std::uint32_t streamId, const TEntries& entries) {
  CStoreTransaction transaction(m_db);
  // The old rows go first because the new positions start at 0 again and would collide with them
  // in the primary key; a longer old list would also leave its tail behind.
  CStatement(m_db, "DELETE FROM stream_permission WHERE stream_id = ?1 AND kind = ?2").Bind(1, streamId).Bind(2, kind).Run();
  long long position = 0;
  for (const auto& [principal, mask] : entries) {
    CStatement(m_db,
               "INSERT INTO stream_permission (stream_id, kind, position, principal_id, mask) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, streamId)
        .Bind(2, kind)
        .Bind(3, position++)
        .Bind(4, principal)
        .Bind(5, mask)
        .Run();
  }
  transaction.Commit();
}

namespace {

// Falls back to the number, so the event row still names something when the stream has no row.
std::string StreamName(sqlite3* db, std::uint32_t streamId) {
  CStatement name(db, "SELECT name FROM stream WHERE id = ?1");
  name.Bind(1, streamId);
  return name.Step() ? name.Text(0) : std::to_string(streamId);
}

std::string UserName(const TViewCall& c) {
  const std::optional<WIRE::TUserRecord> user = CUserTable(c.db).Find(c.context.userId);
  return user ? user->name : std::to_string(c.context.userId);
}

void Answer(const TViewCall& c, const std::string& what, std::uint8_t status) {
  c.io.Note(what + ": status " + std::to_string(status));
  c.io.Send(ReplyTo(c.call, status));
}

// The row of the event log, in the transaction of the change it tells of.
void Logged(const TViewCall& c, const std::string& row, const std::function<void()>& work) {
  // The work runs before the event is written, and both wait for the one Commit. The callers build
  // the row's text beforehand, so it carries the stream's name as it was before the work.
  CAdminChange change(*c.context.hub);
  work();
  change.LogEvent(row, TSystemEvent::Row(UserName(c)));
  change.Commit();
}

// u32 stream, string description, u32 lock user (0: none), u32 merge word.
void Update(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::string description = in.GetString();
  const std::uint32_t lockUser = in.GetU32();
  const std::uint32_t mergeWord = in.GetU32();
  const std::string what = "update stream " + std::to_string(streamId) + " (lock user " + std::to_string(lockUser) +
                           ", merge word " + std::to_string(mergeWord) + ")";
  // Bytes left over after the last field mean a different layout, so the request is refused before
  // any right is looked up.
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Answer(c, what, TStatus::kFailed);
    return;
  }
  CStreamProperties table(c.db);
  if (!table.Grants(CStreamProperties::kStream, streamId, c.context.userId, CStreamProperties::kPermissions)) {
    Answer(c, what, TStatus::kDenied);
    return;
  }
  // The stream's holder stays a valid holder after the server forgot the
  // user, so that saving another property never clears the lock.
  const std::optional<std::uint32_t> holder = CStreamWork(c.db).LockOwner(streamId);
  const bool knownHolder = lockUser == 0 || (holder && *holder == lockUser) || CUserTable(c.db).Find(lockUser);
  // The allowed bits add up to 0xDF. A merge word of 0x20 keeps a bit outside them and fails,
  // while 0x41 passes.
  if (!knownHolder || (mergeWord & ~CStreamProperties::kMergeWordBits) != 0) {
    Answer(c, what, TStatus::kFailed);
    return;
  }
  Logged(c, "Stream '" + StreamName(c.db, streamId) + "' updated", [&] {
    CStatement(c.db, "UPDATE stream SET description = ?1, merge_word = ?2 WHERE id = ?3")
        .Bind(1, description)
        .Bind(2, mergeWord)
        .Bind(3, streamId)
        .Run();
    if (lockUser == 0) {
      CStatement(c.db, "DELETE FROM stream_lock WHERE stream_id = ?1").Bind(1, streamId).Run();
    } else {
      // stream_id is the table's primary key, so REPLACE hands the lock from any former holder to
      // the new one. Unlike CStreamWork::Lock, this path does not ask whether someone else holds
      // it; the kPermissions right checked above is what allows it.
      CStatement(c.db, "INSERT OR REPLACE INTO stream_lock (stream_id, user_id) VALUES (?1, ?2)")
          .Bind(1, streamId)
          .Bind(2, lockUser)
          .Run();
    }
  });
  Answer(c, what, TStatus::kOk);
}

// u32 kind (0 files, 1 the stream), u32 stream, u32 count and the
// (principal, mask) pairs.
void SetPermissions(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t kind = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t count = in.GetU32();
  const char* pszList = kind == CStreamProperties::kFiles ? " file permissions" : " permissions";
  CStreamProperties::TEntries entries;
  // The count comes from the client, so the loop stops one entry past the limit instead of
  // trusting it. A count of 5000 ends with 4001 entries, which the size check below refuses; a
  // count of 4000 is read in full.
  for (std::uint32_t i = 0; i < count && entries.size() <= CStreamProperties::kMaxEntries; ++i) {
    // Read into a local first: C++ leaves the order of function arguments open, and two reads in
    // one call could swap principal and mask.
    const std::uint32_t principal = in.GetU32();
    entries.emplace_back(principal, in.GetU32());
  }
  const std::string what =
      "set stream " + std::to_string(streamId) + pszList + " (" + std::to_string(count) + " entries)";
  if (kind > CStreamProperties::kStream || !c.StreamIsOurs(streamId)) {
    Answer(c, what, TStatus::kFailed);
    return;
  }
  CStreamProperties table(c.db);
  // The right must come from the list being replaced: kPermissions in the stream list does not
  // allow changing the file list. A caller without it is told kDenied even when the entries are
  // too many.
  if (!table.Grants(kind, streamId, c.context.userId, CStreamProperties::kPermissions)) {
    Answer(c, what, TStatus::kDenied);
    return;
  }
  if (entries.size() > CStreamProperties::kMaxEntries || !in.AtEnd()) {
    Answer(c, what, TStatus::kFailed);
    return;
  }
  Logged(c, "Stream '" + StreamName(c.db, streamId) + "'" + pszList + " set",
         [&] { table.Replace(kind, streamId, entries); });
  Answer(c, what, TStatus::kOk);
}

// u32 kind, u32 right, u32 stream: status 0 and whether the stream's
// list of that kind grants the right to the caller.
void HavePermission(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t kind = in.GetU32();
  const std::uint32_t right = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  // Asking needs no right, since the answer only concerns the caller. A failed reply carries the
  // status alone, without the bool.
  if (!in.AtEnd() || kind > CStreamProperties::kStream || !c.StreamIsOurs(streamId)) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutBool(CStreamProperties(c.db).Grants(kind, streamId, c.context.userId, right));
  c.io.Send(reply);
}

}  // namespace

bool CStreamProperties::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kUpdate: method = Update; break;
    case kSetPermissions: method = SetPermissions; break;
    case kHavePermission: method = HavePermission; break;
    // Nothing has been read or sent at this point, so the caller can still offer the call
    // elsewhere.
    default: return false;
  }
  RunViewMethod(method, "stream properties", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
