/*
 * Moves a stream or folder to another folder and renames it in the same step, and offers the name
 * and permission checks it uses to other code. OnCall has RunViewMethod run MoveStream, which
 * reads the request, asks Check for a status and only on kOk updates the row and logs the move in
 * one CAdminChange. Walks up the chain of holding folders are bounded by a count of streams, so
 * that folders held in a circle cannot keep them running.
 */
#include "SRVStreamMoveMethod.h"

#include <cstring>
#include <optional>

#include "SRVAdminChange.h"
#include "SRVReply.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVStreamTable.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

struct TItem {
  std::string name;
  std::uint32_t folderId = 0;
  bool folder = false;
};

// COALESCE turns a NULL folder into 0, the same value the request uses for the top level and the
// one that ends the walk upwards.
std::optional<TItem> Find(sqlite3* db, std::uint32_t repositoryId, std::uint32_t id) {
  CStatement find(db, "SELECT name, COALESCE(folder_id, 0), is_folder FROM stream WHERE id = ?1 AND repository_id = ?2");
  find.Bind(1, id).Bind(2, repositoryId);
  if (!find.Step()) {
    return std::nullopt;
  }
  return TItem{find.Text(0), static_cast<std::uint32_t>(find.Int(1)), find.Int(2) != 0};
}

std::size_t StreamCount(sqlite3* db, std::uint32_t repositoryId) {
  CStatement count(db, "SELECT COUNT(*) FROM stream WHERE repository_id = ?1");
  count.Bind(1, repositoryId);
  return count.Step() ? static_cast<std::size_t>(count.Int(0)) : 0;
}

// The item itself or a folder that holds it at any depth; a chain longer
// than the repository has streams is a cycle and counts as one.
bool IsSelfOrBelow(sqlite3* db, std::uint32_t repositoryId, std::uint32_t folderId, std::uint32_t itemId) {
  // Walks up from the destination, looking for the item. With folder 3 in 2 and 2 in 1, moving 1
  // into 3 visits 3, 2 and 1 and is refused; otherwise the three would hold each other and hang
  // from nothing.
  const std::size_t bound = StreamCount(db, repositoryId);
  std::uint32_t at = folderId;
  for (std::size_t steps = 0; at != 0; ++steps) {
    if (at == itemId || steps > bound) {
      return true;
    }
    const std::optional<TItem> up = Find(db, repositoryId, at);
    if (!up) {
      return false;
    }
    at = up->folderId;
  }
  return false;
}

// The item itself is left out, so it can keep its name in a new folder or change only the case of
// its letters.
bool NameTaken(sqlite3* db, std::uint32_t repositoryId, std::uint32_t itemId, const std::string& name) {
  CStatement taken(db, "SELECT 1 FROM stream WHERE repository_id = ?1 AND id != ?2 AND name = ?3 COLLATE NOCASE");
  taken.Bind(1, repositoryId).Bind(2, itemId).Bind(3, name);
  return taken.Step();
}

bool HasOwnList(sqlite3* db, std::uint32_t id) {
  CStatement list(db, "SELECT 1 FROM stream_access WHERE stream_id = ?1 LIMIT 1");
  list.Bind(1, id);
  return list.Step();
}

std::string UserName(sqlite3* db, std::uint32_t userId) {
  const std::optional<WIRE::TUserRecord> user = CUserTable(db).Find(userId);
  return user ? user->name : std::to_string(userId);
}

// 0 when the move may be made, else the status to answer.
std::uint8_t Check(const TViewCall& c, std::uint32_t itemId, const std::optional<TItem>& item,
                   std::uint32_t folderId, const std::string& name) {
  if (!item) {
    return TStatus::kFailed;
  }
  // Comes before the tests of folder and name, so a user without the right gets kDenied whatever
  // the rest of the request says.
  if (!CStreamMoveMethod::Grants(c.db, itemId, c.context.userId, CStreamMoveMethod::kMoveRight)) {
    return TStatus::kDenied;
  }
  if (folderId != 0) {
    const std::optional<TItem> folder = Find(c.db, c.repositoryId, folderId);
    // IsSelfOrBelow runs last, once the destination is known to be a folder of this repository.
    if (!folder || !folder->folder || IsSelfOrBelow(c.db, c.repositoryId, folderId, itemId)) {
      return TStatus::kFailed;
    }
  }
  if (!CStreamMoveMethod::IsValidName(name) || NameTaken(c.db, c.repositoryId, itemId, name)) {
    return TStatus::kFailed;
  }
  return TStatus::kOk;
}

// u32 stream, u32 destination folder (0 the top level), string new name.
void MoveStream(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t itemId = in.GetU32();
  const std::uint32_t folderId = in.GetU32();
  const std::string name = in.GetString();
  const std::optional<TItem> item = Find(c.db, c.repositoryId, itemId);
  std::uint8_t status = in.AtEnd() ? Check(c, itemId, item, folderId, name) : TStatus::kFailed;
  if (status == TStatus::kOk) {
    CAdminChange change(*c.context.hub);
    // Folder and name are always both written: a plain rename sends the current folder, a plain
    // move the current name.
    CStatement(c.db, "UPDATE stream SET folder_id = NULLIF(?1, 0), name = ?2 WHERE id = ?3")
        .Bind(1, folderId)
        .Bind(2, name)
        .Bind(3, itemId)
        .Run();
    const std::string destination = folderId != 0 ? CStreamTable(c.db, c.repositoryId).Path(folderId) : "";
    // item was read before the update, so it still holds the old name for the log.
    change.LogEvent("Stream '" + item->name + "' moved to '" + destination + "' as '" + name + "'",
                    TSystemEvent::Row(UserName(c.db, c.context.userId)));
    change.Commit();
  }
  c.io.Note("stream " + std::to_string(itemId) + " move to folder " + std::to_string(folderId) + " name '" + name +
            "': status " + std::to_string(status));
  c.io.Send(ReplyTo(c.call, status));
}

}  // namespace

bool CStreamMoveMethod::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  if (call.GetCode() != kMoveStream) {
    return false;
  }
  RunViewMethod(MoveStream, "stream move", context, repositoryId, io, call);
  return true;
}

bool CStreamMoveMethod::IsValidName(const std::string& name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  // The length limit counts characters, not bytes: "é" is the two bytes 0xC3 0xA9 in UTF-8 and
  // counts once, as the second is a continuation byte.
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto b = static_cast<unsigned char>(name[at]);
    // Continuation bytes do not start a character.
    if ((b & 0xC0) != 0x80) {
      ++characters;
    }
    // U+0080 to U+009F, the second range of control characters, are 0xC2
    // followed by 0x80 to 0x9F.
    const bool c1 = b == 0xC2 && at + 1 < name.size() && static_cast<unsigned char>(name[at + 1]) < 0xA0;
    // The bytes 0xC2 0x85 are refused as a control character, while 0xC2 0xA0 passes. The test for
    // b below 0x80 keeps bytes of longer characters away from strchr, and a zero byte, which
    // strchr would find as the string's end, is already caught by the test below 0x20.
    if (b < 0x20 || b == 0x7F || c1 || (b < 0x80 && std::strchr("/\\:*?\"<>|`^", b) != nullptr)) {
      return false;
    }
  }
  return characters <= kMaxNameLength;
}

// The nearest item with a list of its own decides, starting with the item itself. For stream 8 in
// folder 7 in folder 5, where only 5 has a list, the question is put to 5. When none has one,
// holder stays the item.
bool CStreamMoveMethod::Grants(sqlite3* db, std::uint32_t itemId, std::uint32_t userId, std::uint32_t permission) {
  // The chain of folders is bounded by the streams there are; a cycle ends
  // the walk with the global table.
  CStatement count(db, "SELECT COUNT(*) FROM stream");
  const long long bound = count.Step() ? count.Int(0) : 0;
  std::uint32_t holder = itemId;
  std::uint32_t at = itemId;
  for (long long steps = 0; at != 0 && steps <= bound; ++steps) {
    if (HasOwnList(db, at)) {
      holder = at;
      break;
    }
    CStatement up(db, "SELECT COALESCE(folder_id, 0) FROM stream WHERE id = ?1");
    up.Bind(1, at);
    // A missing row counts as the top level and ends the walk.
    at = up.Step() ? static_cast<std::uint32_t>(up.Int(0)) : 0;
  }
  return CStreamAccess(db).Grants(holder, userId, permission);
}

}  // namespace KOLVEX::SRV
