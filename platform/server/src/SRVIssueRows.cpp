#include "SRVIssueRows.h"

#include <algorithm>
#include <functional>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// What every selection reads: the reference made of the type's prefix and
// the number, and one row per value (NULLs for an issue without).
constexpr const char* kColumns =
    "SELECT i.id, t.ref_prefix || i.number, i.type_id, i.state_id, i.owner_id, i.review_change_id, "
    "EXISTS (SELECT 1 FROM issue_link l WHERE l.parent_id = i.id), "
    "EXISTS (SELECT 1 FROM issue_link l WHERE l.child_id = i.id), v.field_id, v.value "
    "FROM issue i JOIN issue_type t ON t.id = i.type_id "
    "LEFT JOIN issue_value v ON v.issue_id = i.id AND v.field_id <= 65535 WHERE i.repository_id = ?1 AND ";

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
  // Within a type an issue's number grows with its id (both are the next at
  // its creation), so the type's index gives the id order without a sort.
  const std::string sql = std::string(kColumns) + condition + " ORDER BY i.type_id, i.number, v.field_id";
  CStatement rows(m_db, sql.c_str());
  rows.Bind(1, m_repositoryId);
  if (bind) {
    bind(rows);
  }
  std::vector<WIRE::TIssueRecord> records;
  while (rows.Step()) {
    if (records.empty() || records.back().id != static_cast<std::uint32_t>(rows.Int(0))) {
      records.push_back(FromRow(rows));
    }
    if (!rows.IsNull(8)) {
      records.back().fields.SetText(static_cast<std::uint16_t>(rows.Int(8)), rows.Text(9));
    }
  }
  return records;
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
// like any other. ?3 says whether a reference can hold the text at all:
// when it cannot, no issue's reference is made to be searched.
std::vector<WIRE::TIssueRecord> CIssueRows::Search(const std::string& text, bool matchCase,
                                                   const std::vector<std::uint32_t>& typeIds) const {
  // The values are scanned once for the issues they name, not once per issue.
  const char* condition =
      matchCase ? "((?3 AND instr(t.ref_prefix || i.number, ?2) > 0) OR i.id IN (SELECT s.issue_id FROM "
                  "issue_value s JOIN issue_field f ON f.id = s.field_id WHERE f.value_type = 0 AND "
                  "instr(s.value, ?2) > 0))"
                : "((?3 AND instr(lower(t.ref_prefix || i.number), lower(?2)) > 0) OR i.id IN (SELECT s.issue_id "
                  "FROM issue_value s JOIN issue_field f ON f.id = s.field_id WHERE f.value_type = 0 AND "
                  "instr(lower(s.value), lower(?2)) > 0))";
  const long long refs = ARefCanHold(text, matchCase) ? 1 : 0;
  std::vector<WIRE::TIssueRecord> records =
      Select(condition, [&text, refs](CStatement& s) { s.Bind(2, text).Bind(3, refs); });
  if (!typeIds.empty()) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&typeIds](const WIRE::TIssueRecord& r) {
                                   return std::find(typeIds.begin(), typeIds.end(), r.typeId) == typeIds.end();
                                 }),
                  records.end());
  }
  return records;
}

// A reference is its type's prefix and a number, so a text holding a
// character that is neither a digit nor in any type's prefix is in none.
// Only ASCII letters are folded, as SQL's lower() folds only those; a byte
// beyond ASCII is never taken as the reason no reference holds the text.
bool CIssueRows::ARefCanHold(const std::string& text, bool matchCase) const {
  const auto fold = [matchCase](unsigned char c) {
    return static_cast<unsigned char>(!matchCase && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  };
  std::string characters = "0123456789";
  CStatement prefixes(m_db, "SELECT ref_prefix FROM issue_type", CStatement::TKept{});
  while (prefixes.Step()) {
    characters += prefixes.Text(0);
  }
  std::transform(characters.begin(), characters.end(), characters.begin(), fold);
  return std::all_of(text.begin(), text.end(), [&characters, &fold](unsigned char c) {
    return c >= 0x80 || characters.find(static_cast<char>(fold(c))) != std::string::npos;
  });
}

}  // namespace KOLVEX::SRV
