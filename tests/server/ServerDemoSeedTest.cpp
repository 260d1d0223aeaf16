#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVOptions.h"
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
  EXPECT_EQ(reopened.StreamNames("demo"), (std::vector<std::string>{"demo", "demo_dev"}));
  EXPECT_FALSE(reopened.SeedDemo());
  EXPECT_EQ(reopened.StreamNames("demo").size(), 2u);
}

}  // namespace
}  // namespace KOLVEX::SRV
