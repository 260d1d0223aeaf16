// The merges a changeset was written by, as a file history names them: the
// quick and automatic merges of the merge log and the integration rows of
// a resolved merge, per source stream, with the file's path there when
// that stream holds it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVRevisionIntegrations.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kDemo = 1;
// The expected texts below spell streams 2 and 3 as digits, so a change to these ids has to be
// made there too.
constexpr std::uint32_t kDemoDev = 2;
constexpr std::uint32_t kDemoTest = 3;

// "stream [changesets] path" per source, "; " between.
std::string Sources(const std::vector<WIRE::TFileHistoryIntegration>& sources) {
  std::string text;
  for (const WIRE::TFileHistoryIntegration& source : sources) {
    // The path is appended even when it is empty, so a source stream without the file ends in a
    // bare "] ": changesets 5 and 6 of stream 2 would read "2 [5 6] ".
    text += (text.empty() ? "" : "; ") + std::to_string(source.streamId) + " [";
    for (std::size_t i = 0; i < source.changesets.size(); ++i) {
      text += (i > 0 ? " " : "") + std::to_string(source.changesets[i]);
    }
    text += "] " + source.path;
  }
  return text;
}

// Writes the row directly, so a test can choose the order of the sources and tie several streams
// to one changeset.
void Integrate(sqlite3* db, std::uint32_t dest, std::uint32_t source) {
  CStatement(db, "INSERT INTO integration (dest_changeset, source_changeset, items) VALUES (?1, ?2, 1)")
      .Bind(1, dest)
      .Bind(2, source)
      .Run();
}

TEST(ServerRevisionIntegrations, EachMergeThatWroteTheChangesetNamesItsSourceOnce) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  ASSERT_TRUE(store.SeedDemo());
  sqlite3* db = store.Handle();
  CChangeTable changes(db);
  const std::uint32_t dev1 = changes.Commit(kDemoDev, "dev one", "", {{"a.txt", "edit", "dev one\n"}});
  const std::uint32_t dev2 = changes.Commit(kDemoDev, "dev two", "", {{"a.txt", "edit", "dev two\n"}});
  const std::uint32_t test1 = changes.Commit(kDemoTest, "test one", "", {{"guide.txt", "edit", "test one\n"}});
  // Commits to the demo stream only; whatever ties the changeset to a merge is added after the
  // call, and "plain" gets nothing.
  const auto Merged = [&](const char* description) {
    return changes.Commit(kDemo, description, "", {{"a.txt", "edit", std::string(description) + "\n"}});
  };

  const std::uint32_t plain = Merged("plain");
  const std::uint32_t quick = Merged("quick");
  changes.LogMerge("quick", kDemoDev, kDemo, std::to_string(dev2), false, quick, "");
  const std::uint32_t resolved = Merged("resolved");
  // The rows go in against the expected order, which is by stream and then by ascending changeset.
  Integrate(db, resolved, test1);
  Integrate(db, resolved, dev2);
  Integrate(db, resolved, dev1);
  const std::uint32_t both = Merged("both");
  // The log and the integration row both name dev1 for this changeset, and the answer must hold it
  // once.
  changes.LogMerge("auto", kDemoDev, kDemo, std::to_string(dev1), false, both, "");
  Integrate(db, both, dev1);
  const std::uint32_t slow = Merged("slow");
  // An interactive merge's start writes no changeset of its own.
  changes.LogMerge("slow", kDemoDev, kDemo, std::to_string(dev1), false, 0, "");
  changes.LogMerge("clobber", kDemoDev, kDemo, "", false, slow, "");

  const CRevisionIntegrations integrations(db);
  // Changeset 0 is asked for because the interactive start was logged under it: a lookup by number
  // alone would answer dev1. The resolved changeset is asked for by two paths: its sources stay
  // the same, and only the stream that holds the file gets a path.
  const struct {
    std::uint32_t changeset;
    const char* path;
    std::string sources;
  } cases[] = {
      {plain, "a.txt", ""},
      {0, "a.txt", ""},
      {quick, "a.txt", "2 [" + std::to_string(dev2) + "] a.txt"},
      {resolved, "a.txt",
       "2 [" + std::to_string(dev1) + " " + std::to_string(dev2) + "] a.txt; 3 [" + std::to_string(test1) + "] "},
      {resolved, "guide.txt",
       "2 [" + std::to_string(dev1) + " " + std::to_string(dev2) + "] ; 3 [" + std::to_string(test1) + "] guide.txt"},
      {both, "a.txt", "2 [" + std::to_string(dev1) + "] a.txt"},
      {slow, "a.txt", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sources(integrations.Of(c.changeset, c.path)), c.sources) << c.changeset << " " << c.path;
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
