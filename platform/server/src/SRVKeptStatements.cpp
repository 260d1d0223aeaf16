#include "SRVKeptStatements.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <utility>

namespace KOLVEX::SRV {

namespace {

typedef std::pair<sqlite3*, std::string> TKey;

// A statement is here only while nobody uses it.
struct TKept {
  std::mutex lock;
  std::map<TKey, sqlite3_stmt*> free;
};

// Never destroyed: a store that outlives it (a static one, closed at exit
// after the statics made later than it are gone) still forgets its
// statements here.
TKept& Kept() {
  static TKept* const s_kept = new TKept;
  return *s_kept;
}

}  // namespace

sqlite3_stmt* CKeptStatements::Take(sqlite3* db, const char* sql) noexcept {
  {
    TKept& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    const auto found = kept.free.find(TKey(db, sql));
    if (found != kept.free.end()) {
      sqlite3_stmt* stmt = found->second;
      kept.free.erase(found);
      return stmt;
    }
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

void CKeptStatements::Give(sqlite3* db, const char* sql, sqlite3_stmt* stmt) noexcept {
  // A reset statement holds no lock and no page of the store.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  TKept& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  if (!kept.free.emplace(TKey(db, sql), stmt).second) {
    sqlite3_finalize(stmt);
  }
}

void CKeptStatements::Forget(sqlite3* db) noexcept {
  TKept& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  for (auto it = kept.free.begin(); it != kept.free.end();) {
    if (it->first.first != db) {
      ++it;
      continue;
    }
    sqlite3_finalize(it->second);
    it = kept.free.erase(it);
  }
}

}  // namespace KOLVEX::SRV
