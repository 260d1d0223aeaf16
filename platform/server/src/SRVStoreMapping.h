#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The store is read through a mapping (revisions are served piece by piece
// from it: a copy and a system call per page saved). SQLite maps the file
// as large as it is the first time it reads a page and does not grow the
// mapping while pages of it are in use, as they are while a transaction
// writes: without help, the bytes a large commit appended would be read a
// page per system call ever after.
class CStoreMapping {
public:
  // The most of the store that is mapped.
  static constexpr long long kLimit = 1LL << 30;

  static void Start(sqlite3* db);
  // The store's size in pages, to tell later whether it grew.
  static long long Pages(sqlite3* db) noexcept;
  // Maps the store anew when it has more pages than before; while a
  // statement is running that waits for Settle.
  static void FollowGrowth(sqlite3* db, long long pagesBefore) noexcept;
  // Maps the store anew when a growth is still to be followed; called
  // where no statement runs.
  static void Settle(sqlite3* db) noexcept;
  // The store closes.
  static void Forget(sqlite3* db) noexcept;
};

}  // namespace KOLVEX::SRV
