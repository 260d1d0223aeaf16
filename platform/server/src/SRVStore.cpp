#include "SRVStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

CStore::CStore(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    throw EStartupError("cannot create data directory " + dataDir + ": " + ec.message());
  }
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw EStartupError("cannot open store " + path + ": " + why);
  }
  try {
    CreateSchema();
  } catch (...) {
    sqlite3_close(m_db);
    throw;
  }
}

CStore::~CStore() { sqlite3_close(m_db); }

void CStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw EStartupError("store: " + why);
  }
}

void CStore::CreateSchema() {
  Execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, "INSERT OR IGNORE INTO meta (key, value) VALUES (?1, ?2)", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
  sqlite3_bind_text(stmt, 1, "schema_version", -1, SQLITE_STATIC);
  sqlite3_bind_int(stmt, 2, kSchemaVersion);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
}

int CStore::SchemaVersion() const {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
    return 0;
  }
  sqlite3_bind_text(stmt, 1, "schema_version", -1, SQLITE_STATIC);
  const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  return version;
}

}  // namespace KOLVEX::SRV
