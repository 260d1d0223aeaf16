/*
 * Stores an ordered list of principal and rights pairs for a file or folder of a stream, and
 * answers the view calls that set and read it. OnCall picks a handler by the call's code and runs
 * it through RunViewMethod; the handler reads its request, checks it and only then touches the
 * item's entries. Setting replaces the whole list, while reading sends the item's own list and the
 * inherited one, each led by its count. Both need the item to be in file_item under that stream,
 * as the kind the call names.
 */
#include "SRVItemPermissions.h"

#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

// The key holds the position and not the principal, so a list keeps its order and may name one
// principal twice.
void CItemPermissions::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS item_permission (stream_id INTEGER NOT NULL, item_id INTEGER NOT NULL, "
                   "position INTEGER NOT NULL, principal_id INTEGER NOT NULL, rights INTEGER NOT NULL, "
                   "PRIMARY KEY (stream_id, item_id, position))");
}

std::optional<std::string> CItemPermissions::PathOf(std::uint32_t streamId, std::uint32_t itemId, bool folder) const {
  CStatement find(m_db, "SELECT path FROM file_item WHERE id = ?1 AND stream_id = ?2 AND folder = ?3");
  find.Bind(1, itemId).Bind(2, streamId).Bind(3, folder ? 1 : 0);
  return find.Step() ? std::optional<std::string>(find.Text(0)) : std::nullopt;
}

CItemPermissions::TEntries CItemPermissions::Own(std::uint32_t streamId, std::uint32_t itemId) const {
  TEntries entries;
  CStatement rows(m_db,
                  "SELECT principal_id, rights FROM item_permission WHERE stream_id = ?1 AND item_id = ?2 "
                  "ORDER BY position");
  rows.Bind(1, streamId).Bind(2, itemId);
  while (rows.Step()) {
    entries.emplace_back(static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)));
  }
  return entries;
}

// Climbs the path one component at a time: for a/b/c.txt it tries a/b, then a, and returns no
// entries once no slash is left.
CItemPermissions::TEntries CItemPermissions::Inherited(std::uint32_t streamId, const std::string& path) const {
  std::string folder = path;
  for (;;) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) {
      return {};
    }
    folder.resize(slash);
    CStatement find(m_db, "SELECT id FROM file_item WHERE stream_id = ?1 AND path = ?2 AND folder = 1");
    find.Bind(1, streamId).Bind(2, folder);
    if (!find.Step()) {
      // A folder that has no row does not end the climb, as one higher up may still have entries.
      continue;
    }
    TEntries entries = Own(streamId, static_cast<std::uint32_t>(find.Int(0)));
    // The first list found stands alone; entries of folders further up are not merged into it.
    if (!entries.empty()) {
      return entries;
    }
  }
}

void CItemPermissions::Replace(std::uint32_t streamId, std::uint32_t itemId, const TEntries& entries) {
  // The old rows must go first: the new positions start at 0 again and would otherwise collide
  // with them in the primary key.
  CStoreTransaction transaction(m_db);
  CStatement(m_db, "DELETE FROM item_permission WHERE stream_id = ?1 AND item_id = ?2")
      .Bind(1, streamId)
      .Bind(2, itemId)
      .Run();
  long long position = 0;
  for (const auto& [principal, rights] : entries) {
    CStatement(m_db,
               "INSERT INTO item_permission (stream_id, item_id, position, principal_id, rights) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, streamId)
        .Bind(2, itemId)
        .Bind(3, position++)
        .Bind(4, principal)
        .Bind(5, rights)
        .Run();
  }
  transaction.Commit();
}

namespace {

CItemPermissions::TEntries GetEntries(WIRE::CReader& in) {
  const std::uint32_t count = in.GetU32();
  CItemPermissions::TEntries entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Read in a statement of its own, because the evaluation order of two arguments in one call is
    // unspecified and the principal comes first on the wire.
    const std::uint32_t principal = in.GetU32();
    entries.emplace_back(principal, in.GetU32());
    // The count is the client's, so reading stops at 4001 entries, enough for Set to see that the
    // list is too long; exactly 4000 still pass.
    if (entries.size() > CItemPermissions::kMaxEntries) {
      break;
    }
  }
  return entries;
}

void PutEntries(WIRE::CWriter&& out, const CItemPermissions::TEntries& entries) {
  out.PutU32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [principal, rights] : entries) {
    out.PutU32(principal);
    out.PutU32(rights);
  }
}

// u32 item, u32 stream, string path (the client's; the server goes by its
// own), u32 count and the (principal, rights) pairs.
void Set(const TViewCall& c, bool folder) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t itemId = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  in.GetString();
  const CItemPermissions::TEntries entries = GetEntries(in);
  const char* kind = folder ? "folder " : "file ";
  // Checked before the item is looked up, so a caller without the right gets the same answer
  // whether or not the item exists.
  if ((c.context.rights & CRights::kPermissions) == 0) {
    c.io.Note(kind + std::to_string(itemId) + " permissions: denied");
    c.io.Send(ReplyTo(c.call, TStatus::kDenied));
    return;
  }
  CItemPermissions table(c.db);
  // Bytes left after the last pair refuse the call too. PathOf serves only as a check that the
  // item exists as this kind; its path is not used.
  if (!in.AtEnd() || entries.size() > CItemPermissions::kMaxEntries || !c.StreamIsOurs(streamId) ||
      !table.PathOf(streamId, itemId, folder)) {
    c.io.Note(kind + std::to_string(itemId) + " permissions: refused");
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  table.Replace(streamId, itemId, entries);
  c.io.Note(kind + std::to_string(itemId) + " of stream " + std::to_string(streamId) + " permissions: " +
            std::to_string(entries.size()) + " entries");
  c.io.Send(ReplyTo(c.call, TStatus::kOk));
}

void SetFile(const TViewCall& c) { Set(c, false); }
void SetFolder(const TViewCall& c) { Set(c, true); }

// bool folder, u32 item, u32 stream: the item's own entries, then those it
// inherits.
void Get(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const bool folder = in.GetBool();
  const std::uint32_t itemId = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  CItemPermissions table(c.db);
  const std::optional<std::string> path =
      in.AtEnd() && c.StreamIsOurs(streamId) ? table.PathOf(streamId, itemId, folder) : std::nullopt;
  if (!path) {
    c.io.Send(ReplyTo(c.call, TStatus::kFailed));
    return;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  // The inherited list follows even when the item has entries of its own, and either list may be
  // empty.
  PutEntries(reply.Writer(), table.Own(streamId, itemId));
  PutEntries(reply.Writer(), table.Inherited(streamId, *path));
  c.io.Send(reply);
}

}  // namespace

bool CItemPermissions::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                              WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kSetFile: method = SetFile; break;
    case kSetFolder: method = SetFolder; break;
    case kGet: method = Get; break;
    // Returns before anything of the call's body is read or answered.
    default: return false;
  }
  RunViewMethod(method, "permission", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
