/*
 * Lists, adds, updates and deletes issue types, and passes the calls about their forms on to the
 * CIssueForms member. Requests arrive as a whole wire record, which BindMembers spreads over the
 * statement parameters; FromRow does the reverse for rows read with kSelect. Both go by position,
 * so a new column has to be added to the SQL and to both of them in the same order.
 */
#include "SRVIssueTypeTable.h"

#include "SRVIdList.h"
#include "SRVRecordBytes.h"
#include "SRVTableList.h"
#include "SRVRights.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"


namespace KOLVEX::SRV {

namespace {

// The record's members after its id, bound from ?2 on.
void BindMembers(CStatement& statement, const WIRE::TIssueTypeRecord& record) {
  // Parameter 1 is left to the caller: Update binds the id there, while Add's SQL does not use it.
  statement.Bind(2, record.name)
      .Bind(3, record.refPrefix)
      .Bind(4, record.creationAction)
      .Bind(5, record.displayField)
      .Bind(6, record.defaultSubmissionAction)
      .BindBlob(7, IdListBytes(record.validChildTypes));
}

}  // namespace

std::uint32_t CIssueTypeTable::ChangeRight() const { return CRights::kIssues; }

WIRE::TIssueTypeRecord CIssueTypeTable::FromRow(const CStatement& row) {
  WIRE::TIssueTypeRecord record;
  record.id = static_cast<std::uint32_t>(row.Int(0));
  record.name = row.Text(1);
  record.refPrefix = row.Text(2);
  record.creationAction = static_cast<std::uint32_t>(row.Int(3));
  record.displayField = static_cast<std::uint32_t>(row.Int(4));
  record.defaultSubmissionAction = static_cast<std::uint32_t>(row.Int(5));
  record.validChildTypes = IdListOf(row.Blob(6));
  return record;
}

std::vector<TBytes> CIssueTypeTable::List() { return ListById<CIssueTypeTable>(m_db); }

std::uint8_t CIssueTypeTable::Add(WIRE::CReader& in, TBytes& stored) {
  auto record = ReadWhole<WIRE::TIssueTypeRecord>(in);
  CStatement add(m_db,
                 "INSERT OR IGNORE INTO issue_type (name, ref_prefix, creation_action, display_field, "
                 "default_submission_action, child_types) VALUES (?2, ?3, ?4, ?5, ?6, ?7)");
  BindMembers(add, record);
  add.Run();
  // OR IGNORE turns a uniqueness or NOT NULL conflict into zero changed rows instead of an error,
  // so the count is what tells success. It must be checked before the id is read, since an ignored
  // insert leaves the previous insert's id in place.
  if (add.Changes() != 1) {
    return TStatus::kFailed;
  }
  // The id sent by the client is replaced by the one the store gave, and the reply carries the
  // completed record.
  record.id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  stored = RecordBytes(record);
  return TStatus::kOk;
}

std::uint8_t CIssueTypeTable::Update(WIRE::CReader& in) {
  const auto record = ReadWhole<WIRE::TIssueTypeRecord>(in);
  CStatement update(m_db,
                    "UPDATE OR IGNORE issue_type SET name = ?2, ref_prefix = ?3, creation_action = ?4, "
                    "display_field = ?5, default_submission_action = ?6, child_types = ?7 WHERE id = ?1");
  update.Bind(1, record.id);
  BindMembers(update, record);
  // An unknown id and an ignored conflict both change no row, so OneRow sees them alike.
  update.Run();
  return OneRow(update);
}

std::uint8_t CIssueTypeTable::Delete(std::uint32_t id) {
  return DeleteById(m_db, "DELETE FROM issue_type WHERE id = ?1", id);
}

std::optional<std::uint8_t> CIssueTypeTable::Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) {
  switch (code) {
    case CIssueForms::kGet: return m_forms.Get(in, reply);
    case CIssueForms::kSet: return m_forms.Set(in);
    // An empty optional, unlike a status, says that the code is not one this table handles.
    default: return std::nullopt;
  }
}

}  // namespace KOLVEX::SRV
