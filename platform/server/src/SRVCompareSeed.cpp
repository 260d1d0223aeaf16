/*
 * Fills the demo repository with two streams, compare_left and compare_right, whose files partly
 * agree and partly differ, as data for comparing them. Add creates both streams and commits their
 * files; AddSubFolder gives the existing pair one more file, so it does nothing until both streams
 * are there. Both find the streams by name and end early when a precondition fails.
 */
#include "SRVCompareSeed.h"

#include <cstdint>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVStatement.h"
#include "SRVStreamMaker.h"

namespace KOLVEX::SRV {

namespace {

const char kSubFolderFile[] = "dir/sub/x.txt";

// Pads to two digits, so 3 after "same/s" gives same/s03.txt and 12 gives same/s12.txt.
std::string Numbered(const char* prefix, int n) {
  return std::string(prefix) + (n < 10 ? "0" : "") + std::to_string(n) + ".txt";
}

// Files both sides hold alike: the folder "same" and a deep one.
void AddShared(std::vector<CChangeTable::TItem>& items) {
  for (int n = 0; n < 30; ++n) {
    items.push_back({Numbered("same/s", n), "add", "shared " + std::to_string(n) + "\n"});
  }
  items.push_back({"src/deep/inner/x.txt", "add", "deep and equal\n"});
}

}  // namespace

void CCompareSeed::Add() {
  CStatement demo(m_db, "SELECT id FROM repository WHERE name = 'demo'");
  if (!demo.Step()) {
    return;
  }
  const long long repository = demo.Int(0);
  CStreamMaker maker(m_db);
  const long long root = maker.IdOf(repository, "demo");
  // One of the two names already taken is enough to stop, so a second run adds nothing and a lone
  // existing stream is not completed.
  if (root == 0 || maker.IdOf(repository, "compare_left") != 0 || maker.IdOf(repository, "compare_right") != 0) {
    return;
  }
  const long long left = maker.Insert(repository, "compare_left", false, 0, root, 0);
  const long long right = maker.Insert(repository, "compare_right", false, 0, root, 0);
  CommitLeft(left);
  CommitRight(right);
  CChangesetClientTable(m_db).SeedDemo(static_cast<std::uint32_t>(repository));
}

void CCompareSeed::AddSubFolder() {
  CStatement demo(m_db, "SELECT id FROM repository WHERE name = 'demo'");
  if (!demo.Step()) {
    return;
  }
  const long long repository = demo.Int(0);
  const CStreamMaker maker(m_db);
  const long long left = maker.IdOf(repository, "compare_left");
  const long long right = maker.IdOf(repository, "compare_right");
  if (left == 0 || right == 0) {
    return;
  }
  CommitSubFolder(left, "x, the left's\n");
  CommitSubFolder(right, "x, the right's\n");
  CChangesetClientTable(m_db).SeedDemo(static_cast<std::uint32_t>(repository));
}

void CCompareSeed::CommitSubFolder(long long stream, const char* content) {
  CChangeTable changes(m_db);
  const auto id = static_cast<std::uint32_t>(stream);
  // Checked for each stream on its own, so when just one side holds the file the other still gets
  // it, and a repeated run commits nothing.
  if (changes.Files(id).count(kSubFolderFile) != 0) {
    return;
  }
  changes.Commit(id, "Add a file two folders down", "", {{kSubFolderFile, "add", content}});
}

void CCompareSeed::CommitLeft(long long stream) {
  std::vector<CChangeTable::TItem> items;
  AddShared(items);
  for (int n = 0; n < 40; ++n) {
    items.push_back({Numbered("src/m", n), "add", "module " + std::to_string(n) + "\n"});
  }
  for (int n = 0; n < 25; ++n) {
    items.push_back({Numbered("docs/d", n), "add", "document " + std::to_string(n) + "\n"});
  }
  // Two paths that differ only in case: the right side has just case.txt, and its readme.txt faces
  // Readme.txt here.
  items.push_back({"Case.txt", "add", "upper case\n"});
  items.push_back({"case.txt", "add", "lower case\n"});
  items.push_back({"Readme.txt", "add", "read me, left\n"});
  items.push_back({"build/out.txt", "add", "built on the left\n"});
  CChangeTable changes(m_db);
  const auto id = static_cast<std::uint32_t>(stream);
  changes.Commit(id, "The left side's files", "", items);
  // Needs the first commit, since it edits and deletes files added there. Afterwards the left
  // holds documents d00 to d23.
  changes.Commit(id, "Edit five modules, add one file, drop a document", "",
                 {{"src/m00.txt", "edit", "module 0, edited\n"},
                  {"src/m01.txt", "edit", "module 1, edited\n"},
                  {"src/m02.txt", "edit", "module 2, edited\n"},
                  {"src/m03.txt", "edit", "module 3, edited\n"},
                  {"src/m04.txt", "edit", "module 4, edited\n"},
                  {"later/added.txt", "add", "added later\n"},
                  {"docs/d24.txt", "delete", ""}});
}

void CCompareSeed::CommitRight(long long stream) {
  std::vector<CChangeTable::TItem> items;
  AddShared(items);
  // Every fourth module differs from the left's latest; the first five
  // equal the left's first state instead.
  for (int n = 0; n < 40; ++n) {
    // True for 1, 5, 9 and so on up to 37, ten modules. Together with the left's edits of m00 to
    // m04, fourteen modules differ between the latest states and twenty-six are equal.
    const bool changed = n % 4 == 1;
    items.push_back(
      {Numbered("src/m", n), "add", "module " + std::to_string(n) + (changed ? ", the right's\n" : "\n")});
  }
  // d00 to d04 removed, d25 to d29 added.
  for (int n = 5; n < 30; ++n) {
    // Against the left's latest state, d05 to d23 are on both sides with equal text, d00 to d04
    // only on the left and d24 to d29 only on the right.
    items.push_back({Numbered("docs/d", n), "add", "document " + std::to_string(n) + "\n"});
  }
  items.push_back({"case.txt", "add", "lower case\n"});
  items.push_back({"readme.txt", "add", "read me, right\n"});
  items.push_back({"build", "add", "a file where the left has a folder\n"});
  CChangeTable(m_db).Commit(static_cast<std::uint32_t>(stream), "The right side's files", "", items);
}

}  // namespace KOLVEX::SRV
