#pragma once

#include <cstdint>

struct sqlite3;

namespace KOLVEX::SRV {

// The tables of issues and their workflow (docs/local-server.md): the
// types with their counters and forms, their states, actions and fields,
// the issues with their values, links and history.
class CIssueSchema {
public:
  // Creates what is missing, and the type columns a store of before them
  // lacks.
  static void CreateTables(sqlite3* db);
  // The demo type "Bug" with its fields, states, actions and form, given
  // to a type that has no workflow yet; false when it had one.
  static bool SeedDemo(sqlite3* db);
};

}  // namespace KOLVEX::SRV
