/*
 * Deletes a stream, or a stream folder with all it holds, after checking the whole set of affected
 * items first. OnCall takes both codes and has RunViewMethod run Delete, which finds the item,
 * gathers everything below it, tests the user's right on each and looks for outside streams made
 * from them. Only then are the rows removed, item by item, inside one CAdminChange that also
 * carries the log row and the events to publish. The status passes from check to check, and a
 * check runs only while it is still kOk.
 */
#include "SRVStreamDeleteMethod.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SRVAdminChange.h"
#include "SRVReply.h"
#include "SRVRepositoryTable.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStreamAccess.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

struct TItem {
  std::string name;
  bool folder = false;
};

// Empty for an unknown ID and for an item of another repository alike, so the caller answers both
// the same way.
std::optional<TItem> Find(sqlite3* db, std::uint32_t repositoryId, std::uint32_t id) {
  CStatement find(db, "SELECT name, is_folder FROM stream WHERE id = ?1 AND repository_id = ?2");
  find.Bind(1, id).Bind(2, repositoryId);
  if (!find.Step()) {
    return std::nullopt;
  }
  return TItem{find.Text(0), find.Int(1) != 0};
}

// The item and everything its folders hold at any depth, each once, so
// that folders held in a circle end the walk.
std::vector<std::uint32_t> ItemAndBelow(sqlite3* db, std::uint32_t repositoryId, std::uint32_t itemId) {
  std::vector<std::uint32_t> items = {itemId};
  std::set<std::uint32_t> seen = {itemId};
  // The list is also the queue: the loop reads its size anew each time because the body appends to
  // it. With folder 5 holding stream 6 and folder 7, and 7 holding stream 8, it grows from 5 to 5,
  // 6, 7 and then 5, 6, 7, 8.
  for (std::size_t at = 0; at < items.size(); ++at) {
    CStatement held(db, "SELECT id FROM stream WHERE folder_id = ?1 AND repository_id = ?2");
    held.Bind(1, items[at]).Bind(2, repositoryId);
    while (held.Step()) {
      const auto id = static_cast<std::uint32_t>(held.Int(0));
      if (seen.insert(id).second) {
        items.push_back(id);
      }
    }
  }
  return items;
}

// Whether a stream outside the items was made from one of them.
bool MadeFromOutside(sqlite3* db, const std::vector<std::uint32_t>& items) {
  // A child that is itself being deleted does not count. If stream 7 was made from 6 and both lie
  // in the folder, the delete may go on; if stream 9 elsewhere was made from 6, it may not.
  const std::set<std::uint32_t> inside(items.begin(), items.end());
  for (std::uint32_t id : items) {
    CStatement made(db, "SELECT id FROM stream WHERE parent_id = ?1");
    made.Bind(1, id);
    while (made.Step()) {
      if (inside.count(static_cast<std::uint32_t>(made.Int(0))) == 0) {
        return true;
      }
    }
  }
  return false;
}

// One item without the right refuses the whole delete, so a folder is never removed in part for
// lack of permission.
bool AllGranted(sqlite3* db, const std::vector<std::uint32_t>& items, std::uint32_t userId) {
  const CStreamAccess access(db);
  for (std::uint32_t id : items) {
    if (!access.Grants(id, userId, CStreamDeleteMethod::kDeleteRight)) {
      return false;
    }
  }
  return true;
}

void Run(sqlite3* db, const char* sql, std::uint32_t id) {
  CStatement(db, sql).Bind(1, id).Run();
}

// Everything the store keeps of the stream; the folders that workspaces
// fetched stay on their clients.
void Remove(sqlite3* db, std::uint32_t id) {
  // The order matters for workspaces: workspace_map and workspace_task find their rows through the
  // workspace table, so they must be emptied before it. The stream's own row goes last. Merge rows
  // are dropped whichever side of the merge the stream was on.
  static const char* const kByStream[] = {
      "DELETE FROM file_item WHERE stream_id = ?1",       "DELETE FROM file_lock WHERE stream_id = ?1",
      "DELETE FROM file_changing WHERE stream_id = ?1",   "DELETE FROM stream_lock WHERE stream_id = ?1",
      "DELETE FROM stream_source WHERE stream_id = ?1",   "DELETE FROM item_permission WHERE stream_id = ?1",
      "DELETE FROM stream_permission WHERE stream_id = ?1", "DELETE FROM tree_mark WHERE stream_id = ?1",
      "DELETE FROM tree_revision WHERE stream_id = ?1",   "DELETE FROM exclude_path WHERE stream_id = ?1",
      "DELETE FROM merge_path WHERE source_stream_id = ?1 OR dest_stream_id = ?1",
      "DELETE FROM merge_state WHERE source = ?1 OR destination = ?1",
      "DELETE FROM workspace_map WHERE workspace_id IN (SELECT id FROM workspace WHERE stream_id = ?1)",
      "DELETE FROM workspace_task WHERE workspace_id IN (SELECT id FROM workspace WHERE stream_id = ?1)",
      "DELETE FROM workspace WHERE stream_id = ?1",
      "DELETE FROM stream WHERE id = ?1",
  };
  for (const char* sql : kByStream) {
    Run(db, sql, id);
  }
}

// Falls back to the number, so the log row names somebody even when the user is not found.
std::string UserName(sqlite3* db, std::uint32_t userId) {
  const std::optional<WIRE::TUserRecord> user = CUserTable(db).Find(userId);
  return user ? user->name : std::to_string(userId);
}

std::string RepositoryName(sqlite3* db, std::uint32_t repositoryId) {
  const auto repository = CRepositoryTable(db).Find(repositoryId);
  return repository ? repository->name : std::to_string(repositoryId);
}

// The event-log row, and once it is committed event 5 of every stream
// removed to the clients that asked for events.
void Log(const TViewCall& c, CAdminChange& change, const std::string& row, const std::vector<std::string>& removed) {
  const std::string repository = RepositoryName(c.db, c.repositoryId);
  WIRE::CPropertySet properties = TSystemEvent::Row(UserName(c.db, c.context.userId));
  properties.SetText(TSystemEvent::kKeyRepository, repository);
  change.LogEvent(row, properties);
  CHub& hub = *c.context.hub;
  // This runs after Delete's own steps, so the names are captured by copy. The hub is captured by
  // reference and must still exist then. With an empty list, as for a refused delete, nothing is
  // published.
  change.Then([&hub, repository, removed] {
    for (const std::string& name : removed) {
      WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kStreamDeleted);
      event.SetText(TSystemEvent::kKeyRepository, repository);
      event.SetText(TSystemEvent::kKeyStream, name);
      hub.Publish(event);
    }
  });
}

// u32 stream (119) or stream folder (120).
void Delete(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t itemId = in.GetU32();
  const bool wantFolder = c.call.GetCode() == CStreamDeleteMethod::kDeleteStreamFolder;
  const std::optional<TItem> item = Find(c.db, c.repositoryId, itemId);
  const char* kind = wantFolder ? "Stream folder '" : "Stream '";
  std::uint8_t status = TStatus::kOk;
  // The call's code says which kind is meant: code 119 with a folder's ID fails instead of
  // deleting the folder, and so does 120 with a stream's.
  if (!in.AtEnd() || !item || item->folder != wantFolder) {
    status = TStatus::kFailed;
  }
  const std::vector<std::uint32_t> items =
      status == TStatus::kOk ? ItemAndBelow(c.db, c.repositoryId, itemId) : std::vector<std::uint32_t>();
  // Tested before the made-from check, so a user without the right gets kDenied and leaves no log
  // row.
  if (status == TStatus::kOk && !AllGranted(c.db, items, c.context.userId)) {
    status = TStatus::kDenied;
  }
  if (status == TStatus::kOk && MadeFromOutside(c.db, items)) {
    status = TStatus::kFailed;
    // Nothing is deleted here, but the refusal is logged, and that row needs a change of its own
    // to be committed.
    CAdminChange change(*c.context.hub);
    Log(c, change, kind + item->name + "' not deleted: streams were made from it", {});
    change.Commit();
  } else if (status == TStatus::kOk) {
    CAdminChange change(*c.context.hub);
    std::vector<std::string> removed;
    for (std::uint32_t id : items) {
      // The name must be read before Remove takes the row away. Folders are removed too but get no
      // event, as only streams are put in the list.
      const std::optional<TItem> one = Find(c.db, c.repositoryId, id);
      if (one && !one->folder) {
        removed.push_back(one->name);
      }
      Remove(c.db, id);
    }
    // One log row names the item that was asked for, however many items went with it; item was
    // read before the removal and still holds its name.
    Log(c, change, kind + item->name + "' deleted", removed);
    change.Commit();
  }
  c.io.Note(std::string(wantFolder ? "stream folder " : "stream ") + std::to_string(itemId) +
            " delete: status " + std::to_string(status));
  c.io.Send(ReplyTo(c.call, status));
}

}  // namespace

bool CStreamDeleteMethod::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                 WIRE::CMessage& call) {
  if (call.GetCode() != kDeleteStream && call.GetCode() != kDeleteStreamFolder) {
    return false;
  }
  RunViewMethod(Delete, "stream delete", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
