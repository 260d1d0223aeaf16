// A workspace's shelve over its submit object (method 5), sent as a
// client would: the shelved changeset holds each item with its new bytes
// and the bytes of the revision it is based on, named by the session's
// client; a refused shelve stores nothing and writes one event-log row.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "SubmitFixture.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {
namespace {

constexpr std::uint16_t kShelveItems = 5;

// One item as the client sends it. The base revision is the one the change was made from, 0 for an
// add, which has none.
struct TShelved {
  std::uint16_t type = WIRE::TChangeItemRecord::kEdit;
  std::string path;
  std::uint32_t baseRevision = 0;
  WIRE::TRaw20 sha1{};
  std::uint32_t size = 0;
};

class ServerShelve : public SubmitFixture {
protected:
  // An edit of t.txt (revision 1) to the uploaded bytes, and an add.
  static std::vector<TShelved> Good() {
    // Both items use the same uploaded bytes, so one digest and one size serve for the two.
    const std::uint32_t size = static_cast<std::uint32_t>(Bytes().size());
    return {{WIRE::TChangeItemRecord::kEdit, "t.txt", 1, Digest(), size},
            {WIRE::TChangeItemRecord::kAdd, "dir/new.txt", 0, Digest(), size}};
  }

  // Sends the values in the order the method reads them and returns the reply's status. The new
  // changeset's number goes to pNumber only on status 0; after a refusal it keeps what it held.
  std::uint8_t Shelve(CSessionClient& client, std::uint16_t submit, std::uint32_t stream,
                      const std::vector<TShelved>& items, std::uint32_t* pNumber = nullptr) {
    TBytes values;
    WIRE::CWriter out(values);
    out.PutU32(stream);
    out.PutU32(7);
    out.PutString("Parked");
    out.PutBool(true);
    // The count goes ahead of the items in 16 bits, so a list here must stay below 65536.
    out.PutU16(static_cast<std::uint16_t>(items.size()));
    for (const TShelved& item : items) {
      out.PutU16(item.type);
      out.PutString(item.path);
      out.PutString("");
      out.PutU32(item.baseRevision);
      out.PutString("text/plain");
      out.PutSHA1(item.sha1);
      out.PutU32(item.size);
    }
    WIRE::CMessage reply = client.Call(submit, kShelveItems, values);
    const std::uint8_t status = Status(reply);
    if (status == 0 && pNumber != nullptr) {
      WIRE::CReader& in = reply.Reader();
      // Steps over the status byte, which comes ahead of the number.
      in.GetU8();
      *pNumber = in.GetU32();
    }
    return status;
  }

  // The first column of the store's rows, read as another program could.
  std::vector<std::string> Column(const std::string& sql) {
    // Each call opens its own read-only connection, so it sees only what the server has committed.
    // A failed open or prepare gives an empty list, the same as a query without rows.
    sqlite3* db = nullptr;
    std::vector<std::string> values;
    if (sqlite3_open_v2((m_dir.File("data") + "/server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      // The server may be writing at this moment; wait for its lock up to 5 seconds instead of
      // failing at once.
      sqlite3_busy_timeout(db, 5000);
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
          const unsigned char* text = sqlite3_column_text(statement, 0);
          values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
        }
      }
      sqlite3_finalize(statement);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return values;
  }
  // Empty when there is no row or the query failed; std::stoi then throws on it, so a count that
  // could not be read fails the test.
  std::string One(const std::string& sql) {
    const std::vector<std::string> values = Column(sql);
    return values.empty() ? std::string() : values[0];
  }
};

TEST_F(ServerShelve, KeepsEachItemWithItsNewAndItsBaseBytes) {
  // The count is compared with the one from before, so shelved changesets already in the store do
  // not matter.
  const std::string before = One("SELECT count(*) FROM shelveset");
  std::uint32_t number = 0;
  ASSERT_EQ(Shelve(*m_client, m_submit, kStream, Good(), &number), 0);
  EXPECT_EQ(One("SELECT count(*) FROM shelveset"), std::to_string(std::stoi(before) + 1));
  const std::string id = std::to_string(number);
  // The 3 is the stream and the 7 the workspace number that Shelve sends; the client name comes
  // from the session, as no value sent holds it.
  EXPECT_EQ(One("SELECT stream_id || '|' || kind || '|' || description || '|' || client_name || '|' || "
                "owner_workspace_id FROM shelveset WHERE id = " + id),
            "3|0|Parked|admin@unknown|7");
  const WIRE::TRaw20 sha1 = Digest();
  // SQLite's hex() writes capitals, so the queries lower it to compare with this text.
  const std::string digest = CServerFrames::Hex(TBytes(sha1.begin(), sha1.end()));
  EXPECT_EQ(Column("SELECT path || '|' || lower(hex(new_sha1)) || '|' || mime_type FROM shelveset_item WHERE "
                   "shelveset_id = " + id + " ORDER BY position"),
            (std::vector<std::string>{"t.txt|" + digest + "|text/plain", "dir/new.txt|" + digest + "|text/plain"}));
  // The inner join drops the add, whose base matches no revision, so one row is left, the edit's.
  // A second revision with the same bytes would add another row and fail the check.
  EXPECT_EQ(Column("SELECT lower(hex(i.server_sha1)) = lower(hex(r.sha1)) FROM shelveset_item i JOIN tree_revision r "
                   "ON r.sha1 = i.server_sha1 WHERE i.shelveset_id = " + id),
            std::vector<std::string>{"1"})
      << "the edit keeps the revision it is based on; the add has none";
  // The list of the stream's shelved changesets names it.
  const std::uint16_t list = HandOut(*m_client, m_view, 151, 7, CServerFrames::U32(kStream));
  bool listed = false;
  for (const WIRE::TChangesetSummaryRecord& record : Fetch<WIRE::TChangesetSummaryRecord>(*m_client, list)) {
    listed = listed || (record.id == number && record.description == "Parked");
  }
  EXPECT_TRUE(listed);
}

TEST_F(ServerShelve, ARefusedShelveStoresNothingAndWritesARow) {
  // Each bad item is a good one with a single thing wrong, so the status can be put down to that:
  // here the digest is right and the size one too large.
  TShelved badBytes = Good()[0];
  badBytes.size += 1;
  TShelved climbing = Good()[1];
  climbing.path = "../up.txt";
  // No two cases may share both stream and status: the loop expects exactly one event row of that
  // name, and a repeat would find two.
  const struct {
    const char* what;
    std::uint32_t stream;
    std::vector<TShelved> items;
    std::uint8_t status;
  } cases[] = {
      {"a stream of no repository of the view", 9999, Good(), 1},
      {"no items", kStream, {}, 1},
      {"a path that is not plain", kStream, {climbing}, 8},
      {"bytes that do not match", kStream, {badBytes}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shelved = One("SELECT count(*) FROM shelveset");
    // The pattern takes in every stream, user and status, so the check after the call also catches
    // a second row written under another name.
    const std::string rows = One("SELECT count(*) FROM event WHERE name LIKE 'Shelve to stream % refused: status %'");
    EXPECT_EQ(Shelve(*m_client, m_submit, c.stream, c.items), c.status);
    EXPECT_EQ(One("SELECT count(*) FROM shelveset"), shelved);
    EXPECT_EQ(One("SELECT count(*) FROM event WHERE name = 'Shelve to stream " + std::to_string(c.stream) +
                  " by admin refused: status " + std::to_string(c.status) + "'"),
              "1");
    EXPECT_EQ(One("SELECT count(*) FROM event WHERE name LIKE 'Shelve to stream % refused: status %'"),
              std::to_string(std::stoi(rows) + 1));
  }
  // A user without the submit right, once the global file table's only
  // entry lets the administrator (user 1) do everything: a delete needs no
  // bytes.
  ASSERT_EQ(Status(m_client->Call(0, 33, CServerFrames::Join({CServerFrames::U32(1), CServerFrames::U32(1),
                                                              CServerFrames::U32(0xFFFFFFFE)}))),
            0);
  // This user still logs in and gets a view and a submit object, so the missing right shows at the
  // shelve itself and not at an earlier step.
  auto plain = LogIn("plain");
  const std::uint16_t view = OpenView(*plain, 1);
  ASSERT_NE(view, 0);
  const std::uint16_t submit =
      HandOut(*plain, view, 11, 11, CServerFrames::Join({CServerFrames::U32(0), CServerFrames::Text("")}));
  ASSERT_NE(submit, 0);
  const std::string shelved = One("SELECT count(*) FROM shelveset");
  // Status 4 is the answer to the user, not to the item: a delete carries an all-zero digest and
  // size 0, so no upload is needed first.
  EXPECT_EQ(Shelve(*plain, submit, kStream, {{WIRE::TChangeItemRecord::kDelete, "t.txt", 1, {}, 0}}), 4);
  EXPECT_EQ(One("SELECT count(*) FROM shelveset"), shelved);
  EXPECT_EQ(One("SELECT count(*) FROM event WHERE name = 'Shelve to stream 3 by plain refused: status 4'"), "1");
  // The refusals left the object usable: a good shelve goes through.
  EXPECT_EQ(Shelve(*m_client, m_submit, kStream, Good()), 0);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
