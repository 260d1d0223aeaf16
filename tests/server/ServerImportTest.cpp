// An import adds every regular file below its folder, by its path from the
// folder with '/' between the names, in one changeset, sorted; links are
// passed over, and the folder may be named with a trailing '/' or through
// a link without changing the paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SRVImport.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

namespace fs = std::filesystem;

const std::uint32_t DEMO_TEST = 3;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The tree: files at the top and three folders deep, an empty folder, a
// link to a file and one to a folder (neither followed).
void MakeTree(const fs::path& root) {
  Write(root / "top.txt", "top\n");
  Write(root / "b" / "one.txt", "b one\n");
  Write(root / "a" / "x" / "y" / "deep.txt", "deep\n");
  Write(root / "a" / "x" / "side.txt", "side\n");
  Write(root / "a" / "z.txt", "z\n");
  fs::create_directories(root / "empty");
  fs::create_symlink(root / "top.txt", root / "b" / "link.txt");
  fs::create_symlink(root / "a", root / "b" / "folder-link");
}

// The last changeset's items as "path=content" lines, in their order.
std::string LastImport(sqlite3* db) {
  CStatement rows(db,
                  "SELECT path, action, content FROM change_item WHERE changeset_id = (SELECT MAX(id) FROM "
                  "changeset WHERE description = 'Imported') ORDER BY position");
  std::string out;
  while (rows.Step()) {
    out += rows.Text(0) + " " + rows.Text(1) + " " + rows.Text(2);
  }
  return out;
}

TEST(ServerImport, AddsEveryFileByItsPathFromTheFolderHoweverTheFolderIsNamed) {
  TEST::CTempDir dir;
  const fs::path tree = fs::path(dir.Path()) / "tree";
  MakeTree(tree);
  fs::create_symlink(tree, fs::path(dir.Path()) / "tree-link");
  CStore store((fs::path(dir.Path()) / "store").string());
  store.SeedDemo();
  const std::string expected =
      "a/x/side.txt add side\n"
      "a/x/y/deep.txt add deep\n"
      "a/z.txt add z\n"
      "b/one.txt add b one\n"
      "top.txt add top\n";
  for (const std::string& named : {tree.string(), tree.string() + "/", (fs::path(dir.Path()) / "tree-link").string()}) {
    SCOPED_TRACE(named);
    CImport::Run(store.Handle(), DEMO_TEST, named);
    EXPECT_EQ(LastImport(store.Handle()), expected);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
