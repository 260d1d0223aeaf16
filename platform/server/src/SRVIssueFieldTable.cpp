/*
 * Maps issue_field rows to wire records and writes one changed field back. Call passes
 * kUpdateField on to UpdateField, which decodes, checks the permission, updates the row, logs the
 * event and commits, in that order.
 */
#include "SRVIssueFieldTable.h"

#include "SRVAdminChange.h"
#include "SRVRecordBytes.h"
#include "SRVSystemEvent.h"
#include "SRVTableList.h"
#include "SRVStatement.h"


namespace KOLVEX::SRV {

// Reads by position in kSelect, so both have to change together.
WIRE::TIssueFieldRecord CIssueFieldTable::FromRow(const CStatement& row) {
  WIRE::TIssueFieldRecord r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.typeId = static_cast<std::uint32_t>(row.Int(1));
  r.name = row.Text(2);
  r.label = row.Text(3);
  r.defaultValue = row.Text(4);
  r.valueType = static_cast<std::uint8_t>(row.Int(5));
  r.multiLine = row.Int(6) != 0;
  r.maxChars = static_cast<std::uint32_t>(row.Int(7));
  r.minValue = static_cast<std::uint32_t>(row.Int(8));
  r.maxValue = static_cast<std::uint32_t>(row.Int(9));
  r.customValues = row.Text(10);
  r.visibleCondition = row.Text(11);
  r.modifyCondition = row.Text(12);
  return r;
}

std::vector<TBytes> CIssueFieldTable::List() { return ListById<CIssueFieldTable>(m_db); }

std::optional<std::uint8_t> CIssueFieldTable::Call(std::uint16_t code, WIRE::CReader& in, TBytes& /*reply*/) {
  // No value means the code is not one of this table's, unlike a failed status.
  if (code != kUpdateField) {
    return std::nullopt;
  }
  return UpdateField(in);
}

std::uint8_t CIssueFieldTable::UpdateField(WIRE::CReader& in) {
  const auto r = ReadWhole<WIRE::TIssueFieldRecord>(in);
  if (!m_mayEdit || m_hub == nullptr) {
    return TStatus::kDenied;
  }
  CAdminChange change(*m_hub);
  // Id and type must both match, so a field cannot be moved to another type. The two conditions
  // are not written, even though the record carries them.
  CStatement update(m_db,
                    "UPDATE issue_field SET name = ?3, label = ?4, default_value = ?5, value_type = ?6, "
                    "multi_line = ?7, max_chars = ?8, min_value = ?9, max_value = ?10, custom_values = ?11 "
                    "WHERE id = ?1 AND type_id = ?2");
  update.Bind(1, r.id).Bind(2, r.typeId).Bind(3, r.name).Bind(4, r.label).Bind(5, r.defaultValue);
  update.Bind(6, r.valueType).Bind(7, r.multiLine ? 1 : 0).Bind(8, r.maxChars);
  // Bound as signed numbers: 4294967295 is stored as -1, and the cast in FromRow turns it back.
  update.Bind(9, static_cast<std::int32_t>(r.minValue)).Bind(10, static_cast<std::int32_t>(r.maxValue));
  update.Bind(11, r.customValues).Run();
  // No such row: return before an event is logged or anything committed.
  if (update.Changes() != 1) {
    return TStatus::kFailed;
  }
  change.LogEvent(m_userName + " changed issue field '" + r.name + "'", TSystemEvent::Row(m_userName));
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
