#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVOptions.h"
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

}  // namespace
}  // namespace KOLVEX::SRV
