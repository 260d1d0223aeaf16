/*
 * Answers permission questions through CStreamProperties and stores stream lists there, after
 * marking which entries name a group. Lists from the older stream_access table take the same way
 * through Replace, so they get the same marks.
 */
#include "SRVStreamAccess.h"

#include <map>

#include "SRVStatement.h"
#include "SRVStreamProperties.h"

namespace KOLVEX::SRV {

namespace {

// Deeper than any stream tree the server makes; a cycle ends here.
constexpr int kMaxDepth = 64;

}  // namespace

bool CStreamAccess::Grants(std::uint32_t streamId, std::uint32_t userId, std::uint32_t permission) const {
  return CStreamProperties(m_db).Grants(CStreamProperties::kStream, streamId, userId, permission);
}

bool CStreamAccess::MayMergeInto(std::uint32_t streamId, std::uint32_t userId) const {
  return CStreamProperties(m_db).Grants(CStreamProperties::kFiles, streamId, userId, kEdit);
}

std::uint32_t CStreamAccess::Marked(sqlite3* db, std::uint32_t id, std::uint32_t permission) {
  // The group bit is worked out from the tables and not taken from the caller: 0x6 becomes 0x7 for
  // a group's ID, and 0x7 becomes 0x6 for a user's. ID 0 and an ID found in neither table lose the
  // bit.
  CStatement group(db,
                   "SELECT 1 WHERE ?1 != 0 AND EXISTS (SELECT 1 FROM user_group WHERE id = ?1) "
                   "AND NOT EXISTS (SELECT 1 FROM user WHERE id = ?1)");
  group.Bind(1, id);
  const std::uint32_t bit = CStreamProperties::kGroupEntry;
  return group.Step() ? (permission | bit) : (permission & ~bit);
}

void CStreamAccess::Replace(std::uint32_t streamId, const TEntries& entries) {
  TEntries marked;
  for (const auto& [id, permission] : entries) {
    marked.emplace_back(id, Marked(m_db, id, permission));
  }
  CStreamProperties(m_db).Replace(CStreamProperties::kStream, streamId, marked);
}

// Stores made before the one store kept streams' own stream lists in
// stream_access. A stream that has a stream list in the one store already
// keeps that, the later word; the older table then goes.
void CStreamAccess::MoveOlderLists(sqlite3* db) {
  if (!CStatement(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'stream_access'").Step()) {
    return;
  }
  // The rows are collected first, so that the query is finished before Replace writes to
  // stream_permission, which it reads, and before the DROP, which SQLite refuses while a statement
  // still reads the table.
  std::map<std::uint32_t, TEntries> lists;
  {
    CStatement rows(db,
                    "SELECT a.stream_id, a.user_id, a.permission FROM stream_access a "
                    "WHERE NOT EXISTS (SELECT 1 FROM stream_permission p WHERE p.stream_id = a.stream_id "
                    "AND p.kind = ?1) ORDER BY a.stream_id, a.position");
    rows.Bind(1, CStreamProperties::kStream);
    while (rows.Step()) {
      lists[static_cast<std::uint32_t>(rows.Int(0))].emplace_back(static_cast<std::uint32_t>(rows.Int(1)),
                                                                  static_cast<std::uint32_t>(rows.Int(2)));
    }
  }
  CStreamAccess access(db);
  for (const auto& [streamId, entries] : lists) {
    access.Replace(streamId, entries);
  }
  CStatement::Exec(db, "DROP TABLE stream_access");
}

std::string CStreamAccess::PathOf(std::uint32_t streamId) const {
  std::string path;
  long long at = streamId;
  // Climbs by parent_id and puts each name in front: "/demo_dev" becomes "/demo/demo_dev". An
  // unknown stream gives an empty path, and in a chain of more than 64 streams the topmost names
  // are left out.
  for (int depth = 0; depth < kMaxDepth && at != 0; ++depth) {
    CStatement stream(m_db, "SELECT name, COALESCE(parent_id, 0) FROM stream WHERE id = ?1");
    stream.Bind(1, at);
    if (!stream.Step()) {
      break;
    }
    path = "/" + stream.Text(0) + path;
    at = stream.Int(1);
  }
  return path;
}

}  // namespace KOLVEX::SRV
