#include "SRVIssueTypeTable.h"

#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::uint32_t CIssueTypeTable::ChangeRight() const { return CRights::kIssues; }

std::vector<TBytes> CIssueTypeTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT id, name FROM issue_type ORDER BY id");
  while (rows.Step()) {
    records.push_back(RecordBytes(WIRE::TNamedRecord{static_cast<std::uint32_t>(rows.Int(0)), rows.Text(1)}));
  }
  return records;
}

std::uint8_t CIssueTypeTable::Add(WIRE::CReader& in, TBytes& stored) {
  auto record = ReadWhole<WIRE::TNamedRecord>(in);
  CStatement add(m_db, "INSERT OR IGNORE INTO issue_type (name) VALUES (?1)");
  add.Bind(1, record.name).Run();
  if (add.Changes() != 1) {
    return TStatus::kFailed;
  }
  record.id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  stored = RecordBytes(record);
  return TStatus::kOk;
}

std::uint8_t CIssueTypeTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TNamedRecord>(in);
  CStatement update(m_db, "UPDATE OR IGNORE issue_type SET name = ?2 WHERE id = ?1");
  update.Bind(1, record.id).Bind(2, record.name).Run();
  return OneRow(update);
}

std::uint8_t CIssueTypeTable::Delete(std::uint32_t id) {
  return DeleteById(m_db, "DELETE FROM issue_type WHERE id = ?1", id);
}

}  // namespace KOLVEX::SRV
