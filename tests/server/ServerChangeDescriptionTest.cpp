// A submitted changeset's description replaced through the enumeration of
// that changeset alone (method 5 on the list of kind 5): who may, on which
// server version, which changeset it reaches, and the event-log rows each
// update and refusal leave in the running server's store.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"

namespace KOLVEX::SRV::TEST {
namespace {

using WIRE::TChangesetSummaryRecord;

// The test sends this code on a view to be given a handle for a list, and then sends code 5 on
// that handle, so the two numbers address different objects.
constexpr std::uint16_t kSubmittedChanges = 150;
constexpr std::uint32_t kOne = 5;
constexpr std::uint16_t kUpdateDescription = 5;
// demo_dev's "a.txt, revision 5".
constexpr std::uint32_t kRevisionFive = 5;

TBytes U32(std::uint32_t value) { return CServerFrames::U32(value); }
TBytes Text(const std::string& text) { return CServerFrames::Text(text); }

// Each test opens a view, takes a list handle through One and sends the new text through Update.
// The outcome is then read from the database file by Column, so a refusal that wrote something
// anyway, or a success that wrote nothing, shows up whatever status the server answered.
class ServerChangeDescription : public ReposViewFixture {
protected:
  // The enumeration of the one changeset, as the client's
  // EnumSubmittedChange asks for it.
  std::uint16_t One(CSessionClient& client, std::uint16_t view, std::uint32_t number) {
    // The payload is stream 0, list kind 5, the changeset number, a zero byte for the source flag
    // and an empty filter text. For this kind the third field picks the changeset.
    return HandOut(client, view, kSubmittedChanges, 7,
                   CServerFrames::Join({U32(0), U32(kOne), U32(number), {0}, Text("")}));
  }
  int Update(CSessionClient& client, std::uint16_t handle, std::uint32_t number, const std::string& text) {
    // The number travels with the text although the handle already stands for one changeset; that
    // is what lets a test send a number that disagrees with the list.
    return Status(client.Call(handle, kUpdateDescription, CServerFrames::Join({U32(number), Text(text)})));
  }
  // One column of the store's rows, read as another program could.
  std::vector<std::string> Column(const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> values;
    // SQLite usually hands back a connection even when opening fails, so the failure path closes
    // it too. The caller then gets an empty result, which looks the same as a query without rows.
    if (sqlite3_open((m_dir.File("data") + "/server.sqlite").c_str(), &db) != SQLITE_OK) {
      sqlite3_close(db);
      return values;
    }
    // The server has the same file open, so a lock it holds is waited for, up to five seconds,
    // instead of failing the read at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    // Preparing with a faulty query leaves the statement null, and finalizing null does nothing,
    // so the cleanup below serves both outcomes.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        // The text SQLite returns is valid until the next step or the finalize, so it is copied
        // into a string here. The query has to yield non-NULL values in its first column.
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
  }
  // Ordered by id, index 0 is changeset 4, the bystander, and index 1 is changeset 5, the one
  // being updated.
  std::vector<std::string> Descriptions() { return Column("SELECT description FROM changeset WHERE id IN (4, 5) ORDER BY id"); }
  // The pattern is pasted between single quotes, so it must not contain one. A trailing % leaves
  // the end of the event's name open; without it the whole name has to match.
  std::vector<std::string> Events(const std::string& like) {
    return Column("SELECT name FROM event WHERE name LIKE '" + like + "' ORDER BY id");
  }
};

TEST_F(ServerChangeDescription, OnlyAHolderOfTheRightReplacesTheNamedChangesetsDescription) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  const std::uint16_t adminView = OpenView(*admin, 1);
  const std::uint16_t plainView = OpenView(*plain, 1);
  ASSERT_NE(adminView, 0);
  ASSERT_NE(plainView, 0);
  const std::uint16_t adminOne = One(*admin, adminView, kRevisionFive);
  const std::uint16_t plainOne = One(*plain, plainView, kRevisionFive);
  ASSERT_NE(adminOne, 0);
  ASSERT_NE(plainOne, 0);
  const std::vector<std::string> before = Descriptions();
  // The cases below index both entries, so the test stops here if either row is absent.
  ASSERT_EQ(before.size(), 2u);

  // The order matters: both refused updates run while changeset 5 still has its first text, and
  // the accepted one comes last. Expected statuses are 4 for a user without the right, 1 for a
  // number that is not the list's, and 0 for success.
  const struct {
    const char* name;
    CSessionClient* client;
    std::uint16_t handle;
    std::uint32_t number;
    int status;
    std::string five;
  } cases[] = {
      {"without the right", plain.get(), plainOne, kRevisionFive, 4, before[1]},
      {"another changeset than the list's", admin.get(), adminOne, 4, 1, before[1]},
      {"with the right", admin.get(), adminOne, kRevisionFive, 0, "described anew"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Update(*test.client, test.handle, test.number, "described anew"), test.status);
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{before[0], test.five})) << "changeset 4 never changes";
  }
  // One refusal row and one update row for changeset 5 show that the refused attempts were not
  // logged as updates as well.
  EXPECT_EQ(Events("Refused: plain may not update the description of changeset 5%").size(), 1u);
  EXPECT_EQ(Events("Changeset 5 description updated by admin").size(), 1u);
  EXPECT_EQ(Status(admin->Call(adminOne, kUpdateDescription, U32(kRevisionFive))), 1) << "a payload cut short";

  // The list read again holds the new text.
  const std::uint16_t again = One(*plain, plainView, kRevisionFive);
  ASSERT_NE(again, 0);
  // The reader is the user whose own update was refused: lacking the right to write does not keep
  // the new text from being seen.
  const std::vector<TChangesetSummaryRecord> records = Fetch<TChangesetSummaryRecord>(*plain, again);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].description, "described anew");
}

TEST_F(ServerChangeDescription, AServerPosingAsOlderThan2007_2CannotReplaceIt) {
  StartWithUsers({"--profile", "2006/4b"});
  auto admin = LogIn("admin");
  const std::uint16_t view = OpenView(*admin, 1);
  ASSERT_NE(view, 0);
  const std::uint16_t one = One(*admin, view, kRevisionFive);
  ASSERT_NE(one, 0);
  const std::vector<std::string> before = Descriptions();
  // The admin succeeds with the same call in the test above, so status 7 comes from the profile
  // the server was started with and not from the user's rights. The list itself is still handed
  // out to this profile.
  EXPECT_EQ(Update(*admin, one, kRevisionFive, "described anew"), 7);
  EXPECT_EQ(Descriptions(), before);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
