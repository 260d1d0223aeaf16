#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVDemoSeed.h"
#include "SRVOptions.h"
#include "SRVRepositoryTable.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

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
  EXPECT_EQ(reopened.StreamNames("demo"), (std::vector<std::string>{"demo", "demo_dev", "demo_test"}));
  EXPECT_FALSE(reopened.SeedDemo());
  EXPECT_EQ(reopened.StreamNames("demo").size(), 3u);
}

TEST(ServerDemoSeed, TheStreamsHoldTheirFilesChangesetsAndTheMergeRule) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  CChangeTable changes(store.Handle());
  const CChangeTable::TFiles dev = changes.Files(2);
  std::vector<std::string> paths;
  for (const auto& [path, file] : dev) {
    paths.push_back(path);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt"}));
  EXPECT_EQ(dev.at("a.txt").revision, 5u);
  EXPECT_EQ(dev.at("dir/sub/c.txt").revision, 1u);
  EXPECT_EQ(changes.Files(2, 3).at("a.txt").revision, 3u) << "the stream as changeset 3 left it";
  EXPECT_EQ(changes.Files(1).size(), 0u) << "demo starts empty";
  const CChangeTable::TFiles test = changes.Files(3);
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test.begin()->first, "t.txt");
  const auto six = changes.Find(6);
  ASSERT_TRUE(six);
  EXPECT_EQ(six->streamId, 3u);
  EXPECT_EQ(six->idText, "6");
  EXPECT_FALSE(changes.Find(7));
  CStatement rule(store.Handle(), "SELECT source_stream_id, dest_stream_id FROM merge_path");
  ASSERT_TRUE(rule.Step());
  EXPECT_EQ(rule.Int(0), 2);
  EXPECT_EQ(rule.Int(1), 1);
  EXPECT_FALSE(rule.Step());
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
  {
    CStore store(dir.Path());
    ASSERT_TRUE(store.SeedDemo());
    CStatement::Exec(store.Handle(), "DELETE FROM demo_seed");
    for (const char* sql : GetParam().missing) {
      CStatement::Exec(store.Handle(), sql);
    }
    CRepositoryTable(store.Handle()).Ensure("mine", 0);
    CStatement::Exec(store.Handle(), "INSERT INTO issue_type (name) VALUES ('Chore')");
  }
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
                           "repository 1 demo 2", "stream 1 1 demo", "demo_seed 2  "}) {
    EXPECT_TRUE(Has(after, line)) << line << " missing from\n" << after;
  }
  // Nothing that was there changed or went: each row before is a row after.
  std::istringstream lines(before);
  for (std::string line; std::getline(lines, line);) {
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
                    {"DELETE FROM file_type", "DELETE FROM issue_type", "DELETE FROM plugin"}},
        TOlderStore{"WithoutThePlugInOnly", {"DELETE FROM plugin"}},
        TOlderStore{"WithEverything", {}}),
    [](const ::testing::TestParamInfo<TOlderStore>& info) { return std::string(info.param.name); });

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

}  // namespace
}  // namespace KOLVEX::SRV
