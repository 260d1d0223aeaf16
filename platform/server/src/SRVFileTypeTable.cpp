#include "SRVFileTypeTable.h"

#include "SRVRecordBytes.h"
#include "SRVRights.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::uint32_t CFileTypeTable::ChangeRight() const { return CRights::kFileTypes; }

std::vector<TBytes> CFileTypeTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT type, description, filters, flags, properties FROM file_type ORDER BY type");
  while (rows.Step()) {
    WIRE::TFileTypeRecord record;
    record.type = rows.Text(0);
    record.description = rows.Text(1);
    record.filters = rows.Text(2);
    record.flags = rows.Text(3);
    record.properties = PropertiesOf(rows.Blob(4));
    records.push_back(RecordBytes(record));
  }
  return records;
}

std::uint8_t CFileTypeTable::Add(WIRE::CReader& in, TBytes& stored) {
  const auto record = ReadWhole<WIRE::TFileTypeRecord>(in);
  CStatement add(m_db,
                 "INSERT OR IGNORE INTO file_type (type, description, filters, flags, properties) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)");
  add.Bind(1, record.type)
      .Bind(2, record.description)
      .Bind(3, record.filters)
      .Bind(4, record.flags)
      .BindBlob(5, PropertyBytes(record.properties))
      .Run();
  if (add.Changes() != 1) {
    return TStatus::kFailed;
  }
  stored = RecordBytes(record);
  return TStatus::kOk;
}

std::uint8_t CFileTypeTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TFileTypeRecord>(in);
  CStatement update(m_db,
                    "UPDATE file_type SET description = ?2, filters = ?3, flags = ?4, properties = ?5 "
                    "WHERE type = ?1");
  update.Bind(1, record.type)
      .Bind(2, record.description)
      .Bind(3, record.filters)
      .Bind(4, record.flags)
      .BindBlob(5, PropertyBytes(record.properties))
      .Run();
  return OneRow(update);
}

// The id is the CRC-32 of the type, so the rows are searched for it.
std::uint8_t CFileTypeTable::Delete(std::uint32_t id) {
  std::string match;
  bool found = false;
  {
    CStatement rows(m_db, "SELECT type FROM file_type");
    while (!found && rows.Step()) {
      match = rows.Text(0);
      found = WIRE::CRecordCodec::FileTypeId(match) == id;
    }
  }
  if (!found) {
    return TStatus::kFailed;
  }
  CStatement remove(m_db, "DELETE FROM file_type WHERE type = ?1");
  remove.Bind(1, match).Run();
  return OneRow(remove);
}

std::uint8_t CFileTypeTable::DeleteAll() {
  CStatement::Exec(m_db, "DELETE FROM file_type");
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
