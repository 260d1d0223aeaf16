/*
 * Keeps user groups and their member lists in SQLite and converts them to and from wire records.
 * Reads pass through FromRow, which fetches the members with a second query. Each change opens a
 * CStoreTransaction, touches the group row first where one id is concerned, and commits last, so a
 * failed change returns before Commit. Group ids also appear in access_entry.user_id, which is why
 * deleting groups clears that table too.
 */
#include "SRVGroupTable.h"

#include "SRVPrincipalId.h"
#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The row must already stand on a result whose columns are id, name and description, in that
// order. Member ids come out ascending.
WIRE::TGroupRecord FromRow(sqlite3* db, const CStatement& row) {
  WIRE::TGroupRecord record;
  record.id = static_cast<std::uint32_t>(row.Int(0));
  record.name = row.Text(1);
  record.description = row.Text(2);
  CStatement members(db, "SELECT user_id FROM group_member WHERE group_id = ?1 ORDER BY user_id");
  members.Bind(1, record.id);
  while (members.Step()) {
    record.memberIds.push_back(static_cast<std::uint32_t>(members.Int(0)));
  }
  return record;
}

}  // namespace

std::uint32_t CGroupTable::ChangeRight() const { return CRights::kUsers; }

std::vector<TBytes> CGroupTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT id, name, description FROM user_group ORDER BY id");
  while (rows.Step()) {
    records.push_back(RecordBytes(FromRow(m_db, rows)));
  }
  return records;
}

std::optional<WIRE::TGroupRecord> CGroupTable::Find(std::uint32_t id) const {
  CStatement row(m_db, "SELECT id, name, description FROM user_group WHERE id = ?1");
  row.Bind(1, id);
  if (!row.Step()) {
    return std::nullopt;
  }
  return FromRow(m_db, row);
}

// Only users that exist become members.
void CGroupTable::SetMembers(std::uint32_t groupId, const std::vector<std::uint32_t>& userIds) {
  // The given list replaces the old one, so a member left out of it is dropped and an empty list
  // empties the group. Callers hold the transaction that keeps the delete and the inserts
  // together.
  CStatement(m_db, "DELETE FROM group_member WHERE group_id = ?1").Bind(1, groupId).Run();
  for (std::uint32_t userId : userIds) {
    // The SELECT gives no row for an unknown user, so with users 3 and 5 the list {3, 99} stores
    // only 3.
    CStatement(m_db, "INSERT OR IGNORE INTO group_member (group_id, user_id) SELECT ?1, id FROM user WHERE id = ?2")
        .Bind(1, groupId)
        .Bind(2, userId)
        .Run();
  }
}

std::uint8_t CGroupTable::Add(WIRE::CReader& in, TBytes& stored) {
  const auto record = ReadWhole<WIRE::TGroupRecord>(in);
  CStoreTransaction transaction(m_db);
  const std::string sql =
      std::string("INSERT OR IGNORE INTO user_group (id, name, description) VALUES (") + kNextPrincipalId + ", ?1, ?2)";
  CStatement add(m_db, sql.c_str());
  add.Bind(1, record.name).Bind(2, record.description).Run();
  // OR IGNORE turns a constraint conflict into zero changed rows instead of an error, so the count
  // is what reveals it.
  if (add.Changes() != 1) {
    return TStatus::kFailed;
  }
  // Taken before SetMembers, whose own inserts could move the last insert id.
  const auto id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  SetMembers(id, record.memberIds);
  // Read back from the tables, so the caller gets the assigned id and the members really kept, not
  // what the request held.
  stored = RecordBytes(*Find(id));
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CGroupTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TGroupRecord>(in);
  CStoreTransaction transaction(m_db);
  CStatement update(m_db, "UPDATE OR IGNORE user_group SET name = ?2, description = ?3 WHERE id = ?1");
  update.Bind(1, record.id).Bind(2, record.name).Bind(3, record.description).Run();
  // Zero means an unknown id or a conflict. SQLite counts a matched row even when its values stay
  // the same, so resending identical data succeeds.
  if (update.Changes() != 1) {
    return TStatus::kFailed;
  }
  SetMembers(record.id, record.memberIds);
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CGroupTable::Delete(std::uint32_t id) {
  CStoreTransaction transaction(m_db);
  CStatement remove(m_db, "DELETE FROM user_group WHERE id = ?1");
  remove.Bind(1, id).Run();
  if (remove.Changes() != 1) {
    return TStatus::kFailed;
  }
  CStatement(m_db, "DELETE FROM group_member WHERE group_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM access_entry WHERE user_id = ?1").Bind(1, id).Run();
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CGroupTable::DeleteAll() {
  CStoreTransaction transaction(m_db);
  // Must come before user_group is emptied: the subquery finds group entries through it, and
  // entries of plain users stay.
  CStatement::Exec(m_db, "DELETE FROM access_entry WHERE user_id IN (SELECT id FROM user_group)");
  CStatement::Exec(m_db, "DELETE FROM group_member");
  CStatement::Exec(m_db, "DELETE FROM user_group");
  transaction.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
