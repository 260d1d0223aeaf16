// The options that add repositories and project items, and what the store
// makes of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVOptions.h"
#include "SRVRepositoryTable.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

using TEST::CTempDir;

TEST(ServerReposViewOptions, RepositoriesAndProjectItemsFromTheCommandLine) {
  const COptions options = COptions::Parse({"--data", "d", "--repository", "demo:0x2", "--repository", "a:b:7",
                                            "--project-item", "demo:4:r1", "--project-item", "demo:5:f:x:y"});
  ASSERT_EQ(options.repositories.size(), 2u);
  EXPECT_EQ(options.repositories[0].first, "demo");
  EXPECT_EQ(options.repositories[0].second, 2u);
  EXPECT_EQ(options.repositories[1].first, "a:b") << "the flags follow the last colon";
  EXPECT_EQ(options.repositories[1].second, 7u);
  ASSERT_EQ(options.projectItems.size(), 2u);
  EXPECT_EQ(options.projectItems[0].kind, 4u);
  EXPECT_EQ(options.projectItems[0].name, "r1");
  EXPECT_EQ(options.projectItems[1].name, "f");
  EXPECT_EQ(options.projectItems[1].description, "x:y");
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--repository", "demo"},
                                             {"--repository", ":2"},
                                             {"--repository", "demo:many"},
                                             {"--project-item", "demo:6:x"},
                                             {"--project-item", "demo:3"},
                                             {"--project-item", "demo:3:"}}) {
    std::vector<std::string> args = {"--data", "d"};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_ANY_THROW(COptions::Parse(args)) << bad[1];
  }
}

TEST(ServerReposViewOptions, TheItemValuesApplyToTheProjectItemJustAdded) {
  const COptions options =
      COptions::Parse({"--data", "d", "--project-item", "demo:3:T1", "--item-owner", "A", "--item-stream-parent",
                       "demo_dev", "--project-item", "demo:2:F1", "--item-state", "1", "--item-priority", "5"});
  ASSERT_EQ(options.projectItems.size(), 2u);
  EXPECT_EQ(options.projectItems[0].owner, "A");
  EXPECT_EQ(options.projectItems[0].streamParent, "demo_dev");
  EXPECT_EQ(options.projectItems[0].state, 0u);
  EXPECT_EQ(options.projectItems[0].priority, 3u) << "the default";
  EXPECT_EQ(options.projectItems[1].owner, "");
  EXPECT_EQ(options.projectItems[1].state, 1u);
  EXPECT_EQ(options.projectItems[1].priority, 5u);
  const std::string longName(256, 'n');
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--item-owner", "A"},
           {"--project-item", "demo:3:T", "--item-state", "4"},
           {"--project-item", "demo:3:T", "--item-priority", "0"},
           {"--project-item", "demo:3:T", "--item-priority", "6"},
           {"--project-item", "demo:3:T", "--item-owner", ""},
           {"--project-item", "demo:3:T", "--item-stream-parent", longName},
           {"--project-item", "demo:3:" + longName}}) {
    std::vector<std::string> args = {"--data", "d"};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_ANY_THROW(COptions::Parse(args)) << bad.back().substr(0, 20);
  }
}

TEST(ServerReposViewOptions, ARepositoryIsAddedOnceAndItsFlagsSetAfterwards) {
  CTempDir dir;
  CStore store(dir.Path());
  store.SeedDemo();
  const std::vector<std::string> demoStreams = store.StreamNames("demo");
  CRepositoryTable(store.Handle()).Ensure("demo", 0x80000);
  CRepositoryTable(store.Handle()).Ensure("extra", 0);
  CRepositoryTable(store.Handle()).Ensure("extra", 0x20);
  EXPECT_EQ(store.RepositoryCount(), 2);
  const std::vector<CRepositoryTable::TRepository> all = CRepositoryTable(store.Handle()).All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].flags, 0x80000u);
  EXPECT_EQ(all[1].name, "extra");
  EXPECT_EQ(all[1].flags, 0x20u);
  EXPECT_EQ(store.StreamNames("demo"), demoStreams) << "its streams stay";
  EXPECT_EQ(store.StreamNames("extra"), std::vector<std::string>{"extra"});
  EXPECT_TRUE(store.AddProjectItem("extra", 1, "v1", ""));
  EXPECT_FALSE(store.AddProjectItem("none", 1, "v1", ""));
}

}  // namespace
}  // namespace KOLVEX::SRV
