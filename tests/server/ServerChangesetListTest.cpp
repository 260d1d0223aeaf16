// The submitted changesets the changeset lists read from the running
// server: a stream's history and the repository's changesets newest first,
// with their times, clients and reference numbers, filtered by a text taken
// literally, a stream's source at the end of its history, and the items of
// a changeset with the folders it brought into being or emptied.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV::TEST {
namespace {

using WIRE::TChangeItemRecord;
using WIRE::TChangesetSummaryRecord;

constexpr std::uint16_t kSubmittedChanges = 150;
// The seed's changesets are spaced an hour apart from this time: changeset n is expected at
// kDemoStart + 3600 * (n - 1).
constexpr std::uint32_t kDemoStart = 1704067200;  // 2024-01-01 00:00 UTC

TBytes U32(std::uint32_t value) { return CServerFrames::U32(value); }
TBytes Join(std::initializer_list<TBytes> parts) { return CServerFrames::Join(parts); }
TBytes Text(const std::string& text) { return CServerFrames::Text(text); }

// SetUp starts a server, logs in one user and opens one view, which the helpers below then use.
// Submitted and Items read through the protocol, while Exec and AddChangeset write behind the
// server's back into its database, so the tests also show that lists reflect rows the server did
// not write itself.
class ServerChangesetList : public ReposViewFixture {
protected:
  // A derived fixture overrides this to start the server with other arguments. The call is made
  // from SetUp, after construction, so the override is reached.
  virtual std::vector<std::string> ServerArgs() const { return {}; }
  void SetUp() override {
    StartWithUsers(ServerArgs());
    m_client = LogIn("plain");
    m_view = OpenView(*m_client, 1);
    // A fatal failure in SetUp keeps the test body from running, so tests may use m_view without
    // checking it again.
    ASSERT_NE(m_view, 0);
  }

  // The tests pass kind 3 with a stream for that stream's history, and kind 0 with stream 0 for
  // all changesets. withSource asks for the extra closing record that tells where a stream was
  // made from.
  std::vector<TChangesetSummaryRecord> Submitted(std::uint32_t stream, std::uint32_t kind, bool withSource,
                                                 const std::string& text) {
    // The field order is stream, kind, changeset number (unused here, so 0), one byte for the
    // source flag, then the filter text. The server refuses a payload that stops before the text,
    // as a test below checks.
    const std::uint16_t handle =
        HandOut(*m_client, m_view, kSubmittedChanges, 7,
                Join({U32(stream), U32(kind), U32(0), {withSource ? std::uint8_t(1) : std::uint8_t(0)}, Text(text)}));
    EXPECT_NE(handle, 0);
    // A refused handle has already been recorded as a failure above, so the empty result returned
    // here cannot make a test that expects an empty list pass by mistake.
    return handle != 0 ? Fetch<TChangesetSummaryRecord>(*m_client, handle) : std::vector<TChangesetSummaryRecord>();
  }
  // Keeps the order of the records, so that comparing the ids checks the sorting as well as the
  // selection.
  static std::vector<std::uint32_t> Ids(const std::vector<TChangesetSummaryRecord>& records) {
    std::vector<std::uint32_t> ids;
    for (const TChangesetSummaryRecord& record : records) {
      ids.push_back(record.id);
    }
    return ids;
  }
  // Takes the changeset's ID text, not its number, which is why callers pass strings such as "3"
  // or a record's idText.
  std::vector<TChangeItemRecord> Items(const std::string& idText) {
    const std::uint16_t handle = HandOut(*m_client, m_view, 5, 8, Text(idText));
    EXPECT_NE(handle, 0);
    return handle != 0 ? Fetch<TChangeItemRecord>(*m_client, handle) : std::vector<TChangeItemRecord>();
  }

  // Writes into the running server's store, as another program could.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the enclosing function, which therefore has to return void. Only
    // Exec is left, so the calling test goes on after a failure here.
    ASSERT_EQ(sqlite3_open((m_dir.File("data") + "/server.sqlite").c_str(), &db), SQLITE_OK);
    // The server is running on the same file, so a write waits up to five seconds for its lock.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    // sqlite3_exec runs several statements separated by semicolons, and AddChangeset relies on
    // that. The message is allocated by SQLite on failure and stays null on success; freeing null
    // is harmless.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  // A changeset of demo_dev with one item, numbered after the seed's.
  void AddChangeset(std::uint32_t id, const std::string& description, const std::string& path,
                    const std::string& action, const std::string& client) {
    // The number serves as both id and ID text, so a filter can find the changeset by its digits.
    // The other arguments are pasted into quoted SQL and must not contain a single quote.
    const std::string n = std::to_string(id);
    Exec("INSERT INTO changeset (id, repository_id, stream_id, id_text, description, display_text) VALUES (" + n +
         ", 1, 2, '" + n + "', '" + description + "', '');"
         "INSERT INTO change_item (changeset_id, position, path, action, content) VALUES (" + n + ", 0, '" + path +
         "', '" + action + "', 'x');"
         "INSERT INTO changeset_client (changeset_id, client_name) VALUES (" + n + ", '" + client + "');");
  }

  std::unique_ptr<CSessionClient> m_client;
  // Handle of the view opened in SetUp; it belongs to m_client's session, so the two are used
  // together. Zero means that no view was handed out.
  std::uint16_t m_view = 0;
};

TEST_F(ServerChangesetList, AStreamsHistoryIsNewestFirstWithItsTimesAndClients) {
  // The source is asked for although demo_dev was made from no other stream, so the list has to
  // end with changeset 1 and carry no extra record.
  const std::vector<TChangesetSummaryRecord> history = Submitted(2, 3, true, "");
  EXPECT_EQ(Ids(history), (std::vector<std::uint32_t>{9, 5, 4, 3, 2, 1}));
  for (std::size_t n = 0; n < history.size(); ++n) {
    SCOPED_TRACE(history[n].id);
    EXPECT_EQ(history[n].refNo, history[n].id);
    EXPECT_EQ(history[n].streamId, 2u);
    EXPECT_EQ(history[n].clientName, "demo@localhost");
    // Changeset 9 is expected at kDemoStart + 28800 and changeset 1 at kDemoStart itself. The time
    // follows the number, not the place in the list, since 6 to 8 belong elsewhere.
    EXPECT_EQ(history[n].time, kDemoStart + 3600 * (history[n].id - 1));
    EXPECT_FALSE(history[n].mergeChange);
  }
  EXPECT_EQ(history.back().description, "The first files");
  EXPECT_EQ(history.back().itemCount, 4u);

  // Method 4 takes nothing but the stream number. Whole records are compared, so a field filled by
  // one method and not by the other fails here.
  const std::uint16_t landed = HandOut(*m_client, m_view, 4, 7, U32(2));
  EXPECT_EQ(Fetch<TChangesetSummaryRecord>(*m_client, landed), history) << "method 4 lists the same records";
  EXPECT_TRUE(Submitted(0, 3, false, "").empty()) << "a history needs a stream";
  EXPECT_TRUE(Submitted(2, 7, false, "").empty()) << "a kind the stand-in keeps none of";
  // The payload ends after the source flag, so the server has to notice the absent text and answer
  // status 1 instead of reading it as an empty filter.
  EXPECT_EQ(Status(m_client->Call(m_view, kSubmittedChanges, Join({U32(2), U32(3), U32(0), {1}}))), 1)
      << "the text missing";
}

TEST_F(ServerChangesetList, TheHistoryOfAStreamMadeFromAnotherEndsWithItsSource) {
  // Stream 50 gets a source row but no changesets of its own, so whatever its history lists can
  // only be the point it was made at.
  Exec("INSERT INTO stream (id, repository_id, parent_id, name, description) VALUES (50, 1, 2, 'fork', '');"
       "INSERT INTO stream_source (stream_id, source_stream_id, source_changeset_id) VALUES (50, 2, 5);");
  const std::vector<TChangesetSummaryRecord> history = Submitted(50, 3, true, "");
  ASSERT_EQ(history.size(), 1u);
  // The source record is marked by id 0. Its other fields describe where the stream came from: the
  // source's stream number, its path as the description, and the client and time of changeset 5,
  // four hours after the start.
  EXPECT_EQ(history[0].id, 0u);
  EXPECT_EQ(history[0].streamId, 2u);
  EXPECT_EQ(history[0].description, "demo/demo_dev");
  EXPECT_EQ(history[0].idText, "5") << "the point it was made at";
  EXPECT_EQ(history[0].clientName, "demo@localhost");
  EXPECT_EQ(history[0].time, kDemoStart + 3600 * 4);
  EXPECT_TRUE(Submitted(50, 3, false, "").empty()) << "without the source asked for";
  EXPECT_EQ(Ids(Submitted(2, 3, true, "")), (std::vector<std::uint32_t>{9, 5, 4, 3, 2, 1}))
      << "a stream made from none ends with its own first changeset";
}

// The seed makes demo_rel from demo_dev at its fifth changeset: the
// stream's own changesets, then that point; the list of all changesets
// holds none, the source asked for or not.
TEST_F(ServerChangesetList, ASeededStreamMadeAtAChangesetEndsWithThatPoint) {
  // The stream is found through the description of one of its changesets, so the test does not
  // depend on the number the seed gave it.
  const std::vector<TChangesetSummaryRecord> own = Submitted(0, 0, false, "The release's files");
  ASSERT_EQ(own.size(), 1u);
  const std::vector<TChangesetSummaryRecord> history = Submitted(own[0].streamId, 3, true, "");
  ASSERT_EQ(history.size(), 4u);
  // Three changesets of its own and the source point make four records; index 2 is the oldest of
  // its own, the one found above.
  EXPECT_EQ(history[2].id, own[0].id) << "its own changesets come first, newest first";
  const TChangesetSummaryRecord& point = history.back();
  EXPECT_EQ(point.id, 0u);
  EXPECT_EQ(point.idText, "5");
  EXPECT_EQ(point.streamId, 2u);
  EXPECT_EQ(point.description, "demo/demo_dev");
  EXPECT_EQ(point.clientName, "demo@localhost");
  EXPECT_EQ(Submitted(own[0].streamId, 3, false, "").size(), 3u) << "without the source asked for";

  // With the source asked for and no stream named, a record with id 0 would be a source point that
  // slipped into the list of all changesets.
  for (const TChangesetSummaryRecord& record : Submitted(0, 0, true, "")) {
    EXPECT_NE(record.id, 0u);
  }
}

TEST_F(ServerChangesetList, AFilterKeepsTheChangesetsWhoseTextsHoldItTakenLiterally) {
  // Read as SQL wildcards, "%_" would match any text of at least one character and so bring back
  // 101 and the seed's changesets too. Taken literally it occurs in the description of 100 alone.
  AddChangeset(100, "100%_done", "a.txt", "edit", "tester@box");
  AddChangeset(101, "100 percent done", "a.txt", "edit", "tester@box");
  const struct {
    const char* text;
    std::vector<std::uint32_t> ids;
  } cases[] = {
      {"REVISION", {11, 5, 4, 3, 2}},       // the description, ignoring case
      {"tester@", {101, 100}},              // the client
      {"%_", {100}},                        // taken literally
      {"' OR 1=1 --", {}},                  // bound, not read as SQL
      {"10", {101, 100, 10}},               // the ID text
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Ids(Submitted(0, 0, false, test.text)), test.ids);
  }
  const std::vector<std::uint32_t> all = Ids(Submitted(0, 0, false, ""));
  ASSERT_GE(all.size(), 8u);
  EXPECT_EQ(all.front(), 101u);
  // Walking the list backwards must give rising numbers, which is the same as falling ones from
  // the front.
  EXPECT_TRUE(std::is_sorted(all.rbegin(), all.rend())) << "newest first";
  // The seed's first six changesets are looked up one by one, which leaves the test free of the
  // seed's exact total.
  for (std::uint32_t id = 1; id <= 6; ++id) {
    EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
  }
  EXPECT_EQ(Ids(Submitted(0, 0, false, "")), all) << "the store is unchanged";
}

// Most changesets of a long list have no client row: each listed one
// carries the client its own row names, or none, whether the text matched
// its description, its client or nothing was asked.
TEST_F(ServerChangesetList, EachListedChangesetCarriesTheClientOfItsOwnRow) {
  // Changesets with a client row (100, 102, 104) alternate with ones without (101, 103), so a
  // client carried over from a neighbouring record would show up as a wrong name.
  AddChangeset(100, "mixed one", "a.txt", "edit", "alpha@box");
  Exec("INSERT INTO changeset (id, repository_id, stream_id, id_text, description, display_text) VALUES "
       "(101, 1, 2, '101', 'mixed two', ''), (103, 1, 2, '103', 'mixed four', '');");
  AddChangeset(102, "mixed three", "a.txt", "edit", "beta@box");
  // Its description does not contain "mixed"; it is listed for that text because of its client
  // name alone.
  AddChangeset(104, "other", "a.txt", "edit", "mixed@box");
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {104, "mixed@box"}, {103, ""}, {102, "beta@box"}, {101, ""}, {100, "alpha@box"}};
  for (const char* text : {"mixed", "MIXED", ""}) {
    SCOPED_TRACE(text);
    const std::vector<TChangesetSummaryRecord> listed = Submitted(0, 0, false, text);
    // The empty text lists the seed's changesets after these five, so the total is a lower bound
    // here and is checked exactly further down for the texts that filter.
    ASSERT_GE(listed.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_EQ(listed[n].id, expected[n].first);
      EXPECT_EQ(listed[n].clientName, expected[n].second) << listed[n].id;
    }
    if (*text != 0) {
      EXPECT_EQ(listed.size(), expected.size()) << "nothing else holds the text";
    }
  }
  for (const TChangesetSummaryRecord& record : Submitted(2, 3, false, "")) {
    // The changesets added above are in stream 2 as well, with other clients or none, so the check
    // is limited to the seed's first five.
    if (record.id <= 5) {
      EXPECT_EQ(record.clientName, "demo@localhost") << record.id;
    }
  }
}

TEST_F(ServerChangesetList, AChangesetsItemsNameTheFoldersItBroughtIntoBeingOrEmptied) {
  const std::vector<TChangeItemRecord> first = Items("1");
  // Four files were added, yet six records are expected: the folders dir and dir/sub came into
  // being with them and are listed ahead of the files.
  ASSERT_EQ(first.size(), 6u);
  const struct {
    const char* path;
    std::uint16_t type;
  } expected[] = {{"dir", TChangeItemRecord::kAddFolder},       {"dir/sub", TChangeItemRecord::kAddFolder},
                  {"a.txt", TChangeItemRecord::kAdd},           {"dir/a.txt", TChangeItemRecord::kAdd},
                  {"dir/b.txt", TChangeItemRecord::kAdd},       {"dir/sub/c.txt", TChangeItemRecord::kAdd}};
  for (std::size_t n = 0; n < first.size(); ++n) {
    SCOPED_TRACE(expected[n].path);
    EXPECT_EQ(first[n].path, expected[n].path);
    EXPECT_EQ(first[n].type, expected[n].type);
    // Positions count from 1 over the whole listing, folders included, so a.txt, the first file,
    // is at position 3.
    EXPECT_EQ(first[n].position, n + 1);
    EXPECT_NE(first[n].fileId, 0u);
    EXPECT_EQ(first[n].time, kDemoStart);
  }
  EXPECT_EQ(first[3].folderId, first[0].fileId) << "dir/a.txt lies in dir";
  EXPECT_EQ(first[5].folderId, first[1].fileId) << "dir/sub/c.txt lies in dir/sub";
  // Starts at index 2 because the two folder records come first; revisions and type are checked
  // for the files alone.
  for (std::size_t n = 2; n < first.size(); ++n) {
    EXPECT_EQ(first[n].baseRevision, 0u);
    EXPECT_EQ(first[n].newRevision, 1u);
    EXPECT_EQ(first[n].mimeType, "text/plain");
  }
  const std::vector<TChangeItemRecord> edit = Items("3");
  ASSERT_EQ(edit.size(), 1u);
  // a.txt was added at revision 1 and had reached 2 when changeset 3 edited it, so the record
  // leads from 2 to 3.
  EXPECT_EQ(edit[0].baseRevision, 2u);
  EXPECT_EQ(edit[0].newRevision, 3u);
  EXPECT_EQ(edit[0].fileId, first[2].fileId) << "the listing's id of a.txt";

  AddChangeset(100, "Empty dir/sub", "dir/sub/c.txt", "delete", "tester@box");
  const std::vector<TChangeItemRecord> emptied = Items("100");
  ASSERT_EQ(emptied.size(), 2u);
  EXPECT_EQ(emptied[0].path, "dir/sub/c.txt");
  EXPECT_EQ(emptied[0].type, TChangeItemRecord::kDelete);
  // A deletion mirrors an addition: the base is the revision that was removed and the new revision
  // is 0. The folder's record follows the file's, where added folders come first.
  EXPECT_EQ(emptied[0].baseRevision, 1u);
  EXPECT_EQ(emptied[0].newRevision, 0u);
  EXPECT_EQ(emptied[1].path, "dir/sub");
  EXPECT_EQ(emptied[1].type, TChangeItemRecord::kDeleteFolder);
  // The folder keeps the id it was listed with when changeset 1 created it.
  EXPECT_EQ(emptied[1].fileId, first[1].fileId);
}

// A session names its held changesets by the identity it gives after the
// login, when that is "user@host" of its own user; else by
// "<user>@unknown".
TEST_F(ServerChangesetList, AHeldChangesetIsNamedByTheSessionsOwnIdentityOnly) {
  // Each refused identity breaks one condition: the wrong user, nothing after the @, a control
  // character, or length. The long one is 6 + 250 = 256 characters.
  const struct {
    const char* name;
    std::string identity;  // empty: none sent
    std::string named;
  } cases[] = {
      {"its own", "plain@box.example", "plain@box.example"},
      {"none", "", "plain@unknown"},
      {"another user's", "admin@box.example", "plain@unknown"},
      {"no host", "plain@", "plain@unknown"},
      {"a control character", "plain@bo\x01x", "plain@unknown"},
      {"too long", "plain@" + std::string(250, 'h'), "plain@unknown"},
  };
  // Raised before each use, so the six cases mark files in workspaces 41 to 46 and a changeset
  // held by an earlier session cannot be taken for the current one.
  std::uint32_t workspace = 40;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto client = LogIn("plain");
    if (!test.identity.empty()) {
      // Sent without waiting for an answer, and ahead of the mark, because the name has to be
      // known when the held changeset is made.
      client->Send(CSessionClient::Message(0, 150, Text(test.identity)));
    }
    const std::uint16_t view = OpenView(*client, 1);
    ASSERT_NE(view, 0);
    // Marking a file as changed in local changeset 3 of a workspace.
    const TBytes mark = Join({U32(2), U32(++workspace), TBytes{0, 1}, U32(4242), {1}, U32(3), Text("Fix")});
    ASSERT_EQ(Status(client->Call(view, 82, mark)), 0);
    bool found = false;
    for (const TChangesetSummaryRecord& held : Fetch<TChangesetSummaryRecord>(*client, HandOut(*client, view, 156, 7, U32(2)))) {
      // The list is asked for by stream, so it may hold other workspaces' changesets; the number
      // picks out this case's own.
      if (held.ownerWorkspaceId == workspace) {
        found = true;
        EXPECT_EQ(held.clientName, test.named);
        EXPECT_EQ(held.description, "Fix");
      }
    }
    // Without this check a list that lacked the changeset would skip the loop's expectations and
    // pass.
    EXPECT_TRUE(found);
  }
}

// demo_release's changeset took demo_dev's "a.txt, revision 5" whole: its
// record in every list carries what it took in, and method 238 answers
// where 5 went; a changeset no merge made or took carries and answers
// nothing, one the repository lacks, or a payload with more, is refused.
TEST_F(ServerChangesetList, AMergedChangesetCarriesWhatItTookAndTheTakenOneTellsWhereItWent) {
  using WIRE::TChangeIntegrationRecord;
  std::uint32_t release = 0;
  std::uint32_t releaseStream = 0;
  // The release changeset and its stream are looked up by description. If nothing matched, the
  // loop would check nothing, which the assertion on release below catches.
  for (const TChangesetSummaryRecord& record : Submitted(0, 0, false, "Merged from demo_dev")) {
    release = record.id;
    releaseStream = record.streamId;
    EXPECT_TRUE(record.mergeChange);
    // The fields are the parent (0 for the top of the tree), changeset 5, its ID text, its stream
    // 2, and true because it was taken whole.
    EXPECT_EQ(record.mergedFrom, (std::vector<TChangeIntegrationRecord>{{0, 5, "5", 2, true}}));
  }
  ASSERT_NE(release, 0u);
  const std::vector<TChangesetSummaryRecord> history = Submitted(releaseStream, 3, false, "");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].mergedFrom, (std::vector<TChangeIntegrationRecord>{{0, 5, "5", 2, true}}));
  // Changeset 5 is in this history and was taken by a merge, but the record's tree tells what a
  // changeset took in, so it stays empty here. The other direction is asked for with method 238.
  for (const TChangesetSummaryRecord& record : Submitted(2, 3, false, "")) {
    EXPECT_TRUE(record.mergedFrom.empty()) << record.id;
  }
  // Returns the tree and sets status through the reference, so a caller can tell an empty tree
  // (status 0) from a refusal (any other status), which is not read any further.
  const auto mergedTo = [&](const TBytes& payload, std::uint8_t& status) {
    WIRE::CMessage reply = m_client->Call(m_view, 238, payload);
    status = Status(reply);
    if (status != 0) {
      return std::vector<TChangeIntegrationRecord>();
    }
    // One byte ahead of the tree is read and dropped. The check for the end afterwards shows that
    // the tree was all the reply still held.
    reply.Reader().GetU8();
    std::vector<TChangeIntegrationRecord> tree = WIRE::CRecordCodec::GetIntegrations(reply.Reader());
    EXPECT_TRUE(reply.Reader().AtEnd());
    return tree;
  };
  // Starts at a value none of the checks expects, so a status left unset would fail.
  std::uint8_t status = 9;
  EXPECT_EQ(mergedTo(U32(5), status),
            (std::vector<TChangeIntegrationRecord>{{0, release, std::to_string(release), releaseStream, true}}));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(mergedTo(U32(release), status).empty());
  EXPECT_EQ(status, 0) << "nothing took it in";
  mergedTo(U32(release + 100), status);
  EXPECT_EQ(status, 1) << "no such changeset";
  // The number alone would be answered, as above; the four extra bytes are what makes the request
  // fail.
  mergedTo(Join({U32(5), U32(1)}), status);
  EXPECT_EQ(status, 1) << "bytes after the number";
}

// Inherits the login and the helpers but runs only the tests declared for it, since gtest does not
// repeat a base fixture's tests.
class ServerBulkChangesets : public ServerChangesetList {
protected:
  // As the tests below bear out, this fills stream 3 with 2000 changesets of two items each.
  std::vector<std::string> ServerArgs() const override { return {"--seed-changesets", "3:2000:2"}; }
};

TEST_F(ServerBulkChangesets, ManyChangesetsOfSeveralEditsAreSeededAfterTheStreamsOwn) {
  const std::vector<TChangesetSummaryRecord> history = Submitted(3, 3, false, "");
  // 2000 bulk changesets, the guide's six and the test file make 2007. Newest first, indexes 0 to
  // 1999 are the bulk ones from 2000 down to 1, and 2000 to 2006 are the stream's own.
  ASSERT_EQ(history.size(), 2007u) << "the seed's and the demo's own: the guide's six and the test file";
  EXPECT_EQ(history.front().description, "Bulk change 2000");
  EXPECT_EQ(history.front().itemCount, 2u);
  EXPECT_EQ(history[1999].description, "Bulk change 1");
  EXPECT_EQ(history[2000].description, "Reword the workspace lines");
  // The bulk seed records no client for its changesets; the guide's have one.
  EXPECT_EQ(history.front().clientName, "");
  EXPECT_EQ(history[2000].clientName, "lead@buildhost");
  EXPECT_EQ(history.back().description, "The test file");
  const std::vector<TChangeItemRecord> items = Items(history.front().idText);
  ASSERT_EQ(items.size(), 2u) << "the folder bulk came with the first, not with this one";
  EXPECT_EQ(items[0].path, "bulk/f1.txt");
  // Every bulk changeset touches the same file, so its revision after the last one equals their
  // number.
  EXPECT_EQ(items[0].newRevision, 2000u);
  EXPECT_EQ(items[1].path, "bulk/f2.txt");
  // No other bulk description contains this text, and changeset 1999 is second in the history, at
  // index 1.
  EXPECT_EQ(Ids(Submitted(0, 0, false, "Bulk change 1999")), std::vector<std::uint32_t>{history[1].id});
  EXPECT_EQ(Items(history[1999].idText).front().type, TChangeItemRecord::kAddFolder);
}

// Each record's values as the fetch's messages carry them: one message 0
// each, or packed, each behind its u16 count, into messages 3; the codes of
// the messages before the end (1 or 2) in order.
struct TFetchAnswer {
  std::vector<TBytes> records;
  std::vector<std::uint16_t> codes;
  std::size_t largestMessage = 0;
};

// Sends a raw fetch and keeps the messages' codes and sizes, which a plain Fetch does not return.
// end is the code to wait for: 1 when the fetch should succeed, 2 when it should fail.
TFetchAnswer FetchWith(CSessionClient& client, std::uint16_t handle, const TBytes& payload, std::uint16_t end = 1) {
  client.Send(CSessionClient::Message(handle, 0, payload));
  TFetchAnswer answer;
  for (WIRE::CMessage msg : client.TakeUntil(handle, end)) {
    // Messages for other handles may arrive in between and do not belong to this answer.
    if (msg.GetHandle() != handle) {
      continue;
    }
    answer.codes.push_back(msg.GetCode());
    answer.largestMessage = std::max(answer.largestMessage, msg.Size());
    const TBytes values = CSessionClient::Values(msg);
    if (msg.GetCode() == 0) {
      answer.records.push_back(values);
    } else if (msg.GetCode() == 3) {
      // A batch is a run of records, each a u16 length followed by that many bytes: a length of 3
      // means the next three bytes are one record, and the following length starts right after.
      // The bytes are copied, as values is gone after this round.
      WIRE::CReader r(values.data(), values.size());
      while (!r.AtEnd()) {
        const std::uint16_t count = r.GetU16();
        const std::uint8_t* bytes = r.Take(count, "record");
        answer.records.emplace_back(bytes, bytes + count);
      }
    }
    // Stops at either ending, so the end code is always the last one in codes.
    if (msg.GetCode() == 1 || msg.GetCode() == 2) {
      break;
    }
  }
  return answer;
}

TEST_F(ServerBulkChangesets, AFetchAskingForBatchesGetsTheSameRecordsInOrderPackedIntoFrames) {
  const TBytes listing = Join({U32(3), U32(3), U32(0), {0}, Text("")});
  // Without a third byte the fetch asks for no flags; the batched one below adds the byte 1. Both
  // use the same listing with a handle of their own, so their results can be compared byte for
  // byte.
  const TFetchAnswer single = FetchWith(*m_client, HandOut(*m_client, m_view, kSubmittedChanges, 7, listing), {0, 0});
  ASSERT_EQ(single.records.size(), 2007u);
  EXPECT_EQ(std::count(single.codes.begin(), single.codes.end(), 0), 2007) << "a fetch without flags: one 0 each";

  const TFetchAnswer batched =
      FetchWith(*m_client, HandOut(*m_client, m_view, kSubmittedChanges, 7, listing), {0, 0, 1});
  EXPECT_EQ(batched.records, single.records) << "the same records, in the same order";
  const auto batches = std::count(batched.codes.begin(), batched.codes.end(), 3);
  EXPECT_GE(batches, 2) << "more records than one frame holds";
  // The number of codes leaves room for the batches and one end message, so single records mixed
  // in between would fail here.
  EXPECT_EQ(batched.codes.size(), static_cast<std::size_t>(batches) + 1) << "batches only, then the end";
  EXPECT_EQ(batched.codes.back(), 1);
  EXPECT_LE(batched.largestMessage, WIRE::CFrame::kMaxLengthField);

  // Flags this server does not know, or bytes after them, fail the fetch
  // with a text rather than answer otherwise than asked.
  for (const TBytes& payload : {TBytes{0, 0, 2}, TBytes{0, 0, 1, 9}}) {
    const std::uint16_t handle = HandOut(*m_client, m_view, kSubmittedChanges, 7, listing);
    const TFetchAnswer refused = FetchWith(*m_client, handle, payload, 2);
    EXPECT_TRUE(refused.records.empty());
    // The text comes as a message 200 ahead of the failing end 2, and nothing else is sent for the
    // handle.
    EXPECT_EQ(refused.codes, (std::vector<std::uint16_t>{200, 2}));
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
