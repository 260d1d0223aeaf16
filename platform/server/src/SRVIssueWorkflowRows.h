#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What the workflow reads of an issue type: its actions, states and
// fields, and the type itself.
class CIssueWorkflowRows {
public:
  explicit CIssueWorkflowRows(sqlite3* db) : m_db(db) {}

  std::optional<WIRE::TIssueTypeRecord> Type(std::uint32_t id) const;
  std::optional<WIRE::TIssueActionRecord> Action(std::uint32_t id, std::uint32_t typeId) const;
  std::optional<WIRE::TIssueStateRecord> State(std::uint32_t id) const;
  std::optional<WIRE::TIssueFieldRecord> Field(std::uint32_t id, std::uint32_t typeId) const;
  // Whether the id is a group (false: a user or nothing).
  bool IsGroup(std::uint32_t id) const;
  bool IsUser(std::uint32_t id) const;

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
