#include "SRVIssueRows.h"

#include <algorithm>
#include <functional>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// What every selection reads, the reference made of the type's prefix and
// the number.
constexpr const char* kColumns =
    "SELECT i.id, t.ref_prefix || i.number, i.type_id, i.state_id, i.owner_id, i.review_change_id, "
    "EXISTS (SELECT 1 FROM issue_link l WHERE l.parent_id = i.id), "
    "EXISTS (SELECT 1 FROM issue_link l WHERE l.child_id = i.id) "
    "FROM issue i JOIN issue_type t ON t.id = i.type_id WHERE i.repository_id = ?1 AND ";

WIRE::TIssueRecord FromRow(const CStatement& row) {
  WIRE::TIssueRecord r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.ref = row.Text(1);
  r.typeId = static_cast<std::uint32_t>(row.Int(2));
  r.stateId = static_cast<std::uint32_t>(row.Int(3));
  r.userId = static_cast<std::uint32_t>(row.Int(4));
  r.reviewChangeId = static_cast<std::uint32_t>(row.Int(5));
  r.hasChildren = row.Int(6) != 0;
  r.hasParent = row.Int(7) != 0;
  return r;
}

std::optional<WIRE::TIssueRecord> First(std::vector<WIRE::TIssueRecord> records) {
  if (records.empty()) {
    return std::nullopt;
  }
  return records.front();
}

}  // namespace

std::vector<WIRE::TIssueRecord> CIssueRows::Select(const char* condition,
                                                   const std::function<void(CStatement&)>& bind) const {
  const std::string sql = std::string(kColumns) + condition + " ORDER BY i.type_id, i.id";
  CStatement rows(m_db, sql.c_str());
  rows.Bind(1, m_repositoryId);
  if (bind) {
    bind(rows);
  }
  std::vector<WIRE::TIssueRecord> records;
  while (rows.Step()) {
    records.push_back(FromRow(rows));
  }
  for (WIRE::TIssueRecord& record : records) {
    AddValues(record);
  }
  return records;
}

void CIssueRows::AddValues(WIRE::TIssueRecord& record) const {
  CStatement values(m_db, "SELECT field_id, value FROM issue_value WHERE issue_id = ?1 AND field_id <= 65535");
  values.Bind(1, record.id);
  while (values.Step()) {
    record.fields.SetText(static_cast<std::uint16_t>(values.Int(0)), values.Text(1));
  }
}

std::vector<WIRE::TIssueRecord> CIssueRows::All() const { return Select("1", nullptr); }

std::optional<WIRE::TIssueRecord> CIssueRows::One(std::uint32_t id) const {
  return First(Select("i.id = ?2", [id](CStatement& s) { s.Bind(2, id); }));
}

std::optional<WIRE::TIssueRecord> CIssueRows::ByRef(const std::string& ref) const {
  return First(Select("t.ref_prefix || i.number = ?2", [&ref](CStatement& s) { s.Bind(2, ref); }));
}

std::vector<WIRE::TIssueRecord> CIssueRows::Children(std::uint32_t id) const {
  return Select("i.id IN (SELECT child_id FROM issue_link WHERE parent_id = ?2)",
                [id](CStatement& s) { s.Bind(2, id); });
}

std::vector<WIRE::TIssueRecord> CIssueRows::Parents(std::uint32_t id) const {
  return Select("i.id IN (SELECT parent_id FROM issue_link WHERE child_id = ?2)",
                [id](CStatement& s) { s.Bind(2, id); });
}

std::vector<WIRE::TIssueRecord> CIssueRows::OwnedBy(const std::vector<std::uint32_t>& owners) const {
  std::vector<WIRE::TIssueRecord> records = All();
  records.erase(std::remove_if(records.begin(), records.end(),
                               [&owners](const WIRE::TIssueRecord& r) {
                                 return std::find(owners.begin(), owners.end(), r.userId) == owners.end();
                               }),
                records.end());
  return records;
}

// instr() takes the text literally: "%", "_" and quotes are characters
// like any other.
std::vector<WIRE::TIssueRecord> CIssueRows::Search(const std::string& text, bool matchCase,
                                                   const std::vector<std::uint32_t>& typeIds) const {
  const char* condition =
      matchCase ? "(instr(t.ref_prefix || i.number, ?2) > 0 OR EXISTS (SELECT 1 FROM issue_value v JOIN issue_field f "
                  "ON f.id = v.field_id WHERE v.issue_id = i.id AND f.value_type = 0 AND instr(v.value, ?2) > 0))"
                : "(instr(lower(t.ref_prefix || i.number), lower(?2)) > 0 OR EXISTS (SELECT 1 FROM issue_value v "
                  "JOIN issue_field f ON f.id = v.field_id WHERE v.issue_id = i.id AND f.value_type = 0 AND "
                  "instr(lower(v.value), lower(?2)) > 0))";
  std::vector<WIRE::TIssueRecord> records = Select(condition, [&text](CStatement& s) { s.Bind(2, text); });
  if (!typeIds.empty()) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&typeIds](const WIRE::TIssueRecord& r) {
                                   return std::find(typeIds.begin(), typeIds.end(), r.typeId) == typeIds.end();
                                 }),
                  records.end());
  }
  return records;
}

}  // namespace KOLVEX::SRV
