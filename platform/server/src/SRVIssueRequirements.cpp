/*
 * Stores the issue requirement rows in SQLite and works out which of them decide for a stream and
 * a user. Reads go through Own, which loads one stream's rows in order; Inherited climbs the
 * parent streams with ParentOf until Own finds rows, and Effective chooses between the two. Unmet
 * and FullyMergedRequired then walk the effective rows and use Names to skip those for other
 * users. Stream id 0 holds the repository's rows and ends every climb that finds none.
 */
#include "SRVIssueRequirements.h"

#include <sstream>
#include <string>

#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

// Deeper than any stream tree the server makes; a cycle ends here.
constexpr int kMaxDepth = 64;

// Makes the text kept in type_ids: {3, 17} becomes "3,17", and an empty list becomes an empty
// text, which SplitIds turns back into an empty list.
std::string JoinIds(const std::vector<std::uint32_t>& ids) {
  std::string text;
  for (std::uint32_t id : ids) {
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(id);
  }
  return text;
}

// Reads the text JoinIds wrote, keeping the order. From "3,,x,7" it returns 3 and 7, since
// std::stoul throws on the empty part and on "x".
std::vector<std::uint32_t> SplitIds(const std::string& text) {
  std::vector<std::uint32_t> ids;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    try {
      ids.push_back(static_cast<std::uint32_t>(std::stoul(part)));
    } catch (const std::exception&) {
      // A damaged entry names no type; the others still hold.
    }
  }
  return ids;
}

}  // namespace

void CIssueRequirements::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_requirement (repository_id INTEGER NOT NULL, "
                   "stream_id INTEGER NOT NULL, position INTEGER NOT NULL, principal_id INTEGER NOT NULL, "
                   "type_ids TEXT NOT NULL, merged_ok INTEGER NOT NULL, fully_merged INTEGER NOT NULL, "
                   "PRIMARY KEY (repository_id, stream_id, position))");
  // A row here switches a policy off; having no row means the policy holds, so a new store starts
  // with all policies enabled.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS policy_disabled (repository_id INTEGER NOT NULL, "
                   "stream_id INTEGER NOT NULL, policy INTEGER NOT NULL, "
                   "PRIMARY KEY (repository_id, stream_id, policy))");
}

// The position order matters to callers, because Unmet reports the first row that is not met.
CIssueRequirements::TRows CIssueRequirements::Own(std::uint32_t streamId) const {
  TRows rows;
  CStatement select(m_db,
                    "SELECT principal_id, type_ids, merged_ok, fully_merged FROM issue_requirement "
                    "WHERE repository_id = ?1 AND stream_id = ?2 ORDER BY position");
  select.Bind(1, m_repositoryId).Bind(2, streamId);
  while (select.Step()) {
    TRow row;
    row.principalId = static_cast<std::uint32_t>(select.Int(0));
    row.typeIds = SplitIds(select.Text(1));
    row.mergedOk = select.Int(2) != 0;
    row.fullyMerged = select.Int(3) != 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Gives no parent for an unknown stream, a NULL parent and a parent of 0 alike, so a climb needs
// only one end test.
std::optional<std::uint32_t> CIssueRequirements::ParentOf(std::uint32_t streamId) const {
  CStatement parent(m_db, "SELECT COALESCE(parent_id, 0) FROM stream WHERE id = ?1");
  parent.Bind(1, streamId);
  if (!parent.Step() || parent.Int(0) == 0) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(parent.Int(0));
}

CIssueRequirements::TRows CIssueRequirements::Inherited(std::uint32_t streamId) const {
  if (streamId == 0) {
    return {};
  }
  std::optional<std::uint32_t> at = ParentOf(streamId);
  // If stream 12 lies under 7 and 7 under 3, and only 3 has rows, the second pass returns the rows
  // of 3. After kMaxDepth ancestors the repository's rows are used.
  for (int depth = 0; depth < kMaxDepth && at; ++depth) {
    TRows rows = Own(*at);
    if (!rows.empty()) {
      return rows;
    }
    at = ParentOf(*at);
  }
  return Own(0);
}

// Own rows replace the inherited ones and are not merged with them: a single own row hides all
// rows from above.
CIssueRequirements::TRows CIssueRequirements::Effective(std::uint32_t streamId) const {
  TRows rows = Own(streamId);
  return rows.empty() ? Inherited(streamId) : rows;
}

void CIssueRequirements::Replace(std::uint32_t streamId, const TRows& rows) {
  CStoreTransaction transaction(m_db);
  // The old rows must go first, as the new ones count positions from 0 again and would collide on
  // the primary key.
  CStatement(m_db, "DELETE FROM issue_requirement WHERE repository_id = ?1 AND stream_id = ?2")
      .Bind(1, m_repositoryId)
      .Bind(2, streamId)
      .Run();
  long long position = 0;
  for (const TRow& row : rows) {
    CStatement(m_db,
               "INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, "
               "merged_ok, fully_merged) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, m_repositoryId)
        .Bind(2, streamId)
        .Bind(3, position++)
        .Bind(4, row.principalId)
        .Bind(5, JoinIds(row.typeIds))
        .Bind(6, row.mergedOk ? 1 : 0)
        .Bind(7, row.fullyMerged ? 1 : 0)
        .Run();
  }
  transaction.Commit();
}

// A row for stream 0 disables the policy for the whole repository: with policy 8 stored for stream
// 0, every stream gets false, while a row for stream 12 affects only stream 12.
bool CIssueRequirements::PolicyEnabled(std::uint32_t policy, std::uint32_t streamId) const {
  CStatement disabled(m_db,
                      "SELECT 1 FROM policy_disabled WHERE repository_id = ?1 AND policy = ?2 "
                      "AND (stream_id = 0 OR stream_id = ?3)");
  disabled.Bind(1, m_repositoryId).Bind(2, policy).Bind(3, streamId);
  return !disabled.Step();
}

// The group table is queried only when the principal is neither 0 nor the user's own id.
bool CIssueRequirements::Names(std::uint32_t principalId, std::uint32_t userId) const {
  if (principalId == 0 || principalId == userId) {
    return true;
  }
  CStatement member(m_db, "SELECT 1 FROM group_member WHERE group_id = ?1 AND user_id = ?2");
  member.Bind(1, principalId).Bind(2, userId);
  return member.Step();
}

std::optional<std::uint32_t> CIssueRequirements::Unmet(std::uint32_t streamId, std::uint32_t userId,
                                                       const std::set<std::uint32_t>& typesCarried, bool merge) const {
  for (const TRow& row : Effective(streamId)) {
    // A row without types asks for no issue, so it can't be unmet. `mergedOk` excuses a row only
    // when the submit is a merge.
    if (row.typeIds.empty() || !Names(row.principalId, userId) || (merge && row.mergedOk)) {
      continue;
    }
    bool met = false;
    for (std::uint32_t type : row.typeIds) {
      met = met || typesCarried.count(type) != 0;
    }
    if (!met) {
      // One carried type is enough for a row: with types {4, 6}, carrying 6 meets it, and carrying
      // only 9 returns 4, the first listed, as the one to report.
      return row.typeIds.front();
    }
  }
  return std::nullopt;
}

bool CIssueRequirements::FullyMergedRequired(std::uint32_t streamId, std::uint32_t userId) const {
  // Looks only at the flag and the principal, so a row with no issue types can still demand a full
  // merge.
  for (const TRow& row : Effective(streamId)) {
    if (row.fullyMerged && Names(row.principalId, userId)) {
      return true;
    }
  }
  return false;
}

}  // namespace KOLVEX::SRV
