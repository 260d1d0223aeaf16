/*
 * Reads and changes the store's users and converts them to and from the records clients exchange.
 * A record is put together from a user row and a second query for its groups. Add, Update and
 * Delete each work inside a transaction, tell a refusal by the number of rows changed, and commit
 * last, so a refused call returns without committing. Flags pass through TUser in both directions,
 * which keeps the bit layout in one place.
 */
#include "SRVUserTable.h"

#include "SRVPrincipalId.h"
#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVUser.h"

namespace KOLVEX::SRV {

namespace {

// FromRow reads these columns by index, so a column added or moved here must be followed there.
constexpr const char* kSelect = "SELECT id, name, description, locked, expired, password_login, certificate, unix_login "
                                "FROM user";

WIRE::TUserRecord FromRow(sqlite3* db, const CStatement& row) {
  WIRE::TUserRecord record;
  record.id = static_cast<std::uint32_t>(row.Int(0));
  record.name = row.Text(1);
  record.description = row.Text(2);
  TUser user;
  user.locked = row.Int(3) != 0;
  user.expired = row.Int(4) != 0;
  user.passwordLogin = row.Int(5) != 0;
  user.certificate = row.Int(6) != 0;
  user.unixLogin = row.Int(7) != 0;
  record.flags = user.RecordFlags();
  // Ordered, so the same memberships always give the same record.
  CStatement groups(db, "SELECT group_id FROM group_member WHERE user_id = ?1 ORDER BY group_id");
  groups.Bind(1, record.id);
  while (groups.Step()) {
    record.groupIds.push_back(static_cast<std::uint32_t>(groups.Int(0)));
  }
  return record;
}

void BindFlags(CStatement& statement, int first, std::uint32_t flags) {
  TUser user;
  user.SetRecordFlags(flags);
  // The order must match the five consecutive placeholders of the callers: Add passes 3 and fills
  // ?3 to ?7, Update passes 4 and fills ?4 to ?8.
  const bool values[] = {user.locked, user.expired, user.passwordLogin, user.certificate, user.unixLogin};
  for (int i = 0; i < 5; ++i) {
    statement.Bind(first + i, values[i] ? 1 : 0);
  }
}

}  // namespace

std::uint32_t CUserTable::ChangeRight() const { return CRights::kUsers; }

std::vector<WIRE::TUserRecord> CUserTable::All() const {
  std::vector<WIRE::TUserRecord> users;
  CStatement rows(m_db, (std::string(kSelect) + " ORDER BY id").c_str());
  while (rows.Step()) {
    users.push_back(FromRow(m_db, rows));
  }
  return users;
}

std::vector<TBytes> CUserTable::List() {
  std::vector<TBytes> records;
  for (const WIRE::TUserRecord& user : All()) {
    records.push_back(RecordBytes(user));
  }
  return records;
}

std::optional<WIRE::TUserRecord> CUserTable::Find(std::uint32_t id) const {
  CStatement row(m_db, (std::string(kSelect) + " WHERE id = ?1").c_str());
  row.Bind(1, id);
  if (!row.Step()) {
    return std::nullopt;
  }
  return FromRow(m_db, row);
}

// Only groups that exist take the user.
void CUserTable::SetGroups(std::uint32_t userId, const std::vector<std::uint32_t>& groupIds) {
  // The list replaces the old memberships: a group left out loses the user, and an empty list
  // removes the user from all of them. Callers hold a transaction, so the removal and the inserts
  // are committed together.
  CStatement(m_db, "DELETE FROM group_member WHERE user_id = ?1").Bind(1, userId).Run();
  for (std::uint32_t groupId : groupIds) {
    CStatement(m_db,
               "INSERT OR IGNORE INTO group_member (group_id, user_id) SELECT id, ?2 FROM user_group WHERE id = ?1")
        .Bind(1, groupId)
        .Bind(2, userId)
        .Run();
  }
}

std::uint8_t CUserTable::Add(WIRE::CReader& in, TBytes& stored) {
  // Decoded before the transaction opens, so a malformed payload never starts one.
  const auto record = ReadWhole<WIRE::TUserRecord>(in);
  CStoreTransaction transaction(m_db);
  // The id comes from an SQL expression, which has to be part of the text because a bound value is
  // not evaluated; the id in the client's record is ignored. The digest starts as NULL and the
  // rights as 0.
  const std::string sql = std::string(
                              "INSERT OR IGNORE INTO user (id, name, description, digest, locked, expired, "
                              "password_login, certificate, unix_login, rights) VALUES (") +
                          kNextPrincipalId + ", ?1, ?2, NULL, ?3, ?4, ?5, ?6, ?7, 0)";
  CStatement add(m_db, sql.c_str());
  add.Bind(1, record.name).Bind(2, record.description);
  BindFlags(add, 3, record.flags);
  add.Run();
  // OR IGNORE turns a conflict into zero changed rows instead of an error, so the count is what
  // reveals it.
  if (add.Changes() != 1) {
    return TStatus::kFailed;  // the name is taken
  }
  // Must be read before SetGroups, whose own inserts would move the last insert id.
  const auto id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  SetGroups(id, record.groupIds);
  // Read back rather than copied from the request, so the answer holds the id just given and only
  // the groups that took the user.
  stored = RecordBytes(*Find(id));
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CUserTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TUserRecord>(in);
  CStoreTransaction transaction(m_db);
  CStatement update(m_db,
                    "UPDATE OR IGNORE user SET name = ?2, description = ?3, locked = ?4, expired = ?5, "
                    "password_login = ?6, certificate = ?7, unix_login = ?8 WHERE id = ?1");
  update.Bind(1, record.id).Bind(2, record.name).Bind(3, record.description);
  BindFlags(update, 4, record.flags);
  update.Run();
  // SQLite counts a matched row even when its values stay the same, so saving an unaltered user
  // succeeds.
  if (update.Changes() != 1) {
    return TStatus::kFailed;  // no such user, or the new name is taken
  }
  SetGroups(record.id, record.groupIds);
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CUserTable::Delete(std::uint32_t id) {
  CStoreTransaction transaction(m_db);
  CStatement remove(m_db, "DELETE FROM user WHERE id = ?1");
  remove.Bind(1, id).Run();
  if (remove.Changes() != 1) {
    return TStatus::kFailed;
  }
  // Memberships and access entries go in the same transaction, so no row is left naming a user
  // that is gone.
  CStatement(m_db, "DELETE FROM group_member WHERE user_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM access_entry WHERE user_id = ?1").Bind(1, id).Run();
  transaction.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
