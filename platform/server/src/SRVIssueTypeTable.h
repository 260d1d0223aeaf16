/*
 * Declares the record source for issue types, which works on a borrowed database handle and holds
 * the forms object that answers its extra calls.
 */
#pragma once

#include <string>

#include "SRVIssueForms.h"
#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// Issue types (type 15), and their forms (CIssueForms).
class CIssueTypeTable : public IRecordSource {
public:
  // The hub, the user's name and the rights go to the forms alone; the table itself keeps just the
  // handle.
  CIssueTypeTable(sqlite3* db, CHub* hub, const std::string& userName, std::uint32_t userRights)
      : m_db(db), m_forms(db, hub, userName, userRights) {}
  std::vector<TBytes> List() override;

  // The columns FromRow reads, with the table: a query adds its condition.
  static constexpr const char* kSelect =
      "SELECT id, name, ref_prefix, creation_action, display_field, default_submission_action, "
      "child_types FROM issue_type";
  // Expects a row whose columns stand in the order of kSelect, with id first and child_types last.
  static WIRE::TIssueTypeRecord FromRow(const CStatement& row);
  std::uint32_t ChangeRight() const override;
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override;
  std::uint8_t Update(WIRE::CReader& in) override;
  std::uint8_t Delete(std::uint32_t id) override;
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override;

private:
  // Not closed here, so the handle must outlive the table.
  sqlite3* m_db;
  CIssueForms m_forms;
};

}  // namespace KOLVEX::SRV
