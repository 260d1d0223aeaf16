// The store's tables as the enumerations serve them: the documented user
// and group byte vectors out of SQLite and back in, and a store of the
// first schema brought up to date with its users kept.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "SRVGroupTable.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVUserTable.h"
#include "TempDir.h"
#include "WireVectors.h"

namespace KOLVEX::SRV {
namespace {

namespace VECTORS = WIRE::VECTORS;

TUser Named(const std::string& name) {
  TUser user;
  user.name = name;
  return user;
}

// Ids 1 to 9 handed out in turn to users and groups, so that group 5
// "dev" and group 7 hold user 9 "ann" as the documented vectors have it.
void FillLikeTheVectors(CStore& store) {
  sqlite3* db = store.Handle();
  for (const char* name : {"u1", "u2", "u3", "u4"}) {
    store.PutUser(Named(name));
  }
  CStatement(db, "INSERT INTO user_group (id, name, description) VALUES (5, 'dev', '')").Run();
  store.PutUser(Named("u6"));
  CStatement(db, "INSERT INTO user_group (id, name, description) VALUES (7, 'ops', '')").Run();
  store.PutUser(Named("u8"));
  TUser ann = Named("ann");
  ann.locked = true;
  ann.passwordLogin = false;
  ann.unixLogin = false;
  store.PutUser(ann);
  CStatement(db, "INSERT INTO group_member (group_id, user_id) VALUES (5, 9), (7, 9)").Run();
}

TEST(ServerRecordTables, UserAndGroupLeaveTheStoreAsTheDocumentedBytes) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  FillLikeTheVectors(store);
  EXPECT_EQ(CUserTable(store.Handle()).List().back(), VECTORS::UserAnn());
  EXPECT_EQ(CGroupTable(store.Handle()).List().front(), VECTORS::GroupDev());
}

TEST(ServerRecordTables, TheDocumentedBytesUpdateTheStoreToThemselves) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  FillLikeTheVectors(store);
  CStatement(store.Handle(), "UPDATE user SET name = 'bob', locked = 0 WHERE id = 9").Run();
  CStatement(store.Handle(), "DELETE FROM group_member").Run();
  CStatement(store.Handle(), "UPDATE user_group SET name = 'old' WHERE id = 5").Run();

  const TBytes user = VECTORS::UserAnn();
  WIRE::CReader userIn(user.data(), user.size());
  EXPECT_EQ(CUserTable(store.Handle()).Update(userIn), TStatus::kOk);
  EXPECT_EQ(CUserTable(store.Handle()).List().back(), user);
  const TBytes group = VECTORS::GroupDev();
  WIRE::CReader groupIn(group.data(), group.size());
  EXPECT_EQ(CGroupTable(store.Handle()).Update(groupIn), TStatus::kOk);
  EXPECT_EQ(CGroupTable(store.Handle()).List().front(), group);
}

TEST(ServerRecordTables, AStoreOfTheFirstSchemaKeepsItsUsersAndGainsIds) {
  TEST::CTempDir dir;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() + "/" + CStore::kFileName).c_str(), &db), SQLITE_OK);
    CStatement::Exec(db,
                     "CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "INSERT INTO meta VALUES ('schema_version', 1);"
                     "CREATE TABLE repository (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
                     "INSERT INTO repository (name) VALUES ('demo');"
                     "CREATE TABLE user (name TEXT PRIMARY KEY, digest BLOB NOT NULL, locked INTEGER NOT NULL, "
                     "expired INTEGER NOT NULL, password_login INTEGER NOT NULL, certificate INTEGER NOT NULL, "
                     "unix_login INTEGER NOT NULL);"
                     "INSERT INTO user VALUES ('zed', x'0102030405060708090a0b0c0d0e0f1011121314', 0, 0, 1, 0, 1);");
    sqlite3_close(db);
  }
  CStore store(dir.Path());
  EXPECT_EQ(store.SchemaVersion(), CStore::kSchemaVersion);
  const std::optional<TUser> zed = store.FindUser("zed");
  ASSERT_TRUE(zed);
  EXPECT_EQ(zed->id, 1u);
  EXPECT_EQ(zed->digest[19], 0x14);
  EXPECT_EQ(zed->rights, CRights::kAll) << "the users the first schema knew administered it";
  CStatement flags(store.Handle(), "SELECT flags FROM repository");
  ASSERT_TRUE(flags.Step());
  EXPECT_EQ(flags.Int(0), 2);
  store.PutUser(Named("zed"));
  EXPECT_EQ(store.FindUser("zed")->id, 1u) << "replacing a user keeps its id";
}

TEST(ServerRecordTables, AUserWithoutAPasswordCannotLogIn) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  const TBytes user = VECTORS::UserAnn();
  WIRE::CReader in(user.data(), user.size());
  TBytes stored;
  ASSERT_EQ(CUserTable(store.Handle()).Add(in, stored), TStatus::kOk);
  EXPECT_FALSE(store.FindUser("ann"));
}

TEST(ServerRecordTables, UserRightsParseByName) {
  EXPECT_EQ(CRights::Parse("users,events"), CRights::kUsers | CRights::kEvents);
  EXPECT_EQ(CRights::Parse("none"), 0u);
  EXPECT_EQ(CRights::Parse("all"), CRights::kAll);
  EXPECT_THROW(CRights::Parse("users,root"), std::runtime_error);
}

}  // namespace
}  // namespace KOLVEX::SRV
