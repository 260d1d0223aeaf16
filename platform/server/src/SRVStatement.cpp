/*
 * Wraps an SQLite statement from preparing to release and turns SQLite's error codes into
 * EStoreError. Values are bound first, then Step or Run executes, and columns are read while Step
 * has returned true. A statement is either its own, finalized at the end, or borrowed from the
 * kept ones and given back.
 */
#include "SRVStatement.h"

#include <sqlite3.h>

#include "SRVFaultSwitch.h"
#include "SRVKeptStatements.h"

namespace KOLVEX::SRV {

CStatement::CStatement(sqlite3* db, const char* sql) : m_db(db) {
  if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
    Fail();
  }
}

CStatement::CStatement(sqlite3* db, const char* sql, TKept) : m_db(db), m_keptSql(sql) {
  m_stmt = CKeptStatements::Take(db, sql);
  // Throwing from a constructor skips the destructor, so nothing is given back for a statement
  // that was never taken.
  if (m_stmt == nullptr) {
    Fail();
  }
}

CStatement::~CStatement() {
  if (m_keptSql != nullptr) {
    CKeptStatements::Give(m_db, m_keptSql, m_stmt);
  } else {
    sqlite3_finalize(m_stmt);
  }
}

void CStatement::Fail() const { throw EStoreError(std::string("store: ") + sqlite3_errmsg(m_db)); }

CStatement& CStatement::Bind(int index, long long value) {
  if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) {
    Fail();
  }
  return *this;
}

CStatement& CStatement::Bind(int index, const std::string& text) {
  if (sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail();
  }
  return *this;
}

CStatement& CStatement::BindBlob(int index, const std::vector<std::uint8_t>& bytes) {
  // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so the caller may drop them at
  // once.
  return BindBytes(index, bytes, SQLITE_TRANSIENT);
}

CStatement& CStatement::BindBlobInPlace(int index, const std::vector<std::uint8_t>& bytes) {
  return BindBytes(index, bytes, SQLITE_STATIC);
}

CStatement& CStatement::BindBytes(int index, const std::vector<std::uint8_t>& bytes, void (*keep)(void*)) {
  // An empty blob is still a value, not NULL.
  static const std::uint8_t kNothing = 0;
  // SQLite binds NULL for a null pointer, and an empty vector's data() may be null, so an empty
  // blob points at a real byte with length 0.
  const void* data = bytes.empty() ? &kNothing : bytes.data();
  if (sqlite3_bind_blob(m_stmt, index, data, static_cast<int>(bytes.size()), keep) != SQLITE_OK) {
    Fail();
  }
  return *this;
}

bool CStatement::Step() {
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc != SQLITE_DONE) {
    Fail();
  }
  // Reached once the statement is done, not for its rows: a query of three rows gets here on the
  // fourth Step.
  CFaultSwitch::AfterStatement();
  return false;
}

void CStatement::Run() {
  while (Step()) {
  }
}

int CStatement::Changes() const { return sqlite3_changes(m_db); }

long long CStatement::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string CStatement::Text(int column) const { return std::string(TextView(column)); }

std::string_view CStatement::TextView(int column) const {
  // The text is fetched before its length, because fetching may convert the value and the length
  // must be that of the converted text. NULL gives an empty view.
  const auto* text = sqlite3_column_text(m_stmt, column);
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text),
                                            static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
}

std::vector<std::uint8_t> CStatement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
  const int size = sqlite3_column_bytes(m_stmt, column);
  return data == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(data, data + size);
}

const std::uint8_t* CStatement::BlobData(int column, std::size_t& size) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
  // A null pointer sets the size to 0, so the two always agree.
  size = data == nullptr ? 0 : static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column));
  return data;
}

bool CStatement::IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

void CStatement::Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message belongs to SQLite and has to be freed, so it is copied before the throw.
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw EStoreError("store: " + why);
  }
  CFaultSwitch::AfterStatement();
}

long long CStatement::LastInsertId(sqlite3* db) { return sqlite3_last_insert_rowid(db); }

}  // namespace KOLVEX::SRV
