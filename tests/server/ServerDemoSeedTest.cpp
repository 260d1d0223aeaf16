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
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test.begin()->first, "t.txt");
  const std::pair<std::uint32_t, std::uint32_t> streams[] = {{6, 3}, {7, 1}, {8, 1}, {9, 2}};
  for (const auto& [id, stream] : streams) {
    const auto changeset = changes.Find(id);
    ASSERT_TRUE(changeset) << id;
    EXPECT_EQ(changeset->streamId, stream) << id;
    EXPECT_EQ(changeset->idText, std::to_string(id));
  }
  EXPECT_EQ(changes.Find(9)->description, "Edit b on dev");
  EXPECT_FALSE(changes.Find(10));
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
  CStatement link(store.Handle(), "SELECT dest_changeset, source_changeset, items FROM integration");
  ASSERT_TRUE(link.Step());
  EXPECT_EQ(std::vector<long long>({link.Int(0), link.Int(1), link.Int(2)}), (std::vector<long long>{7, 1, 4}));
  EXPECT_FALSE(link.Step());
}

}  // namespace
}  // namespace KOLVEX::SRV
