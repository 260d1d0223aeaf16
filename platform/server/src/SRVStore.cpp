#include "SRVStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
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
  Execute("CREATE TABLE IF NOT EXISTS repository (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
  Execute(
      "CREATE TABLE IF NOT EXISTS stream (id INTEGER PRIMARY KEY, "
      "repository_id INTEGER NOT NULL REFERENCES repository(id), parent_id INTEGER REFERENCES stream(id), "
      "name TEXT NOT NULL)");
  Execute(
      "CREATE TABLE IF NOT EXISTS user (name TEXT PRIMARY KEY, digest BLOB NOT NULL, "
      "locked INTEGER NOT NULL, expired INTEGER NOT NULL, password_login INTEGER NOT NULL, "
      "certificate INTEGER NOT NULL, unix_login INTEGER NOT NULL)");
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

long long CStore::Insert(const char* sql, const std::vector<std::string>& texts,
                         const std::vector<long long>& numbers) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
  int index = 1;
  for (const std::string& text : texts) {
    sqlite3_bind_text(stmt, index++, text.c_str(), -1, SQLITE_TRANSIENT);
  }
  for (long long number : numbers) {
    sqlite3_bind_int64(stmt, index++, number);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
  return sqlite3_last_insert_rowid(m_db);
}

bool CStore::SeedDemo() {
  if (RepositoryCount() > 0) {
    return false;
  }
  Execute("BEGIN IMMEDIATE");
  try {
    const long long repository = Insert("INSERT INTO repository (name) VALUES (?1)", {"demo"}, {});
    const long long root =
        Insert("INSERT INTO stream (name, repository_id) VALUES (?1, ?2)", {"demo"}, {repository});
    Insert("INSERT INTO stream (name, repository_id, parent_id) VALUES (?1, ?2, ?3)", {"demo_dev"},
           {repository, root});
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return true;
}

int CStore::RepositoryCount() const {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM repository", -1, &stmt, nullptr) != SQLITE_OK) {
    return 0;
  }
  const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  return count;
}

std::vector<std::string> CStore::StreamNames(const std::string& repository) const {
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db,
                         "SELECT s.name FROM stream s JOIN repository r ON r.id = s.repository_id "
                         "WHERE r.name = ?1 ORDER BY s.id",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    return names;
  }
  sqlite3_bind_text(stmt, 1, repository.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return names;
}

void CStore::PutUser(const TUser& user) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db,
                         "INSERT OR REPLACE INTO user (name, digest, locked, expired, password_login, certificate, "
                         "unix_login) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
  sqlite3_bind_text(stmt, 1, user.name.data(), static_cast<int>(user.name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(stmt, 2, user.digest.data(), static_cast<int>(user.digest.size()), SQLITE_TRANSIENT);
  const bool flags[] = {user.locked, user.expired, user.passwordLogin, user.certificate, user.unixLogin};
  for (int i = 0; i < 5; ++i) {
    sqlite3_bind_int(stmt, 3 + i, flags[i] ? 1 : 0);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    throw EStartupError(std::string("store: ") + sqlite3_errmsg(m_db));
  }
}

std::optional<TUser> CStore::FindUser(const std::string& name) const {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db,
                         "SELECT digest, locked, expired, password_login, certificate, unix_login FROM user "
                         "WHERE name = ?1",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(m_db));
  }
  sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  std::optional<TUser> found;
  if (sqlite3_step(stmt) == SQLITE_ROW &&
      sqlite3_column_bytes(stmt, 0) == static_cast<int>(TUser().digest.size())) {
    TUser user;
    user.name = name;
    const auto* digest = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 0));
    std::copy(digest, digest + user.digest.size(), user.digest.begin());
    user.locked = sqlite3_column_int(stmt, 1) != 0;
    user.expired = sqlite3_column_int(stmt, 2) != 0;
    user.passwordLogin = sqlite3_column_int(stmt, 3) != 0;
    user.certificate = sqlite3_column_int(stmt, 4) != 0;
    user.unixLogin = sqlite3_column_int(stmt, 5) != 0;
    found = user;
  }
  sqlite3_finalize(stmt);
  return found;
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
