// A store made before streams had holding folders: opened, it keeps its
// streams, all at the top level, and lists each one's made-from chain as
// its ancestors, nearest first, with the streams made from it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVStreamTable.h"
#include "TempDir.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {
namespace {

// The stream table as it stood: the stream each was made from, nothing more.
void MakeOldStore(const std::string& dir) {
  std::filesystem::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((std::filesystem::path(dir) / CStore::kFileName).string().c_str(), &db), SQLITE_OK);
  for (const char* sql :
       {"CREATE TABLE repository (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, flags INTEGER NOT NULL DEFAULT 2)",
        "CREATE TABLE stream (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL REFERENCES repository(id), "
        "parent_id INTEGER REFERENCES stream(id), name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '')",
        "INSERT INTO repository (id, name) VALUES (1, 'old')",
        "INSERT INTO stream (id, repository_id, parent_id, name) VALUES (1, 1, NULL, 'old'), (2, 1, 1, 'dev'), "
        "(3, 1, 1, 'test'), (4, 1, 2, 'fix')"}) {
    CStatement::Exec(db, sql);
  }
  sqlite3_close(db);
}

TEST(ServerStreamSchema, AnOlderStoreKeepsItsStreamsAtTheTopWithTheirMadeFromChains) {
  TEST::CTempDir dir;
  MakeOldStore(dir.Path());
  CStore store(dir.Path());
  struct TSeen {
    std::uint32_t id, parentId;
    bool folder;
    std::string path;
    std::vector<std::uint32_t> ancestors, descendants;
    bool operator==(const TSeen& o) const {
      return id == o.id && parentId == o.parentId && folder == o.folder && path == o.path &&
             ancestors == o.ancestors && descendants == o.descendants;
    }
  };
  std::vector<TSeen> seen;
  for (const TBytes& bytes : CStreamTable(store.Handle(), 1).List()) {
    WIRE::CReader reader(bytes.data(), bytes.size());
    WIRE::TStreamRecord r;
    WIRE::CRecordCodec::Get(reader, r);
    seen.push_back({r.id, r.parentId, r.folder, r.path, r.ancestorIds, r.descendantIds});
    EXPECT_NE(r.rootFolderId, 0u) << r.name << ": every stream gets its root folder";
  }
  EXPECT_EQ(seen, (std::vector<TSeen>{{1, 0, false, "old", {}, {2, 3, 4}},
                                      {2, 0, false, "old/dev", {1}, {4}},
                                      {3, 0, false, "old/test", {1}, {}},
                                      {4, 0, false, "old/dev/fix", {2, 1}, {}}}));
}

}  // namespace
}  // namespace KOLVEX::SRV
