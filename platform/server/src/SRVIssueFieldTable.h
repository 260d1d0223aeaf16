#pragma once

#include <string>

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

class CHub;

// The fields of every issue type (type 18), in id order; the client picks a
// type's own. Call 10 updates one field (its id and type as they are) when
// the connection access word has 0x1000 and the user holds the issues
// right: 0 done, 1 an unknown field, 4 without them.
class CIssueFieldTable : public IRecordSource {
public:
  static constexpr std::uint16_t kUpdateField = 10;
  static constexpr std::uint32_t kEditFieldsAccess = 0x1000;

  CIssueFieldTable(sqlite3* db, CHub* hub, std::string userName, bool mayEdit)
      : m_db(db), m_hub(hub), m_userName(std::move(userName)), m_mayEdit(mayEdit) {}
  std::vector<TBytes> List() override;
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override;

  // The columns FromRow reads, with the table: a query adds its condition.
  static constexpr const char* kSelect =
      "SELECT id, type_id, name, label, default_value, value_type, multi_line, max_chars, "
      "min_value, max_value, custom_values, visible_condition, modify_condition FROM issue_field";
  static WIRE::TIssueFieldRecord FromRow(const CStatement& row);

private:
  std::uint8_t UpdateField(WIRE::CReader& in);

  sqlite3* m_db;
  CHub* m_hub;
  std::string m_userName;
  bool m_mayEdit;
};

}  // namespace KOLVEX::SRV
