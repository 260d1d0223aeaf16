#include "SRVUserIssueRows.h"

#include <algorithm>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<WIRE::TUserIssueRecord> UserIssues(sqlite3* db, std::uint32_t repositoryId,
                                               const std::vector<std::uint32_t>& owners) {
  CStatement rows(db,
                  "SELECT i.type_id, i.id, t.ref_prefix || i.number, "
                  "COALESCE((SELECT v.value FROM issue_value v WHERE v.issue_id = i.id AND v.field_id = "
                  "t.display_field), ''), i.state_id, COALESCE(s.name, ''), i.owner_id, "
                  "COALESCE((SELECT name FROM user WHERE id = i.owner_id), "
                  "(SELECT name FROM user_group WHERE id = i.owner_id), ''), COALESCE(s.image, 0) "
                  "FROM issue i JOIN issue_type t ON t.id = i.type_id LEFT JOIN issue_state s ON s.id = i.state_id "
                  "WHERE i.repository_id = ?1 ORDER BY i.type_id, i.id");
  rows.Bind(1, repositoryId);
  std::vector<WIRE::TUserIssueRecord> records;
  while (rows.Step()) {
    const auto owner = static_cast<std::uint32_t>(rows.Int(6));
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
      continue;
    }
    records.push_back({static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)),
                       rows.Text(2), rows.Text(3), static_cast<std::uint32_t>(rows.Int(4)), rows.Text(5), owner,
                       rows.Text(7), static_cast<std::uint8_t>(rows.Int(8) & 0x0F)});
  }
  return records;
}

}  // namespace KOLVEX::SRV
