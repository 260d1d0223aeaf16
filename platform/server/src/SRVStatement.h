#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SRVStoreError.h"
#include "SRVStoreTransaction.h"

struct sqlite3;
struct sqlite3_stmt;

namespace KOLVEX::SRV {

// One prepared statement. Values reach SQL only through the Bind calls,
// never through the statement's text.
class CStatement {
public:
  CStatement(sqlite3* db, const char* sql);
  // Taken from the kept statements of the database and given back when
  // done (CKeptStatements): for a statement run once per request of a
  // stream of them, or once per item of one request (each rule of a list
  // of rules, the rights checked for each). The text must not change while
  // the database is open.
  struct TKept {};
  CStatement(sqlite3* db, const char* sql, TKept);
  ~CStatement();
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  CStatement& Bind(int index, long long value);
  CStatement& Bind(int index, const std::string& text);
  CStatement& BindBlob(int index, const std::vector<std::uint8_t>& bytes);
  // The same without a copy: the bytes must stay as they are until the
  // statement ran, which spares copying a large value once more.
  CStatement& BindBlobInPlace(int index, const std::vector<std::uint8_t>& bytes);
  // True while a row is there; false once the statement is done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  // Rows changed by the last run of any statement on this database.
  int Changes() const;

  long long Int(int column) const;
  std::string Text(int column) const;
  // The text as the statement holds it, valid until it steps again.
  std::string_view TextView(int column) const;
  std::vector<std::uint8_t> Blob(int column) const;
  // The bytes of a blob column as the statement holds them, valid until it
  // steps again; nullptr for an empty or NULL value.
  const std::uint8_t* BlobData(int column, std::size_t& size) const;
  bool IsNull(int column) const;

  // Runs fixed SQL that takes no values (schema, transactions).
  static void Exec(sqlite3* db, const char* sql);
  static long long LastInsertId(sqlite3* db);

private:
  [[noreturn]] void Fail() const;
  CStatement& BindBytes(int index, const std::vector<std::uint8_t>& bytes, void (*keep)(void*));

  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
  // The text of a kept statement; nullptr for one of its own.
  const char* m_keptSql = nullptr;
};

}  // namespace KOLVEX::SRV
