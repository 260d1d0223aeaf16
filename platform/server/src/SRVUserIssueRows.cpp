/*
 * Counts and reads the issues of a set of owners from SQLite, and makes the stamp that shows
 * whether the store has changed. Count and rows filter on the same repository and owner ids. Both
 * splice numbered placeholders into the SQL and bind the values afterwards, so placeholder numbers
 * and bind indexes must stay in step.
 */
#include "SRVUserIssueRows.h"

#include <random>
#include <sqlite3.h>
#include <string>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// "?2, ?3, ..." for the owners, bound after the repository.
std::string OwnerPlaces(std::size_t count) {
  // Three owners give "?2, ?3, ?4". The callers return early for an empty list, so it is never
  // asked for zero places.
  std::string places;
  for (std::size_t i = 0; i < count; ++i) {
    places += (i == 0 ? "?" : ", ?") + std::to_string(i + 2);
  }
  return places;
}

void BindOwners(CStatement& statement, std::uint32_t repositoryId, const std::vector<std::uint32_t>& owners) {
  statement.Bind(1, repositoryId);
  for (std::size_t i = 0; i < owners.size(); ++i) {
    statement.Bind(static_cast<int>(i + 2), owners[i]);
  }
}

}  // namespace

std::string UserIssueStamp(sqlite3* db) {
  // Drawn once per process. The counters below start over with a new connection, so without this
  // part a stamp from an earlier run could equal a current one.
  static const std::string run = std::to_string(std::random_device{}()) + "." + std::to_string(std::random_device{}());
  // data_version moves when another connection commits, and the total of changes moves with this
  // connection's own writes; neither alone would notice both.
  CStatement version(db, "PRAGMA data_version");
  const long long external = version.Step() ? version.Int(0) : 0;
  return run + ":" + std::to_string(sqlite3_total_changes64(db)) + ":" + std::to_string(external);
}

std::size_t CountUserIssues(sqlite3* db, std::uint32_t repositoryId, const std::vector<std::uint32_t>& owners) {
  if (owners.empty()) {
    return 0;
  }
  const std::string sql =
      "SELECT COUNT(*) FROM issue WHERE repository_id = ?1 AND owner_id IN (" + OwnerPlaces(owners.size()) + ")";
  CStatement count(db, sql.c_str());
  BindOwners(count, repositoryId, owners);
  return count.Step() ? static_cast<std::size_t>(count.Int(0)) : 0;
}

void UserIssuesFrom(sqlite3* db, std::uint32_t repositoryId, const std::vector<std::uint32_t>& owners,
                    std::size_t first, const std::function<bool(const WIRE::TUserIssueRecord&)>& take) {
  if (owners.empty()) {
    return;
  }
  // The left join keeps an issue without a state, with an empty name and image 0. An owner may be
  // a user or a group, so the user's name is tried first, then the group's, then ''. The fixed
  // order gives the offset its meaning, and LIMIT -1 means no limit, which SQLite needs before an
  // OFFSET.
  const std::string sql =
      "SELECT i.type_id, i.id, t.ref_prefix || i.number, "
      "COALESCE((SELECT v.value FROM issue_value v WHERE v.issue_id = i.id AND v.field_id = "
      "t.display_field), ''), i.state_id, COALESCE(s.name, ''), i.owner_id, "
      "COALESCE((SELECT name FROM user WHERE id = i.owner_id), "
      "(SELECT name FROM user_group WHERE id = i.owner_id), ''), COALESCE(s.image, 0) "
      "FROM issue i JOIN issue_type t ON t.id = i.type_id LEFT JOIN issue_state s ON s.id = i.state_id "
      "WHERE i.repository_id = ?1 AND i.owner_id IN (" +
      OwnerPlaces(owners.size()) + ") ORDER BY i.type_id, i.id LIMIT -1 OFFSET ?" + std::to_string(owners.size() + 2);
  CStatement rows(db, sql.c_str());
  BindOwners(rows, repositoryId, owners);
  // With two owners, ?1 is the repository, ?2 and ?3 the owners and ?4 the offset.
  rows.Bind(static_cast<int>(owners.size() + 2), static_cast<long long>(first));
  while (rows.Step()) {
    // Filled by position, so the order of the selected columns must follow the record's members.
    // The mask keeps the image's low four bits: 0x13 becomes 3.
    const WIRE::TUserIssueRecord record{static_cast<std::uint32_t>(rows.Int(0)),
                                        static_cast<std::uint32_t>(rows.Int(1)),
                                        rows.Text(2),
                                        rows.Text(3),
                                        static_cast<std::uint32_t>(rows.Int(4)),
                                        rows.Text(5),
                                        static_cast<std::uint32_t>(rows.Int(6)),
                                        rows.Text(7),
                                        static_cast<std::uint8_t>(rows.Int(8) & 0x0F)};
    // A refused row is not lost: if first was 20 and five rows were taken, the next page starts at
    // 25 with this one.
    if (!take(record)) {
      return;
    }
  }
}

}  // namespace KOLVEX::SRV
