#include "SRVStoreMapping.h"

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

const char* const kDrop = "PRAGMA mmap_size = 0";
const char* const kAllow = "PRAGMA mmap_size = 1073741824";
static_assert(CStoreMapping::kLimit == 1073741824, "the pragma's limit");

std::mutex& PendingLock() {
  static std::mutex s_lock;
  return s_lock;
}

// Stores whose growth is still to be followed.
std::set<sqlite3*>& Pending() {
  static std::set<sqlite3*> s_pending;
  return s_pending;
}

bool AnyRunning(sqlite3* db) {
  for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement != nullptr;
       statement = sqlite3_next_stmt(db, statement)) {
    if (sqlite3_stmt_busy(statement) != 0) {
      return true;
    }
  }
  return false;
}

// Dropping the mapping and allowing it again has the next read map the
// whole file as it is now; SQLite ignores both while a statement holds
// pages of the old mapping, hence the wait for none to run.
void Remap(sqlite3* db) noexcept {
  try {
    std::lock_guard<std::mutex> lock(PendingLock());
    if (AnyRunning(db)) {
      Pending().insert(db);
      return;
    }
    Pending().erase(db);
  } catch (...) {
    return;  // out of memory: the old mapping stays
  }
  sqlite3_exec(db, kDrop, nullptr, nullptr, nullptr);
  sqlite3_exec(db, kAllow, nullptr, nullptr, nullptr);
}

}  // namespace

void CStoreMapping::Start(sqlite3* db) { CStatement::Exec(db, kAllow); }

// Neither Pages nor FollowGrowth throws: they run around a transaction's
// begin and commit, whose outcome a mapping must not change.
long long CStoreMapping::Pages(sqlite3* db) noexcept {
  sqlite3_stmt* statement = nullptr;
  long long pages = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    pages = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  return pages;
}

void CStoreMapping::FollowGrowth(sqlite3* db, long long pagesBefore) noexcept {
  if (Pages(db) > pagesBefore) {
    Remap(db);
  }
}

void CStoreMapping::Settle(sqlite3* db) noexcept {
  bool pending = false;
  {
    std::lock_guard<std::mutex> lock(PendingLock());
    pending = Pending().count(db) != 0;
  }
  if (pending) {
    Remap(db);
  }
}

void CStoreMapping::Forget(sqlite3* db) noexcept {
  std::lock_guard<std::mutex> lock(PendingLock());
  Pending().erase(db);
}

}  // namespace KOLVEX::SRV
