#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SRVChangeState.h"
#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVDemoSeed.h"
#include "SRVOptions.h"
#include "SRVRepositoryTable.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "ServerProcess.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

// The query's rows of four columns, joined by '|'.
std::vector<std::string> FourColumns(sqlite3* db, const char* sql) {
  std::vector<std::string> rows;
  CStatement select(db, sql);
  while (select.Step()) {
    rows.push_back(select.Text(0) + "|" + select.Text(1) + "|" + select.Text(2) + "|" + select.Text(3));
  }
  return rows;
}

// A demo store as a seed of that version left it, whose later steps made
// the changesets from that number on.
void BackToVersion(sqlite3* db, int version, int firstChangeset) {
  const std::string from = std::to_string(firstChangeset);
  for (const char* table : {"changeset_client", "changeset_user", "change_item"}) {
    CStatement::Exec(db, ("DELETE FROM " + std::string(table) + " WHERE changeset_id >= " + from).c_str());
  }
  CStatement::Exec(db, ("DELETE FROM changeset WHERE id >= " + from).c_str());
  CStatement::Exec(db, ("UPDATE demo_seed SET version = " + std::to_string(version)).c_str());
}

TEST(ServerDemoSeed, OptionIsASwitch) {
  EXPECT_TRUE(COptions::Parse({"--data", "d", "--seed-demo", "--port", "0"}).seedDemo);
  EXPECT_FALSE(COptions::Parse({"--data", "d"}).seedDemo);
}

TEST(ServerDemoSeed, FillsAnEmptyStoreOnceAndTheRowsStay) {
  TEST::CTempDir dir;
  {
    CStore store(dir.Path());
    EXPECT_EQ(store.RepositoryCount(), 0);
    EXPECT_TRUE(store.SeedDemo());
    EXPECT_FALSE(store.SeedDemo()) << "a store with a repository is not seeded again";
  }
  CStore reopened(dir.Path());
  EXPECT_EQ(reopened.RepositoryCount(), 1);
  const std::vector<std::string> names = {"demo", "demo_dev", "demo_test", "releases", "demo_rel", "archive",
                                          "demo_old", "compare_left", "compare_right", "demo_release"};
  EXPECT_EQ(reopened.StreamNames("demo"), names);
  EXPECT_FALSE(reopened.SeedDemo());
  EXPECT_EQ(reopened.StreamNames("demo").size(), names.size());
}

TEST(ServerDemoSeed, TheStreamsHoldTheirFilesChangesetsAndTheMergeRules) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  CChangeTable changes(store.Handle());
  const CChangeTable::TFiles dev = changes.Files(2);
  std::vector<std::string> paths;
  for (const auto& [path, file] : dev) {
    paths.push_back(path);
  }
  const std::vector<std::string> four{"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt"};
  EXPECT_EQ(paths, four);
  EXPECT_EQ(dev.at("a.txt").revision, 5u);
  EXPECT_EQ(dev.at("dir/sub/c.txt").revision, 1u);
  EXPECT_EQ(dev.at("dir/b.txt").content, "dir b on dev\n") << "changeset 9";
  EXPECT_EQ(changes.Files(2, 3).at("a.txt").revision, 3u) << "the stream as changeset 3 left it";
  const CChangeTable::TFiles demo = changes.Files(1);
  paths.clear();
  for (const auto& [path, file] : demo) {
    paths.push_back(path);
  }
  EXPECT_EQ(paths, four) << "demo took changeset 1";
  EXPECT_EQ(demo.at("a.txt").content, "a 1\n");
  EXPECT_EQ(demo.at("dir/b.txt").content, "dir b on demo\n") << "changeset 8";
  const CChangeTable::TFiles test = changes.Files(3);
  ASSERT_EQ(test.size(), 2u);
  EXPECT_EQ(test.begin()->first, "guide.txt");
  EXPECT_EQ(test.at("guide.txt").revision, 6u) << "the guide's six changesets";
  EXPECT_EQ(test.rbegin()->first, "t.txt");
  const std::pair<std::uint32_t, std::uint32_t> streams[] = {{6, 3}, {7, 1}, {8, 1}, {9, 2},
                                                              {10, 5}, {11, 5}, {12, 5},
                                                              {13, 8}, {14, 8}, {15, 9},
                                                              {16, 3}, {17, 3}, {18, 3}, {19, 3},
                                                              {20, 3}, {21, 3}, {22, 8}, {23, 9}, {24, 10}};
  for (const auto& [id, stream] : streams) {
    const auto changeset = changes.Find(id);
    ASSERT_TRUE(changeset) << id;
    EXPECT_EQ(changeset->streamId, stream) << id;
    EXPECT_EQ(changeset->idText, std::to_string(id));
  }
  EXPECT_EQ(changes.Find(9)->description, "Edit b on dev");
  EXPECT_EQ(changes.Find(12)->description, "Retire the old plan") << "demo_rel's, of the stream folders' step";
  EXPECT_EQ(changes.Find(21)->description, "Reword the workspace lines") << "the guide's, of version 7";
  EXPECT_EQ(changes.Files(8).at("dir/sub/x.txt").content, "x, the left's\n") << "compare_left's, of version 9";
  EXPECT_EQ(changes.Files(9).at("dir/sub/x.txt").content, "x, the right's\n");
  EXPECT_EQ(changes.Find(24)->description, "Merged from demo_dev") << "demo_release's, of version 10";
  EXPECT_FALSE(changes.Find(25));
  CStatement rules(store.Handle(), "SELECT source_stream_id, dest_stream_id, flags FROM merge_path ORDER BY id");
  std::vector<std::vector<long long>> rows;
  while (rules.Step()) {
    rows.push_back({rules.Int(0), rules.Int(1), rules.Int(2)});
  }
  EXPECT_EQ(rows, (std::vector<std::vector<long long>>{{2, 1, 2}, {3, 1, 0}}));
  CStatement states(store.Handle(), "SELECT refno, state FROM merge_state WHERE source = 2 AND destination = 1 "
                                    "ORDER BY refno");
  rows.clear();
  while (states.Step()) {
    rows.push_back({states.Int(0), states.Int(1)});
  }
  EXPECT_EQ(rows, (std::vector<std::vector<long long>>{{2, 1}, {3, 1}, {4, 2}, {9, 1}})) << "5 unmerged";
  CStatement links(store.Handle(),
                   "SELECT dest_changeset, source_changeset, items FROM integration ORDER BY dest_changeset");
  rows.clear();
  while (links.Step()) {
    rows.push_back({links.Int(0), links.Int(1), links.Int(2)});
  }
  EXPECT_EQ(rows, (std::vector<std::vector<long long>>{{7, 1, 4}, {24, 5, 1}})) << "demo_release took 5 whole";
  EXPECT_EQ(changes.Files(10).at("a.txt").content, "a 5\n");
  const std::vector<CChangeTable::TItem> merged = changes.Items(24);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].path, "a.txt");
  EXPECT_EQ(merged[0].action, "add") << "a.txt is new to demo_release: an edit would have no revision to start from";
}

// The rows of the tables the seed and the user write to, one line each.
std::string Rows(sqlite3* db) {
  std::string rows;
  for (const char* sql : {"SELECT 'repository', id, name, flags FROM repository ORDER BY id",
                          "SELECT 'stream', id, repository_id, name FROM stream ORDER BY id",
                          "SELECT 'issue_type', name, '', '' FROM issue_type ORDER BY name",
                          "SELECT 'plugin', name, running, '' FROM plugin ORDER BY name",
                          "SELECT 'file_type', type, description, filters FROM file_type ORDER BY type",
                          "SELECT 'changeset', COUNT(*), '', '' FROM changeset",
                          "SELECT 'changeset_client', COUNT(*), '', '' FROM changeset_client",
                          "SELECT 'issue_state', COUNT(*), '', '' FROM issue_state",
                          "SELECT 'issue_action', COUNT(*), '', '' FROM issue_action",
                          "SELECT 'demo_seed', version, '', '' FROM demo_seed"}) {
    CStatement select(db, sql);
    while (select.Step()) {
      rows += select.Text(0) + " " + select.Text(1) + " " + select.Text(2) + " " + select.Text(3) + "\n";
    }
  }
  return rows;
}

bool Has(const std::string& rows, const std::string& line) {
  return rows.find(line + "\n") != std::string::npos;
}

// The tables the later steps fill; their lines are counts, which grow.
const char* const kLaterStepTables[] = {"changeset_client ", "issue_state ", "issue_action ", "demo_seed "};

bool IsLaterStepLine(const std::string& line) {
  for (const char* table : kLaterStepTables) {
    if (line.rfind(table, 0) == 0) {
      return true;
    }
  }
  return false;
}

// The lines of a fresh seed's rows for the tables the later steps fill.
std::vector<std::string> LaterStepLines() {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  store.SeedDemo();
  std::vector<std::string> lines;
  std::istringstream rows(Rows(store.Handle()));
  for (std::string line; std::getline(rows, line);) {
    if (IsLaterStepLine(line)) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Makes the store in dir what an older seed left, with the user's own
// repository and issue type in it.
void MakeOlderStore(const std::string& dir, const std::vector<const char*>& missing) {
  CStore store(dir);
  ASSERT_TRUE(store.SeedDemo());
  CStatement::Exec(store.Handle(), "DELETE FROM demo_seed");
  for (const char* sql : missing) {
    CStatement::Exec(store.Handle(), sql);
  }
  CRepositoryTable(store.Handle()).Ensure("mine", 0);
  CStatement::Exec(store.Handle(), "INSERT INTO issue_type (name) VALUES ('Chore')");
}

// What an older seed made: the demo without the later steps' items and
// without a recorded version, into which the user put a repository and an
// issue type of their own.
struct TOlderStore {
  const char* name;
  // The rows of the later steps the older seed lacked.
  std::vector<const char*> missing;
};

void PrintTo(const TOlderStore& store, std::ostream* out) {
  *out << store.name;
}

class OlderDemoStore : public ::testing::TestWithParam<TOlderStore> {};

TEST_P(OlderDemoStore, GetsTheNewerItemsOnlyByAddingAndOnce) {
  TEST::CTempDir dir;
  MakeOlderStore(dir.Path(), GetParam().missing);
  std::string before;
  std::string after;
  {
    CStore store(dir.Path());
    before = Rows(store.Handle());
    EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), 1) << "a demo store of the seeds before versions";
    EXPECT_TRUE(store.SeedDemo()) << "the later steps added";
    after = Rows(store.Handle());
  }
  for (const char* line : {"issue_type Bug  ", "plugin indexer 0 ", "file_type text/plain Text *.txt",
                           "repository 1 demo 2", "stream 1 1 demo"}) {
    EXPECT_TRUE(Has(after, line)) << line << " missing from\n" << after;
  }
  for (const std::string& line : LaterStepLines()) {
    EXPECT_TRUE(Has(after, line)) << line << " as a fresh seed has it, missing from\n" << after;
  }
  // Nothing that was there changed or went: each row before is a row after.
  std::istringstream lines(before);
  for (std::string line; std::getline(lines, line);) {
    if (IsLaterStepLine(line)) {
      continue;
    }
    EXPECT_TRUE(Has(after, line)) << line << " changed or went";
  }
  EXPECT_TRUE(Has(after, "issue_type Chore  ")) << "the user's issue type";
  EXPECT_NE(after.find("repository 2 mine 0"), std::string::npos) << "the user's repository";
  CStore again(dir.Path());
  EXPECT_FALSE(again.SeedDemo()) << "a second start adds nothing";
  EXPECT_EQ(Rows(again.Handle()), after);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, OlderDemoStore,
    ::testing::Values(
        TOlderStore{"WithoutTheFileTypeIssueTypeAndPlugIn",
                    {"DELETE FROM file_type", "DELETE FROM issue_action", "DELETE FROM issue_state",
                     "DELETE FROM issue_field", "DELETE FROM issue_type", "DELETE FROM plugin"}},
        TOlderStore{"WithoutThePlugInOnly", {"DELETE FROM plugin"}},
        TOlderStore{"WithoutTheChangesetClients", {"DELETE FROM changeset_client", "DELETE FROM changeset_user"}},
        TOlderStore{"WithoutTheIssueWorkflow",
                    {"DELETE FROM issue_action", "DELETE FROM issue_state", "DELETE FROM issue_field",
                     "UPDATE issue_type SET creation_action = 0, ref_prefix = '' WHERE name = 'Bug'"}},
        TOlderStore{"WithEverything", {}}),
    [](const ::testing::TestParamInfo<TOlderStore>& info) { return std::string(info.param.name); });

// The same through the server's own start: `--seed-demo` on an older demo
// store adds the later seeds' items before the server listens, and a
// second start changes nothing.
TEST(ServerDemoSeed, AStartWithSeedDemoBringsAnOlderStoreForwardOnce) {
  TEST::CTempDir dir;
  const std::string data = dir.File("data");
  MakeOlderStore(data, {"DELETE FROM plugin", "DELETE FROM changeset_client", "DELETE FROM changeset_user",
                        "DELETE FROM issue_action",
                        "DELETE FROM issue_state", "DELETE FROM issue_field",
                        "UPDATE issue_type SET creation_action = 0, ref_prefix = '' WHERE name = 'Bug'"});
  std::string afterFirst;
  for (int start = 0; start < 2; ++start) {
    {
      TEST::CServerProcess server({"--data", data, "--seed-demo"}, dir.File("stderr.txt"));
      ASSERT_NE(server.Port(), 0) << dir.Read("stderr.txt");
    }
    CStore store(data);
    const std::string rows = Rows(store.Handle());
    for (const std::string& line : LaterStepLines()) {
      EXPECT_TRUE(Has(rows, line)) << line << " missing after start " << start << "\n" << rows;
    }
    EXPECT_TRUE(Has(rows, "plugin indexer 0 "));
    EXPECT_NE(rows.find("repository 2 mine 0"), std::string::npos) << "the user's repository";
    EXPECT_TRUE(Has(rows, "issue_type Chore  ")) << "the user's issue type";
    if (start == 0) {
      afterFirst = rows;
    } else {
      EXPECT_EQ(rows, afterFirst) << "a second start changes nothing";
    }
  }
}

// A start refused after the demo seed and the users came in leaves none of
// them behind: the next start, told right, would otherwise find a store
// seeded half by a start that never served.
TEST(ServerDemoSeed, ARefusedStartLeavesNothingOfItsOptionsInTheStore) {
  struct TCase {
    const char* why;
    std::vector<std::string> args;
    std::string passwords;
  };
  const std::vector<TCase> cases = {
      {"a review seed for no such user", {"--add-user", "alice", "--seed-review", "nobody"}, "secret\n"},
      {"a second user without a password line", {"--add-user", "alice", "--add-user", "bob"}, "secret\n"},
  };
  for (const TCase& refused : cases) {
    TEST::CTempDir dir;
    const std::string data = dir.File("data");
    std::vector<std::string> args = {"--data", data, "--port", "0", "--seed-demo"};
    args.insert(args.end(), refused.args.begin(), refused.args.end());
    {
      TEST::CServerProcess server(args, dir.File("stderr.txt"), refused.passwords);
      EXPECT_EQ(server.Port(), 0) << refused.why;
      EXPECT_EQ(server.WaitExit(std::chrono::seconds(20)), std::optional<int>(2)) << refused.why;
    }
    CStore store(data);
    EXPECT_EQ(store.RepositoryCount(), 0) << refused.why << ": the demo seed stayed";
    CStatement users(store.Handle(), "SELECT count(*) FROM user");
    ASSERT_TRUE(users.Step());
    EXPECT_EQ(users.Int(0), 0) << refused.why << ": a user stayed";
  }
}

TEST(ServerDemoSeed, AStoreWithoutTheDemoRepositoryIsLeftAlone) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  CRepositoryTable(store.Handle()).Ensure("mine", 0);
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), -1);
  const std::string before = Rows(store.Handle());
  EXPECT_FALSE(store.SeedDemo());
  EXPECT_EQ(Rows(store.Handle()), before);
}

TEST(ServerDemoSeed, AFreshSeedRecordsItsVersion) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), 0);
  ASSERT_TRUE(store.SeedDemo());
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), CDemoSeed::kVersion);
}

// A demo store of version 6 gains the guide's history with its clients and
// times; a store whose demo_test already holds a guide.txt keeps its own.
TEST(ServerDemoSeed, AVersionSixStoreGainsTheGuideOnce) {
  const char* const kGuideRows =
      "SELECT c.id, c.description, l.client_name, u.time FROM changeset c "
      "JOIN changeset_client l ON l.changeset_id = c.id JOIN changeset_user u ON u.changeset_id = c.id "
      "WHERE c.stream_id = 3 AND c.id IN (SELECT changeset_id FROM change_item WHERE path = 'guide.txt') "
      "ORDER BY c.id";
  const auto rowsOf = [kGuideRows](sqlite3* db) { return FourColumns(db, kGuideRows); };
  const std::vector<std::string> fresh = {
      "16|Start the guide|demo@localhost|1705312800",       "17|Explain workspaces|lead@buildhost|1709287200",
      "18|Fix the title|demo@localhost|1716199200",         "19|Drop the old note|lead@buildhost|1722592800",
      "20|Add the merging section|demo@localhost|1728640800", "21|Reword the workspace lines|lead@buildhost|1733220000"};
  TEST::CTempDir dir;
  {
    CStore store(dir.Path());
    ASSERT_TRUE(store.SeedDemo());
    EXPECT_EQ(rowsOf(store.Handle()), fresh);
    BackToVersion(store.Handle(), 6, 16);
    ASSERT_TRUE(rowsOf(store.Handle()).empty());
    EXPECT_TRUE(store.SeedDemo());
    EXPECT_EQ(rowsOf(store.Handle()), fresh) << "the step brings the same changesets";
    EXPECT_EQ(CChangeTable(store.Handle()).Files(3).at("guide.txt").revision, 6u);
    EXPECT_FALSE(store.SeedDemo()) << "a second start adds nothing";
    EXPECT_EQ(rowsOf(store.Handle()), fresh);
  }
  // The user's own guide.txt on demo_test, in a version-6 store.
  CStore store(dir.Path());
  BackToVersion(store.Handle(), 6, 16);
  CChangeTable(store.Handle()).Commit(3, "My guide", "", {{"guide.txt", "add", "mine\n"}});
  EXPECT_TRUE(store.SeedDemo()) << "the version is recorded";
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), CDemoSeed::kVersion);
  EXPECT_EQ(CChangeTable(store.Handle()).Files(3).at("guide.txt").content, "mine\n");
  EXPECT_EQ(CChangeTable(store.Handle()).Files(3).at("guide.txt").revision, 1u);
}

// The submitter each changeset of the client lead@buildhost carries on
// the wire, as "number|user".
std::vector<std::string> LeadsSubmitters(sqlite3* db) {
  std::vector<std::string> rows;
  CStatement ids(db, "SELECT changeset_id FROM changeset_client WHERE client_name = 'lead@buildhost' ORDER BY 1");
  while (ids.Step()) {
    const auto id = static_cast<std::uint32_t>(ids.Int(0));
    const auto record = CChangeState(db).Changeset(id);
    rows.push_back(std::to_string(id) + "|" + (record ? record->user : "<none>"));
  }
  return rows;
}

// The seed's changesets from lead@buildhost name lead, made after the
// seed, as their submitter; a store seeded before keeps the submitters its
// rows have, and only what a later step adds in that start is named.
TEST(ServerDemoSeed, TheChangesetsTheSeedMakesFromLeadNameLeadAsTheirSubmitter) {
  const std::vector<std::string> named = {"17|lead", "19|lead", "21|lead"};
  TEST::CTempDir dir;
  {
    CStore store(dir.Path());
    ASSERT_TRUE(store.SeedDemo());
    EXPECT_EQ(LeadsSubmitters(store.Handle()), (std::vector<std::string>{"17|", "19|", "21|"}))
        << "no user exists while the seed runs";
    store.SeedDemoHeld();
    EXPECT_EQ(LeadsSubmitters(store.Handle()), named);
    EXPECT_EQ(CChangeState(store.Handle()).Changeset(16)->user, "") << "demo@localhost's names no user";
  }
  // A version-6 store whose changeset 1 came from lead@buildhost without a
  // submitter: the guide the step adds names lead, changeset 1 stays.
  CStore store(dir.Path());
  BackToVersion(store.Handle(), 6, 16);
  CChangesetClientTable(store.Handle()).Stamp(1, "lead@buildhost", CChangesetClientTable::kDemoStart);
  ASSERT_TRUE(store.SeedDemo());
  store.SeedDemoHeld();
  EXPECT_EQ(LeadsSubmitters(store.Handle()), (std::vector<std::string>{"1|", "17|lead", "19|lead", "21|lead"}));
}

// Version 8: Bug's form "General" of positioned controls, added once to a
// version-7 store; a type that has a form of its own keeps it alone.
TEST(ServerDemoSeed, AVersionSevenStoreGainsBugsOldFormOnce) {
  const auto rowsOf = [](sqlite3* db) {
    std::vector<std::string> rows;
    CStatement forms(db, "SELECT name, sort_order, new_only, width, height FROM issue_form ORDER BY id");
    while (forms.Step()) {
      rows.push_back(forms.Text(0) + "|" + forms.Text(1) + "|" + forms.Text(2) + "|" + forms.Text(3) + "|" +
                     forms.Text(4));
    }
    CStatement ctrls(db, "SELECT field_id, label, x, y, width, height, kind FROM issue_form_ctrl ORDER BY id");
    while (ctrls.Step()) {
      std::string row;
      for (int i = 0; i < 7; ++i) {
        row += (i == 0 ? "" : "|") + ctrls.Text(i);
      }
      rows.push_back(row);
    }
    return rows;
  };
  // Bit 15 marks dialog units: 32768 + n.
  const std::vector<std::string> fresh = {"General|1|0|240|120", "0|Summary:|32772|32772|32820|32778|1",
                                          "1||32828|32772|32938|32782|2", "0|Severity:|32772|32792|32820|32778|1",
                                          "2||32828|32790|32848|32782|5"};
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  CStatement::Exec(store.Handle(), "DELETE FROM issue_form_ctrl");
  CStatement::Exec(store.Handle(), "DELETE FROM issue_form");
  CStatement::Exec(store.Handle(), "UPDATE demo_seed SET version = 7");
  EXPECT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  EXPECT_FALSE(store.SeedDemo()) << "a second start adds nothing";
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  CStatement::Exec(store.Handle(), "DELETE FROM issue_form_ctrl");
  CStatement::Exec(store.Handle(), "UPDATE issue_form SET name = 'Own'");
  CStatement::Exec(store.Handle(), "UPDATE demo_seed SET version = 7");
  EXPECT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), std::vector<std::string>{"Own|1|0|240|120"});
}

// Version 9: dir/sub/x.txt on both compare streams, added once to a
// version-8 store; a stream that holds one of its own keeps it alone.
TEST(ServerDemoSeed, AVersionEightStoreGainsTheCompareSubFolderOnce) {
  const char* const kSubFolderRows =
      "SELECT c.id, c.stream_id, c.description, i.content FROM changeset c JOIN change_item i ON i.changeset_id = c.id "
      "WHERE i.path = 'dir/sub/x.txt' AND c.stream_id IN (8, 9) ORDER BY c.id";
  const auto rowsOf = [kSubFolderRows](sqlite3* db) { return FourColumns(db, kSubFolderRows); };
  const std::vector<std::string> fresh = {"22|8|Add a file two folders down|x, the left's\n",
                                          "23|9|Add a file two folders down|x, the right's\n"};
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  BackToVersion(store.Handle(), 8, 22);
  ASSERT_TRUE(rowsOf(store.Handle()).empty());
  EXPECT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh) << "the step brings the same changesets";
  EXPECT_FALSE(store.SeedDemo()) << "a second start adds nothing";
  EXPECT_EQ(rowsOf(store.Handle()), fresh);

  // The user's own dir/sub/x.txt on compare_left, in a version-8 store.
  BackToVersion(store.Handle(), 8, 22);
  CChangeTable(store.Handle()).Commit(8, "My x", "", {{"dir/sub/x.txt", "add", "mine\n"}});
  EXPECT_TRUE(store.SeedDemo());
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), CDemoSeed::kVersion);
  const CChangeTable changes(store.Handle());
  EXPECT_EQ(changes.Files(8).at("dir/sub/x.txt").content, "mine\n");
  EXPECT_EQ(changes.Files(8).at("dir/sub/x.txt").revision, 1u);
  EXPECT_EQ(changes.Files(9).at("dir/sub/x.txt").content, "x, the right's\n") << "the other side still gains its own";
}

TEST(ServerDemoSeed, AVersionNineStoreGainsTheReleaseStreamOnce) {
  const auto rowsOf = [](sqlite3* db) {
    std::vector<std::string> rows;
    CStatement select(db,
                      "SELECT s.name, c.description, c.merge_change, g.source_changeset, g.items, "
                      "(SELECT COUNT(*) FROM changeset_user u WHERE u.changeset_id = c.id) FROM stream s "
                      "LEFT JOIN changeset c ON c.stream_id = s.id LEFT JOIN integration g ON g.dest_changeset = c.id "
                      "WHERE s.name = 'demo_release' ORDER BY c.id");
    while (select.Step()) {
      rows.push_back(select.Text(0) + "|" + select.Text(1) + "|" + select.Text(2) + "|" + select.Text(3) + "|" +
                     select.Text(4) + "|" + select.Text(5));
    }
    return rows;
  };
  const char* const kToVersionNine[] = {
      ("DELETE FROM integration WHERE dest_changeset IN (SELECT c.id FROM changeset c JOIN stream s "
       "ON s.id = c.stream_id WHERE s.name = 'demo_release')"),
      "DELETE FROM changeset_client WHERE changeset_id >= 24", "DELETE FROM changeset_user WHERE changeset_id >= 24",
      "DELETE FROM change_item WHERE changeset_id >= 24", "DELETE FROM changeset WHERE id >= 24",
      "DELETE FROM file_item WHERE stream_id IN (SELECT id FROM stream WHERE name = 'demo_release')",
      "DELETE FROM stream WHERE name = 'demo_release'", "UPDATE demo_seed SET version = 9"};
  const std::vector<std::string> fresh = {"demo_release|Merged from demo_dev|1|5|1|1"};
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  for (const char* sql : kToVersionNine) {
    CStatement::Exec(store.Handle(), sql);
  }
  ASSERT_TRUE(rowsOf(store.Handle()).empty());
  EXPECT_TRUE(store.SeedDemo());
  EXPECT_EQ(rowsOf(store.Handle()), fresh) << "the step brings the same stream and changeset";
  EXPECT_FALSE(store.SeedDemo()) << "a second start adds nothing";
  EXPECT_EQ(rowsOf(store.Handle()), fresh);
  for (const char* sql : kToVersionNine) {
    CStatement::Exec(store.Handle(), sql);
  }
  CStatement::Exec(store.Handle(), "INSERT INTO stream (name, repository_id, parent_id) VALUES ('Demo_Release', 1, 1)");
  EXPECT_TRUE(store.SeedDemo()) << "the version is recorded";
  EXPECT_EQ(CDemoSeed(store.Handle()).StoredVersion(), CDemoSeed::kVersion);
  CStatement own(store.Handle(), "SELECT COUNT(*) FROM changeset c JOIN stream s ON s.id = c.stream_id "
                                 "WHERE s.name = 'Demo_Release'");
  ASSERT_TRUE(own.Step());
  EXPECT_EQ(own.Int(0), 0) << "the user's stream of that name gets no changeset";
}

}  // namespace
}  // namespace KOLVEX::SRV
