#include "SRVEventTable.h"

#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::uint32_t CEventTable::ChangeRight() const { return CRights::kEvents; }

std::vector<TBytes> CEventTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT id, name, properties FROM event ORDER BY id");
  while (rows.Step()) {
    WIRE::TEventRecord record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.name = rows.Text(1);
    record.properties = PropertiesOf(rows.Blob(2));
    records.push_back(RecordBytes(record));
  }
  return records;
}

std::uint8_t CEventTable::Delete(std::uint32_t id) { return DeleteById(m_db, "DELETE FROM event WHERE id = ?1", id); }

std::uint8_t CEventTable::DeleteAll() {
  CStatement::Exec(m_db, "DELETE FROM event");
  return TStatus::kOk;
}

std::uint32_t CEventTable::Append(const std::string& name, const WIRE::CPropertySet& properties) {
  CStatement(m_db, "INSERT INTO event (name, properties) VALUES (?1, ?2)")
      .Bind(1, name)
      .BindBlob(2, PropertyBytes(properties))
      .Run();
  return static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
}

}  // namespace KOLVEX::SRV
