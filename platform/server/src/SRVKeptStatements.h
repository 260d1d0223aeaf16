#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace KOLVEX::SRV {

// Prepared statements kept for the statements run once per request of a
// stream of them (a download's pieces): parsing and planning the SQL cost
// more than running it. A kept statement is handed to one user at a time;
// a second user at once gets one prepared for it alone.
class CKeptStatements {
public:
  // A statement of that text for the database, reset and unbound; nullptr
  // when it does not prepare (sqlite3_errmsg tells why).
  static sqlite3_stmt* Take(sqlite3* db, const char* sql) noexcept;
  // Back for the next Take, reset and unbound.
  static void Give(sqlite3* db, const char* sql, sqlite3_stmt* stmt) noexcept;
  // The database closes: its kept statements go.
  static void Forget(sqlite3* db) noexcept;
};

}  // namespace KOLVEX::SRV
