// A quick merge as the destination stream's listing shows it: the merged
// changesets are the destination file's next revisions, whether the
// stream was listed before the merge or not.

#include <gtest/gtest.h>

#include <string>

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVMergeWork.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kDemoRoot = 1;
constexpr std::uint32_t kDemoUser = 1;

// "<revision>:<changeset>" of the file in the stream's listing, "" when
// the listing has no such file.
std::string Listed(sqlite3* db, std::uint32_t stream, const std::string& path) {
  for (const CFileTree::TItem& item : CFileTree(db).Items(stream)) {
    if (!item.folder && item.path == path) {
      return std::to_string(item.last.revision) + ":" + std::to_string(item.last.changesetId);
    }
  }
  return "";
}

CMergeWork::TResult Merge(sqlite3* db, std::uint32_t changesetId) {
  const auto change = CChangeTable(db).Find(changesetId);
  EXPECT_TRUE(change.has_value()) << changesetId;
  if (!change) {
    return {};
  }
  return CMergeWork(db, kDemoUser).QuickMerge(*change, kDemoRoot, "merged");
}

TEST(ServerQuickMergeTree, TheMergedChangesetsAreTheDestinationsNextRevisions) {
  for (const bool listedBefore : {true, false}) {
    TEST::CTempDir dir;
    CStore store(dir.Path());
    ASSERT_TRUE(store.SeedDemo());
    sqlite3* db = store.Handle();
    if (listedBefore) {
      EXPECT_EQ(Listed(db, kDemoRoot, "a.txt").substr(0, 2), "1:") << "the seed's one revision";
    }
    // demo_dev's a.txt, revisions 2 to 5, each its own changeset.
    std::uint32_t lastMerged = 0;
    for (std::uint32_t changeset = 2; changeset <= 5; ++changeset) {
      const CMergeWork::TResult result = Merge(db, changeset);
      ASSERT_EQ(result.status, CMergeWork::kOk) << changeset;
      ASSERT_NE(result.changesetId, 0u) << changeset;
      lastMerged = result.changesetId;
    }
    EXPECT_EQ(Listed(db, kDemoRoot, "a.txt"), "5:" + std::to_string(lastMerged)) << listedBefore;
    CStatement rows(db, "SELECT COUNT(*) FROM tree_revision WHERE stream_id = ?1 AND path = 'a.txt'");
    rows.Bind(1, kDemoRoot);
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 5) << "one row per revision once listed";
    EXPECT_EQ(CChangeTable(db).Files(kDemoRoot).at("a.txt").content, "a 5\n");
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
