/*
 * Lists and changes the rows of custom_action for an enumeration. Each method turns a wire record
 * into bound SQL parameters or a row back into record bytes, and keeps nothing between calls. The
 * column order in each statement and the numbers used to read or bind it must change together.
 */
#include "SRVCustomActionTable.h"

#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

// CEnumObject::Change tests the user's rights against this bit unless the source checks its own; a
// 0 here would make it answer each change as not supported.
std::uint32_t CCustomActionTable::ChangeRight() const { return CRights::kCustomActions; }

std::vector<TBytes> CCustomActionTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT id, repository_id, stream_id, is_action, name, value, availability FROM custom_action "
                  "ORDER BY id");
  while (rows.Step()) {
    WIRE::TCustomActionRecord record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.repositoryId = static_cast<std::uint32_t>(rows.Int(1));
    record.streamId = static_cast<std::uint32_t>(rows.Int(2));
    record.action = rows.Int(3) != 0;
    record.name = rows.Text(4);
    record.value = rows.Text(5);
    record.availability = static_cast<std::uint32_t>(rows.Int(6));
    records.push_back(RecordBytes(record));
  }
  return records;
}

std::uint8_t CCustomActionTable::Add(WIRE::CReader& in, TBytes& stored) {
  auto record = ReadWhole<WIRE::TCustomActionRecord>(in);
  CStatement(m_db,
             "INSERT INTO custom_action (repository_id, stream_id, is_action, name, value, availability) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, record.repositoryId)
      .Bind(2, record.streamId)
      .Bind(3, record.action ? 1 : 0)
      .Bind(4, record.name)
      .Bind(5, record.value)
      .Bind(6, record.availability)
      .Run();
  // The id the client sent is not inserted: the database assigns one. It must be read before
  // another insert on this connection, and goes back to the client in the stored record.
  record.id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  stored = RecordBytes(record);
  return TStatus::kOk;
}

std::uint8_t CCustomActionTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TCustomActionRecord>(in);
  CStatement update(m_db,
                    "UPDATE custom_action SET repository_id = ?2, stream_id = ?3, is_action = ?4, name = ?5, "
                    "value = ?6, availability = ?7 WHERE id = ?1");
  // The id takes ?1 here, so the other columns sit one number higher than in Add. An id without a
  // row changes nothing.
  update.Bind(1, record.id)
      .Bind(2, record.repositoryId)
      .Bind(3, record.streamId)
      .Bind(4, record.action ? 1 : 0)
      .Bind(5, record.name)
      .Bind(6, record.value)
      .Bind(7, record.availability)
      .Run();
  return OneRow(update);
}

std::uint8_t CCustomActionTable::Delete(std::uint32_t id) {
  return DeleteById(m_db, "DELETE FROM custom_action WHERE id = ?1", id);
}

std::uint8_t CCustomActionTable::DeleteAll() {
  // An empty table is no failure: the answer is kOk then too.
  CStatement::Exec(m_db, "DELETE FROM custom_action");
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
