// A store made before streams had holding folders: opened, it keeps its
// streams, all at the top level, and lists each one's made-from chain as
// its ancestors, nearest first, with the streams made from it. A store that
// kept streams' own lists in the older table keeps them in the one store
// the listing and the rights checks read; one whose merge states were not
// indexed gains the index.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVStreamAccess.h"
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

std::string Rows(sqlite3* db, const char* sql) {
  CStatement rows(db, sql);
  std::string text;
  while (rows.Step()) {
    text += (text.empty() ? "" : "/") + std::to_string(rows.Int(0)) + "," + std::to_string(rows.Int(1)) + "," +
            std::to_string(rows.Int(2)) + "," + std::to_string(rows.Int(3));
  }
  return text;
}

TEST(ServerStreamSchema, OwnStreamListsOfTheOlderTableMoveToTheOneStoreWithGroupsMarked) {
  TEST::CTempDir dir;
  MakeOldStore(dir.Path());
  {
    CStore made(dir.Path());
    sqlite3* db = made.Handle();
    // User 2 and group 2 share an ID (a user's, as the older table meant
    // it); group 5 names no user.
    for (const char* sql :
         {"INSERT INTO user (id, name, locked, expired, password_login, certificate, unix_login) VALUES "
          "(2, 'ann', 0, 0, 0, 0, 0), (3, 'bob', 0, 0, 0, 0, 0), (4, 'cy', 0, 0, 0, 0, 0)",
          "INSERT INTO user_group (id, name, description) VALUES (2, 'two', ''), (5, 'five', '')",
          "INSERT INTO group_member (group_id, user_id) VALUES (5, 3)",
          "CREATE TABLE stream_access (stream_id INTEGER NOT NULL, position INTEGER NOT NULL, "
          "user_id INTEGER NOT NULL, permission INTEGER NOT NULL, PRIMARY KEY (stream_id, position))",
          // The older table knew no group bit: ann's word may hold bit 0x1.
          "INSERT INTO stream_access VALUES (2, 0, 0, 2), (2, 1, 2, 7), (2, 2, 5, 1028), (3, 0, 4, 2)",
          // Stream 3's list of the newer table is the later word and stays.
          "INSERT INTO stream_permission VALUES (3, 1, 0, 3, 2)"}) {
      CStatement::Exec(db, sql);
    }
  }
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  EXPECT_EQ(Rows(db, "SELECT COUNT(*), 0, 0, 0 FROM sqlite_master WHERE name = 'stream_access'"), "0,0,0,0");
  EXPECT_EQ(Rows(db, "SELECT stream_id, kind, principal_id, mask FROM stream_permission ORDER BY stream_id, kind, "
                     "position"),
            "2,1,0,2/2,1,2,6/2,1,5,1029/3,1,3,2");
  const CStreamAccess access(db);
  struct TCase {
    std::uint32_t stream, user, right;
    bool granted;
  };
  for (const TCase& c : std::vector<TCase>{{2, 3, 0x400, true},    // bob, by group five
                                           {2, 4, 0x400, false},   // cy is in no group
                                           {2, 2, 0x4, true},      // ann by her own entry
                                           {3, 3, 0x2, true},      // the newer list decides
                                           {3, 4, 0x2, false}}) {  // the older one is gone
    SCOPED_TRACE(std::to_string(c.stream) + "/" + std::to_string(c.user));
    EXPECT_EQ(access.Grants(c.stream, c.user, c.right), c.granted);
  }
  for (const TBytes& bytes : CStreamTable(db, 1).List()) {
    WIRE::CReader reader(bytes.data(), bytes.size());
    WIRE::TStreamRecord r;
    WIRE::CRecordCodec::Get(reader, r);
    if (r.id == 2) {
      EXPECT_EQ(r.streamIds, (std::vector<std::uint32_t>{0, 2, 5}));
      EXPECT_EQ(r.streamMasks, (std::vector<std::uint32_t>{2, 6, 1029}));
    }
  }
}

// The store's merge states are found by the one index of a rule's streams
// and changeset, for a count and for a list newest first without a sort.
void ExpectRuleIndexed(const std::string& path) {
  CStore store(path);
  sqlite3* db = store.Handle();
  EXPECT_EQ(Rows(db, "SELECT refno, source, destination, state FROM merge_state ORDER BY refno"),
            "7,2,1,1/8,2,1,2/9,3,1,1");
  const std::string plans[] = {
      "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM merge_state s WHERE s.source = 2 AND s.destination = 1 AND "
      "s.state = 1",
      "EXPLAIN QUERY PLAN SELECT c.id FROM changeset c JOIN merge_state s ON s.refno = c.id AND s.source = "
      "c.stream_id WHERE c.repository_id = 1 AND c.stream_id = 2 AND s.destination = 1 AND s.state = 1 ORDER BY "
      "s.refno DESC"};
  for (const std::string& plan : plans) {
    CStatement steps(db, plan.c_str());
    std::string text;
    while (steps.Step()) {
      text += steps.Text(3) + "; ";
    }
    EXPECT_NE(text.find("merge_state_listed"), std::string::npos) << plan << ": " << text;
    EXPECT_EQ(text.find("SCAN"), std::string::npos) << plan << ": " << text;
    EXPECT_EQ(text.find("TEMP B-TREE"), std::string::npos) << plan << ": " << text;
  }
  EXPECT_EQ(Rows(db,
                 "SELECT COUNT(*), SUM(name = 'merge_state_listed'), 0, 0 FROM sqlite_master "
                 "WHERE tbl_name = 'merge_state' AND type = 'index' AND sql IS NOT NULL"),
            "1,1,0,0")
      << "the older index is dropped, not kept beside it";
}

// A store whose merge states were not yet indexed by their rule's streams,
// or by those alone, gains the index when opened, its states kept: without
// it each rule's count and list read every state and every changeset of the
// store, and without the changeset in it a list sorts its rows.
TEST(ServerStreamSchema, MergeStatesOfAnOlderStoreAreFoundByTheirRulesStreams) {
  TEST::CTempDir dir;
  MakeOldStore(dir.Path());
  {
    CStore made(dir.Path());
    for (const char* sql : {"DROP INDEX merge_state_listed",
                            "INSERT INTO merge_state (refno, source, destination, state) VALUES (7, 2, 1, 1), "
                            "(8, 2, 1, 2), (9, 3, 1, 1)"}) {
      CStatement::Exec(made.Handle(), sql);
    }
  }
  for (bool withStreamsIndex : {false, true}) {
    SCOPED_TRACE(withStreamsIndex ? "indexed by the streams alone" : "not indexed");
    if (withStreamsIndex) {
      CStore made(dir.Path());
      for (const char* sql : {"DROP INDEX merge_state_listed",
                              "CREATE INDEX merge_state_rule ON merge_state (source, destination, state)"}) {
        CStatement::Exec(made.Handle(), sql);
      }
    }
    ExpectRuleIndexed(dir.Path());
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
